#!/usr/bin/env bash
# Load runs of title data (three keys, a valid ticket) side by side against the floor: the same
# HTTP server answering the same body from memory, pinned to the same cores. Direct on SQLite and
# on PostgreSQL, then through nginx (the shipped site, TLS) in front of the floor and of the
# backend on PostgreSQL. Prints a Markdown table: each target's best round, with the serving
# process's CPU time per request in it (the backend's behind nginx), and its ratio to the floor
# of the same round as the median of the rounds with their range.
# Usage: scripts/backend_wrk.sh [BUILD_DIR]
#   SERVER_CORES (0,1) serve, WRK_CORES (2,3) load, NGINX_CORES (4,5) proxy; PostgreSQL on the rest
#   SECONDS_PER_RUN (5), ROUNDS (5), CONNECTIONS (8); serving threads: THREADS (2, one per core)
#   and PG_THREADS (THREADS: title data never holds a thread while PostgreSQL answers)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
# shellcheck source=scripts/backend_lab.sh
. "$root/scripts/backend_lab.sh"
command -v wrk > /dev/null || lab_skip "no wrk (apt install wrk)"

server_cores=${SERVER_CORES:-0,1}
wrk_cores=${WRK_CORES:-2,3}
nginx_cores=${NGINX_CORES:-4,5}
seconds=${SECONDS_PER_RUN:-5}
rounds=${ROUNDS:-5}
connections=${CONNECTIONS:-8}
threads=${THREADS:-2}
pg_threads=${PG_THREADS:-$threads}
: "${PG_CORES:=6-$(($(nproc) - 1))}"
export PG_CORES

sqlite=$(lab_free_port)
postgres=$(lab_free_port)
floor=$(lab_free_port)
declare -A server_pid
lab_backend "$server_cores" "$sqlite" "$lab/backend.db" --threads "$threads"
server_pid[SQLite]=${lab_pids[-1]}
lab_backend "$server_cores" "$postgres" "$(lab_postgres)" --threads "$pg_threads" --trusted-proxy 127.0.0.1
server_pid[PostgreSQL]=${lab_pids[-1]}
server_pid["nginx, PostgreSQL"]=${lab_pids[-1]}
ticket=$(lab_ticket "http://127.0.0.1:$sqlite")
pg_ticket=$(lab_ticket "http://127.0.0.1:$postgres")
keys='{"keys":["PickUpImageNo","PickUpImageNo3","StageList"]}'
curl -s -X POST "http://127.0.0.1:$sqlite/v1/title-data" -H "Authorization: Bearer $ticket" -d "$keys" > "$lab/body.json"
curl -s -X POST "http://127.0.0.1:$postgres/v1/title-data" -H "Authorization: Bearer $pg_ticket" -d "$keys" |
  cmp -s - "$lab/body.json" || { echo "the two stores answer different bodies"; exit 1; }
lab_floor "$server_cores" "$floor" "$lab/body.json" "$threads"
server_pid[floor]=${lab_pids[-1]}
server_pid["nginx, floor"]=${lab_pids[-1]}
nginx_floor=$(lab_free_port)
nginx_postgres=$(lab_free_port)
lab_nginx "$nginx_cores" "$nginx_floor" "$floor"
lab_nginx "$nginx_cores" "$nginx_postgres" "$postgres"

cat > "$lab/title.lua" <<EOF
wrk.method = "POST"
wrk.body = '$keys'
wrk.headers["Content-Type"] = "application/json"
wrk.headers["Authorization"] = "Bearer " .. os.getenv("TICKET")
EOF

# cpu_ticks PID: user and system clock ticks the process has used.
cpu_ticks() {
  local stat
  read -r -a stat < "/proc/$1/stat"
  echo $((stat[13] + stat[14]))
}

