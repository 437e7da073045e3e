#!/bin/sh
# A throw-away PostgreSQL cluster for the server tests, run by CTest as a fixture.
#   postgres_cluster.sh start STATE   creates and starts it; writes STATE.conninfo
#   postgres_cluster.sh stop STATE    stops and removes it
# Without PostgreSQL binaries (or when they cannot run) no conninfo is written and the
# PostgreSQL tests skip, saying why.
set -u
action=$1
state=$2

case "$action" in
start)
  rm -f "$state.conninfo" "$state.dir" "$state.reason"
  bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bin" ] || [ ! -x "$bin/initdb" ]; then
    echo "no PostgreSQL server binaries under /usr/lib/postgresql" | tee "$state.reason"
    exit 0
  fi
  dir=$(mktemp -d /tmp/yn-pg.XXXXXX)
  echo "$dir" > "$state.dir"
  run=""
  # The server refuses to run as root: use an unprivileged user then.
  if [ "$(id -u)" = 0 ]; then
    chown nobody "$dir"
    run="runuser -u nobody --"
  fi
  if ! $run "$bin/initdb" -D "$dir/data" -A trust -U yorunagi -E UTF8 > "$dir/initdb.log" 2>&1; then
    echo "initdb failed: $(tail -n 3 "$dir/initdb.log")" | tee "$state.reason"
    exit 0
  fi
  # Unix socket in the temp folder only: no TCP port is opened.
  if ! $run "$bin/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 30 \
      -o "-k $dir -c listen_addresses= -c max_connections=300 -c fsync=off -c synchronous_commit=off" start \
      > /dev/null 2>&1; then
    echo "PostgreSQL did not start: $(tail -n 3 "$dir/server.log")" | tee "$state.reason"
    exit 0
  fi
  echo "host=$dir port=5432 user=yorunagi dbname=postgres" > "$state.conninfo"
  echo "PostgreSQL test cluster running in $dir"
  ;;
stop)
  if [ -f "$state.dir" ]; then
    dir=$(cat "$state.dir")
    bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    run=""
    [ "$(id -u)" = 0 ] && run="runuser -u nobody --"
    [ -f "$dir/data/postmaster.pid" ] && $run "$bin/pg_ctl" -D "$dir/data" -m immediate -w stop > /dev/null 2>&1
    rm -rf "$dir"
  fi
  rm -f "$state.conninfo" "$state.dir" "$state.reason"
  ;;
esac
exit 0
