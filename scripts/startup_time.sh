#!/usr/bin/env bash
# Times the windowed start of the game to its first drawn title frame against a bare SDL2
# program that opens the same window and presents once, as whole processes under one Xvfb
# display, alternating the two. Prints the medians and their ratio.
#   scripts/startup_time.sh [RUNS] [BUILD_DIR]
set -euo pipefail
runs=${1:-15}
build=${2:-build/release}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

measure() {
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

run_all() {
  local bare=() game=()
  for ((i = 0; i < runs; i++)); do
    bare+=("$(measure "$build/bench/yorunagi-bare-window")")
    game+=("$(measure "$build/yorunagi" --frames 1 --data-dir "$data")")
  done
  local b g
  b=$(printf '%s\n' "${bare[@]}" | median)
  g=$(printf '%s\n' "${game[@]}" | median)
  awk -v b="$b" -v g="$g" 'BEGIN {printf "bare window %.1f ms, game to first title frame %.1f ms, ratio %.2f\n", b / 1000, g / 1000, g / b}'
}

if [[ -z "${DISPLAY:-}" ]]; then
  exec xvfb-run -a -s "-screen 0 1600x900x24" "$0" "$runs" "$build"
fi
run_all
