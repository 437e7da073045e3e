#!/usr/bin/env bash
# Takes the store screenshots the metainfo lists, with the game's own --screenshot, headless and
# on a fresh save each, so every build shows the game as it is now.
# Usage: screenshots.sh GAME OUT_DIR
set -euo pipefail
game=$1
out=$2
mkdir -p "$out"
saves=$(mktemp -d "${TMPDIR:-/tmp}/yorunagi-shots-XXXXXX")
trap 'rm -rf "$saves"' EXIT
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

# name  frames  arguments
while read -r name frames arguments; do
  # shellcheck disable=SC2086  # the arguments are words
  "$game" --headless --lang en --seed 7 --frames "$frames" --data-dir "$saves/$name" $arguments \
    --screenshot "$out/$name.png" >/dev/null
  [[ -s "$out/$name.png" ]] || { echo "screenshots: $name.png was not written" >&2; exit 1; }
done <<'TABLE'
title   240
select  120 --scene PlayerSelectScene
stage   300 --stage stage 1
TABLE
echo "screenshots: $(ls "$out" | wc -l) pictures in $out"
