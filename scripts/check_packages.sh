#!/usr/bin/env bash
# Builds both Debian packages from a build folder and holds them to what a Linux player and an
# operator expect: lintian with no error and no warning, a menu entry that desktop-file-validate
# accepts, metainfo that appstreamcli accepts (offline), an icon in every hicolor size, a manual
# page for every program, one version everywhere, and a game that runs from the unpacked tree.
# Usage: check_packages.sh BUILD_DIR [OUT_DIR]   (OUT_DIR keeps the .deb files and lintian's report)
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/yorunagi-packages-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
out=${2:-$scratch/out}
mkdir -p "$out"
out=$(cd "$out" && pwd)

fail() { echo "check_packages: $*" >&2; exit 1; }
trap 'echo "check_packages: line $LINENO failed: $BASH_COMMAND" >&2' ERR
step() { echo "check_packages: $*"; }
for tool in cpack lintian desktop-file-validate appstreamcli dpkg-deb python3; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup.sh installs it)"
done

step "building the packages"
rm -f "$out"/*.deb
(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/cpack" >"$scratch/cpack.log" 2>&1) ||
  fail "cpack failed: $(tail -20 "$scratch/cpack.log")"
mv "$scratch"/cpack/*.deb "$out"/
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
arch=$(dpkg --print-architecture)
game_deb="$out/yorunagi_${version}_${arch}.deb"
backend_deb="$out/yorunagi-backend_${version}_${arch}.deb"
[[ -f "$game_deb" && -f "$backend_deb" ]] || fail "expected $game_deb and $backend_deb, got: $(ls "$out")"

step "lintian"
status=0
lintian --display-info --fail-on error,warning --tag-display-limit 0 "$game_deb" "$backend_deb" \
  >"$out/lintian.txt" 2>&1 || status=$?
# Root may run lintian (CI runs as root); its note about that is not a finding.
sed -i '/running with root privileges/d' "$out/lintian.txt"
if (( status != 0 )) || grep -qE "^[EW]: " "$out/lintian.txt"; then
  cat "$out/lintian.txt" >&2
  fail "lintian reports errors or warnings, or did not finish (exit $status)"
fi
echo "lintian: 0 errors, 0 warnings, $(grep -c "^I: " "$out/lintian.txt") notes"

root="$scratch/root"
for deb in "$game_deb" "$backend_deb"; do dpkg-deb -x "$deb" "$root"; done

step "menu entry and metainfo"
desktop=$(ls "$root"/usr/share/applications/*.desktop)
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $(basename "$desktop")"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml || fail "appstreamcli rejects the metainfo"
# Metainfo, menu entry and icon together, as software centres read them.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed tree"
command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
[[ -x "$root/usr/games/$command" ]] || fail "the menu entry starts '$command', which is not in /usr/games"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for size in 16 22 24 32 48 64 128 256 512; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [[ -f "$png" ]] || fail "no ${size}x${size} icon"
  python3 - "$png" "$size" <<'PY' || fail "$png is not a ${size}x${size} PNG"
import struct, sys
with open(sys.argv[1], "rb") as f:
    head = f.read(24)
size = int(sys.argv[2])
assert head[:8] == b"\x89PNG\r\n\x1a\n" and struct.unpack(">II", head[16:24]) == (size, size)
PY
done
[[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "no scalable icon"

step "programs, manual pages, versions"
for program in games/yorunagi:6 games/yorunagi-save:6 games/yorunagi-clips:6 games/yorunagi-sim:6 bin/yorunagi-backend:1; do
  path=${program%:*}
  name=$(basename "$path")
  page="$root/usr/share/man/man${program#*:}/$name.${program#*:}.gz"
  [[ -x "$root/usr/$path" ]] || fail "/usr/$path is missing"
  [[ -f "$page" ]] || fail "no manual page for $name"
  # Every option of --help is in the page (help2man made it from the packaged program).
  while read -r option; do
    zgrep -q -- "${option//-/\\\\-}" "$page" || fail "$name's manual page lacks $option"
  done < <("$root/usr/$path" --help 2>&1 | grep -o -- '--[a-z][a-z-]*' | sort -u)
done
changelog_version=$(zcat "$root/usr/share/doc/yorunagi/changelog.gz" | sed -n '1s/^yorunagi (\([^)]*\)).*/\1/p')
metainfo_version=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$root"/usr/share/metainfo/*.metainfo.xml | sed -n 1p)
[[ "$changelog_version" == "$version" && "$metainfo_version" == "$version" ]] ||
  fail "versions differ: package $version, changelog $changelog_version, metainfo $metainfo_version"
for deb in "$game_deb" "$backend_deb"; do
  # sed reads to the end: with head, dpkg-deb could die of SIGPIPE and fail the pipeline.
  field=$(dpkg-deb -f "$deb" Description | sed -n 1p)
  (( ${#field} <= 80 )) || fail "$(basename "$deb"): summary longer than 80 columns"
done

step "the unpacked programs run"
# The game finds /usr/games/../share/yorunagi/assets; the backend serves from /usr/bin.
"$source_dir/scripts/check_install.sh" --installed "$root/usr" || fail "the packaged game does not run"
"$source_dir/scripts/check_backend_install.sh" --installed "$root/usr" || fail "the packaged backend does not serve"

# The store screenshots are the game's own: each image the metainfo names is one the game takes.
"$source_dir/packaging/screenshots.sh" "$root/usr/games/yorunagi" "$out/screenshots" >/dev/null
for image in $(sed -n 's|.*<image[^>]*>[^<]*/\([^/<]*\)</image>.*|\1|p' "$root"/usr/share/metainfo/*.metainfo.xml); do
  [[ -s "$out/screenshots/$image" ]] || fail "the metainfo shows $image, which packaging/screenshots.sh does not take"
done
echo "check_packages: both packages pass ($(basename "$game_deb"), $(basename "$backend_deb"))"
