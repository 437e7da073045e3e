#!/usr/bin/env bash
# clang-tidy (checks in .clang-tidy, tests/.clang-tidy) over src/, tools/, server/, fuzz/ and tests/, using the compile commands of BUILD_DIR.
# Usage: lint.sh BUILD_DIR [JOBS] [BASE]
# With BASE (a commit) only the C++ files changed since BASE are linted; a changed header brings in
# the source file of the same name beside it. Nothing changed: nothing to lint. LINT_BUDGET_SECONDS
# skips the run (with a message, exit 0) when the files would take longer: about 5 s of one core each.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
jobs="${2:-8}"
base="${3:-}"
[[ -f "$build/compile_commands.json" ]] || { echo "lint: no $build/compile_commands.json (configure first)"; exit 2; }

files_regex="$root/(src|tools|server|fuzz|tests)/"
if [[ -n "$base" ]]; then
  mapfile -t changed < <(git -C "$root" diff --name-only --diff-filter=d "$base" -- \
    'src/*' 'tools/*' 'server/*' 'fuzz/*' 'tests/*' | grep -E '\.(cpp|hpp|h|cc)$' || true)
  sources=()
  for file in "${changed[@]}"; do
    source="${file%.*}.cpp"
    [[ -f "$root/$source" ]] && sources+=("$source")
  done
  if (( ${#sources[@]} == 0 )); then
    echo "lint: no C++ source changed since $base"
    exit 0
  fi
  mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
  estimate=$(( ${#sources[@]} * 5 / jobs + 1 ))
  if [[ -n "${LINT_BUDGET_SECONDS:-}" ]] && (( estimate > LINT_BUDGET_SECONDS )); then
    echo "lint: skipped: ${#sources[@]} changed source files need about ${estimate} s on ${jobs} cores, ${LINT_BUDGET_SECONDS} s left"
    exit 0
  fi
  echo "lint: ${#sources[@]} source files changed since $base"
  files_regex="$root/($(printf '%s\n' "${sources[@]}" | sed 's/[.+]/\\&/g' | paste -sd '|'))\$"
fi
# The build uses GCC; clang-tidy need not know every GCC warning flag.
run-clang-tidy -p "$build" -quiet -j "$jobs" -extra-arg=-Wno-unknown-warning-option "$files_regex" \
  > "$build/lint.log" 2>&1 || status=$?
grep -E "(warning|error):" "$build/lint.log" | sort -u || true
if [[ ${status:-0} -ne 0 ]]; then
  echo "lint: clang-tidy found problems (full output in $build/lint.log)"
  exit 1
fi
echo "lint: clean"
