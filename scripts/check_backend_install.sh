#!/usr/bin/env bash
# Installs the backend alone into a fresh prefix, starts the installed program from another folder
# on a free port with a fresh SQLite store and the source tree out of reach, registers a player
# over HTTP as the game does first, and stops it with SIGTERM as the service manager does.
# Usage: check_backend_install.sh BUILD_DIR
#        check_backend_install.sh --installed PREFIX   (a tree installed already, e.g. an unpacked package)
set -euo pipefail
build=""
if [[ "$1" == --installed ]]; then prefix=$(cd "$2" && pwd); else build=$(cd "$1" && pwd); fi
scratch=$(mktemp -d "${TMPDIR:-/tmp}/yorunagi-backend-install-XXXXXX")
server=""
cleanup() {
  if [[ -n "$server" ]]; then kill "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT
if [[ -n "$build" ]]; then prefix="$scratch/prefix"; fi
mkdir -p "$scratch/elsewhere"
cd "$scratch/elsewhere"
export YORUNAGI_NO_SOURCE_ASSETS=1

fail() {
  echo "check_backend_install: $*" >&2
  [[ -s "$scratch/err.txt" ]] && sed "s/^/backend: /" "$scratch/err.txt" >&2
  exit 1
}

if [[ -n "$build" ]]; then cmake --install "$build" --prefix "$prefix" --component backend >/dev/null; fi
for file in bin/yorunagi-backend share/yorunagi-backend/Online/TitleData.json share/yorunagi-backend/Online/News.json \
            lib/systemd/system/yorunagi-backend.service share/doc/yorunagi-backend/examples/yorunagi-backend.default; do
  [[ -e "$prefix/$file" ]] || fail "$file was not installed"
done
if [[ -n "$build" && -e "$prefix/games/yorunagi" ]]; then fail "the backend component brought the game along"; fi

"$prefix/bin/yorunagi-backend" serve --db "$scratch/store.db" --port 0 >"$scratch/out.txt" 2>"$scratch/err.txt" &
server=$!
port=""
for _ in $(seq 300); do  # up to 30 s on a loaded machine
  port=$(sed -n 's|.*serving http://127\.0\.0\.1:\([0-9]*\) .*|\1|p' "$scratch/out.txt")
  [[ -n "$port" ]] && break
  kill -0 "$server" 2>/dev/null || fail "the installed backend did not start: $(cat "$scratch/err.txt")"
  sleep 0.1
done
[[ -n "$port" ]] || fail "the installed backend did not say where it listens"

python3 - "$port" <<'PY' || fail "registering through the installed backend failed"
import json, sys, urllib.request
body = json.dumps({"userName": "installcheck", "password": "Kx7-quiet-lantern-42"}).encode()
request = urllib.request.Request(f"http://127.0.0.1:{sys.argv[1]}/v1/register", data=body,
                                 headers={"Content-Type": "application/json"})
with urllib.request.urlopen(request, timeout=30) as reply:
    assert reply.status == 200, reply.status
    assert json.load(reply) == {}, "unexpected answer"
PY

kill -TERM "$server"
status=0
wait "$server" || status=$?
server=""
[[ $status -eq 0 ]] || fail "the backend ended with $status on SIGTERM"
# The shipped content was found next to the installed program, and the account was stored.
if grep -q "not published" "$scratch/err.txt"; then fail "$(cat "$scratch/err.txt")"; fi
[[ -s "$scratch/store.db" ]] || fail "no SQLite store was written"
echo "check_backend_install: the installed backend served on port $port"
