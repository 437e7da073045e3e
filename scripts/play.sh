#!/usr/bin/env bash
# Starts the game in a window, or the headless demo when there is no display.
set -euo pipefail
game="$1"; shift || true
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  echo "No display found: running the headless demo instead."
  exec "$game" --headless --demo "$@"
fi
exec "$game" "$@"
