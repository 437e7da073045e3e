#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for FUZZ_SECONDS each, FUZZ_JOBS at a time.
# Working corpora live in build/fuzz/corpus/<target>/, seeded from fuzz/corpus/<target>/ and the
# asset files fuzz/seeds.txt names; crashes land in build/fuzz/artifacts/<target>/ and each
# target's log with libFuzzer's final statistics in build/fuzz/logs/<target>.log.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-4}
bin=build/fuzz/fuzz
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  for source in fuzz/*.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi

seed() {
  local target=$1 corpus=build/fuzz/corpus/$1
  mkdir -p "$corpus" "build/fuzz/artifacts/$target" build/fuzz/logs
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  while read -r name pattern; do
    [[ $name == "$target" ]] || continue
    for file in $pattern; do cp -n "$file" "$corpus/seed-$(basename "$file")"; done
  done < <(grep -v '^#' fuzz/seeds.txt)
}

run() {
  local target=$1
  seed "$target"
  # Text layout draws into surfaces; the others stay far below the default memory limit.
  "$bin/fuzz-$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$target/" "build/fuzz/corpus/$target" >"build/fuzz/logs/$target.log" 2>&1
  local status=$?
  local stats
  stats=$(grep -E '^#[0-9]+.*DONE|stat::number_of_executed_units' "build/fuzz/logs/$target.log" | tr '\n' ' ')
  echo "$target: exit $status; $stats"
  return $status
}

failed=0
running=0
for target in "${targets[@]}"; do
  [[ -x $bin/fuzz-$target ]] || { echo "no fuzz target $target (build the fuzz preset)"; exit 1; }
  run "$target" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit $failed
