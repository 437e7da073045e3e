#!/usr/bin/env bash
# Installs every Debian package the project needs, then the picture sources (npm packages pinned by
# package-lock.json) into node_modules/. A no-op when all are present and current.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mapfile -t wanted < <(sed -e 's/#.*//' -e '/^[[:space:]]*$/d' "$here/packages.txt" | awk '{print $1}')

missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
# npm comes with the machine's Node.js when that is installed from elsewhere; Debian's npm
# package would conflict with such a Node.js, so it is asked for only when npm is missing.
command -v npm >/dev/null 2>&1 || missing+=(npm)

if [[ ${#missing[@]} -gt 0 ]]; then
  echo "setup: installing ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -qq
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The icon libraries, exactly as locked; a copy of the lock file kept in node_modules says
# what is installed, so an unchanged lock file means nothing to do.
root="$(cd "$here/.." && pwd)"
if ! cmp -s "$root/package-lock.json" "$root/node_modules/.yorunagi-lock.json"; then
  echo "setup: installing the picture sources (npm ci)"
  (cd "$root" && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
  cp "$root/package-lock.json" "$root/node_modules/.yorunagi-lock.json"
fi
