#!/usr/bin/env bash
# Windowed autoplay (--seed 1) for MINUTES on two Xvfb displays at once, OpenGL and the software
# renderer, each game printing its memory figures every minute (--memory-watch); then an SVG plot.
# Usage: scripts/memory_soak.sh [MINUTES (default 30)] [OUT_DIR (default build/memory-soak)] [GAME]
set -euo pipefail
minutes=${1:-30}
out=${2:-build/memory-soak}
game=${3:-build/release/yorunagi}
here=$(cd "$(dirname "$0")" && pwd)
command -v Xvfb >/dev/null || { echo "memory_soak: Xvfb is not installed (apt-get install xvfb)"; exit 1; }
[[ -x $game ]] || { echo "memory_soak: no game at $game (build first)"; exit 1; }
mkdir -p "$out"
pids=()
displays=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT
for renderer in opengl software; do
  display=$((400 + RANDOM % 100))
  while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do display=$((400 + RANDOM % 100)); done
  Xvfb ":$display" -screen 0 1334x750x24 >/dev/null 2>&1 &
  pids+=($!)
  displays+=("$display")
  sleep 1
  data=$(mktemp -d)
  echo "memory_soak: $renderer on :$display for $minutes minutes, log $out/$renderer.log"
  DISPLAY=":$display" SDL_RENDER_DRIVER=$renderer "$game" --autoplay --seed 1 --mute --data-dir "$data" \
    --memory-watch $((minutes * 60)) >"$out/$renderer.log" 2>&1 &
  pids+=($!)
done
# The games stop by themselves; wait for both (the Xvfb servers go in cleanup).
wait "${pids[1]}" "${pids[3]}" || true
python3 "$here/plot_memory.py" "$out/memory.svg" "$out/opengl.log" "$out/software.log"
grep -h "memory summary" "$out/opengl.log" "$out/software.log" || true
echo "memory_soak: plot $out/memory.svg"
