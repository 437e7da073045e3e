#!/usr/bin/env bash
# Installs the build into a fresh prefix and runs the installed game from another folder with
# the source tree's data out of reach: the copy must find its own data, take --assets, and
# say clearly when its data is gone.
# Usage: check_install.sh BUILD_DIR
#        check_install.sh --installed PREFIX   (a tree installed already, e.g. an unpacked package;
#                                              its data folder is moved away and back)
set -euo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/yorunagi-install-XXXXXX")
if [[ "$1" == --installed ]]; then
  prefix=$(cd "$2" && pwd)
  build=""
  trap 'if [[ -d "$scratch/moved-assets" ]]; then mv "$scratch/moved-assets" "$prefix/share/yorunagi/assets"; fi
        rm -rf "$scratch"' EXIT
else
  build=$(cd "$1" && pwd)
  prefix="$scratch/prefix"
  trap 'rm -rf "$scratch"' EXIT
fi
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
export YORUNAGI_NO_SOURCE_ASSETS=1 SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy

fail() { echo "check_install: $*" >&2; exit 1; }

if [[ -n "$build" ]]; then cmake --install "$build" --prefix "$prefix" >/dev/null; fi
for program in yorunagi yorunagi-save yorunagi-clips yorunagi-sim; do
  [[ -x "$prefix/games/$program" ]] || fail "$program was not installed"
done
[[ -d "$prefix/share/yorunagi/assets/Scenes" ]] || fail "the game data was not installed"

"$prefix/games/yorunagi" --headless --frames 60 || fail "the installed game did not run"
"$prefix/games/yorunagi-clips" tap1 "$scratch/tap1.wav" >/dev/null || fail "the installed clip tool found no recipes"

# Data moved away: a clear message, then --assets finds it.
mv "$prefix/share/yorunagi/assets" "$scratch/moved-assets"
if "$prefix/games/yorunagi" --headless --frames 1 2>"$scratch/err.txt"; then fail "ran without its data"; fi
grep -q "no game data" "$scratch/err.txt" || fail "unclear message without data: $(cat "$scratch/err.txt")"
"$prefix/games/yorunagi" --headless --frames 60 --assets "$scratch/moved-assets" || fail "--assets was not used"
echo "check_install: the installed game runs from $prefix"
