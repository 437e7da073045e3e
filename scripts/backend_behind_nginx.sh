#!/usr/bin/env bash
# Scale-out as operators run it: nginx (the shipped site, server/dist/nginx-yorunagi-backend.conf)
# in front of two backend processes on one throw-away PostgreSQL. Registers, logs in and reads
# title data and news through nginx over TLS, shows that both backends serve the same players,
# that login limits count the player behind nginx, and that a stopped backend is routed around.
# Usage: scripts/backend_behind_nginx.sh [BUILD_DIR]   (exit 77: nginx or PostgreSQL missing)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
# shellcheck source=scripts/backend_lab.sh
. "$root/scripts/backend_lab.sh"

fail() {
  echo "FAILED: $*"
  exit 1
}
# expect WHAT EXPECTED_STATUS CURL_ARGS...
expect() {
  local what=$1 expected=$2
  shift 2
  local status
  status=$(curl -s -o "$lab/answer.json" -w '%{http_code}' --cacert "$lab/cert.pem" "$@")
  [ "$status" = "$expected" ] || fail "$what: HTTP $status, expected $expected: $(cat "$lab/answer.json")"
  echo "ok: $what (HTTP $status)"
}

store=$(lab_postgres)
first=$(lab_free_port)
second=$(lab_free_port)
proxy=$(lab_free_port)
lab_backend "$all_cores" "$first" "$store" --threads 2 --trusted-proxy 127.0.0.1
lab_backend "$all_cores" "$second" "$store" --threads 2 --trusted-proxy 127.0.0.1
lab_nginx "$all_cores" "$proxy" "$first" "$second"
front="https://127.0.0.1:$proxy"
echo "nginx on $front in front of backends on ports $first and $second, one PostgreSQL"

player='{"userName":"nginx-player","password":"right-password"}'
expect "register through nginx" 200 -X POST "$front/v1/register" -d "$player"
expect "log in through nginx" 200 -X POST "$front/v1/login" -d "$player"
ticket=$(sed -n 's/.*"ticket":"\([0-9a-f]*\)".*/\1/p' "$lab/answer.json")
[ ${#ticket} = 64 ] || fail "no ticket in $(cat "$lab/answer.json")"
keys='{"keys":["PickUpImageNo","PickUpImageNo3","StageList"]}'
expect "title data through nginx" 200 -X POST "$front/v1/title-data" -H "Authorization: Bearer $ticket" -d "$keys"
grep -q '"StageList"' "$lab/answer.json" || fail "title data without StageList: $(cat "$lab/answer.json")"
expect "news through nginx" 200 "$front/v1/news" -H "Authorization: Bearer $ticket"
for port in "$first" "$second"; do
  expect "the ticket on the backend at $port itself" 200 -X POST "http://127.0.0.1:$port/v1/title-data" \
    -H "Authorization: Bearer $ticket" -d "$keys"
done
expect "a body over 16 KiB stopped by nginx" 413 -X POST "$front/v1/login" -d "$(head -c 20000 /dev/zero | tr '\0' x)"
grep -q '"code":1100' "$lab/answer.json" || fail "nginx's 413 is not in the backend's error shape: $(cat "$lab/answer.json")"

# nginx names the client in X-Forwarded-For, so a player's failed logins lock only that player;
# what a client writes into the header itself is replaced.
for i in 1 2 3 4 5 6 7 8 9 10; do
  curl -s -o /dev/null --cacert "$lab/cert.pem" -X POST "$front/v1/login" -H "X-Forwarded-For: 198.51.100.$i" \
    -d '{"userName":"nginx-player","password":"wrong-password"}'
done
expect "the player's own address locked after 10 wrong passwords" 429 -X POST "$front/v1/login" -d "$player"
expect "the backend still counts another client apart" 200 -X POST "http://127.0.0.1:$first/v1/login" -d "$player" \
  --interface 127.0.0.2

kill "${lab_pids[0]}"
wait "${lab_pids[0]}" 2>/dev/null || true
expect "news while the first backend is stopped" 200 "$front/v1/news" -H "Authorization: Bearer $ticket"
expect "title data while the first backend is stopped" 200 -X POST "$front/v1/title-data" \
  -H "Authorization: Bearer $ticket" -d "$keys"
echo "behind nginx: all checks passed"