# run TICKET URL PID: "requests/s p99 errors cpu-us-per-request" of one wrk run.
run() {
  local out before
  before=$(cpu_ticks "$3")
  out=$(TICKET=$1 taskset -c "$wrk_cores" wrk -t2 -c"$connections" -d"${seconds}s" --latency -s "$lab/title.lua" "$2")
  local rps p99 non2xx socket
  rps=$(awk '/^Requests\/sec/ { print $2 }' <<< "$out")
  p99=$(awk '$1 == "99%" { print $2 }' <<< "$out")
  non2xx=$(awk '/Non-2xx/ { print $NF }' <<< "$out")
  socket=$(sed -n 's/.*connect \([0-9]*\), read \([0-9]*\), write \([0-9]*\), timeout \([0-9]*\).*/\1 \2 \3 \4/p' <<< "$out" |
    awk '{ print $1 + $2 + $3 + $4 }')
  local cpu
  cpu=$(awk -v ticks=$(($(cpu_ticks "$3") - before)) -v hz="$(getconf CLK_TCK)" -v rps="$rps" -v s="$seconds" \
    'BEGIN { printf "%.0f", ticks * 1e6 / hz / (rps * s) }')
  echo "$rps $p99 $((${non2xx:-0} + ${socket:-0})) $cpu"
}

targets=("floor|$ticket|http://127.0.0.1:$floor"
  "SQLite|$ticket|http://127.0.0.1:$sqlite"
  "PostgreSQL|$pg_ticket|http://127.0.0.1:$postgres"
  "nginx, floor|$ticket|https://127.0.0.1:$nginx_floor"
  "nginx, PostgreSQL|$pg_ticket|https://127.0.0.1:$nginx_postgres")
declare -A best per_round
for round in $(seq "$rounds"); do
  for target in "${targets[@]}"; do
    IFS='|' read -r name target_ticket url <<< "$target"
    result=$(run "$target_ticket" "$url/v1/title-data" "${server_pid[$name]}")
    echo "round $round: $name: $result" >&2
    per_round["$round|$name"]=${result%% *}
    if [ -z "${best[$name]:-}" ] || awk -v a="${result%% *}" -v b="${best[$name]%% *}" 'BEGIN { exit !(a > b) }'; then
      best[$name]=$result
    fi
  done
done

echo
echo "Title data, $(($(wc -c < "$lab/body.json"))) bytes; servers on cores $server_cores ($threads threads;" \
  "PostgreSQL backend $pg_threads), wrk on" \
  "$wrk_cores ($connections connections), nginx on $nginx_cores, PostgreSQL on $PG_CORES; $rounds rounds x ${seconds} s"
echo
# The floor itself swings with the machine from minute to minute, so a ratio compares runs of
# the same round (the floor ran seconds before), and the table gives the median and the range.
round_ratios() {
  local name=$1 floor_name=$2 round
  for round in $(seq "$rounds"); do
    awk -v a="${per_round["$round|$name"]}" -v b="${per_round["$round|$floor_name"]}" 'BEGIN { print a / b }'
  done | sort -g | awk '{ r[NR] = $1 } END {
    median = NR % 2 ? r[(NR + 1) / 2] : (r[NR / 2] + r[NR / 2 + 1]) / 2
    printf "%.2f (%.2f-%.2f)", median, r[1], r[NR] }'
}
echo "| Target | Requests/s (best) | p99 | Errors | of its floor: median of rounds (range) | Server CPU per request |"
echo "|---|---|---|---|---|---|"
for target in "${targets[@]}"; do
  IFS='|' read -r name _ _ <<< "$target"
  read -r rps p99 errors cpu <<< "${best[$name]}"
  case $name in
    nginx*) floor_name="nginx, floor" ;;
    *) floor_name=floor ;;
  esac
  printf '| %s | %.0f | %s | %s | %s | %s us |\n' "$name" "$rps" "$p99" "$errors" \
    "$(round_ratios "$name" "$floor_name")" "$cpu"
done
