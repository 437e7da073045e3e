# Shared by scripts/backend_behind_nginx.sh and scripts/backend_wrk.sh (sourced, not run):
# a scratch folder with a throw-away PostgreSQL cluster, backends, the floor server and nginx,
# all stopped and removed on exit. Needs `root` (the source tree) and `build` set.

lab=$(mktemp -d /tmp/yn-lab.XXXXXX)
chmod 755 "$lab"  # nginx workers (nobody) read below it
lab_pids=()
all_cores=0-$(($(nproc) - 1))

lab_cleanup() {
  for pid in "${lab_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  sh "$root/tests/server/postgres_cluster.sh" stop "$lab/pg" > /dev/null
  rm -rf "$lab"
}
trap lab_cleanup EXIT

lab_skip() {
  echo "skipped: $*"
  exit 77
}

lab_free_port() {
  python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# lab_wait URL: until it answers 200 (10 s at most).
lab_wait() {
  for _ in $(seq 100); do
    curl -sfk -o /dev/null "$1" && return 0
    sleep 0.1
  done
  echo "no answer from $1"
  exit 1
}

# Starts the cluster (pinned to $PG_CORES when set) and prints the backend's --db value.
lab_postgres() {
  [ -n "$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null)" ] || lab_skip "no PostgreSQL server binaries"
  if [ -n "${PG_CORES:-}" ]; then
    taskset -c "$PG_CORES" sh "$root/tests/server/postgres_cluster.sh" start "$lab/pg" > /dev/null
  else
    sh "$root/tests/server/postgres_cluster.sh" start "$lab/pg" > /dev/null
  fi
  [ -s "$lab/pg.conninfo" ] || lab_skip "$(cat "$lab/pg.reason" 2>/dev/null)"
  echo "postgresql:$(cat "$lab/pg.conninfo")"
}

# lab_backend CORES PORT STORE [OPTION...]: a backend on 127.0.0.1:PORT, serving once this returns.
lab_backend() {
  local cores=$1 port=$2 store=$3
  shift 3
  taskset -c "$cores" "$build/server/yorunagi-backend" --db "$store" --port "$port" "$@" \
    > "$lab/backend-$port.log" 2>&1 &
  lab_pids+=($!)
  lab_wait "http://127.0.0.1:$port/v1/health/ready"
}

# lab_floor CORES PORT BODY_FILE THREADS: the same HTTP server answering BODY_FILE to everything.
lab_floor() {
  taskset -c "$1" "$build/server/yorunagi-backend-floor" --port "$2" --body "$3" --threads "$4" > "$lab/floor-$2.log" 2>&1 &
  lab_pids+=($!)
  lab_wait "http://127.0.0.1:$2/v1/health"
}

# lab_nginx CORES PORT UPSTREAM_PORT...: nginx with the shipped site configuration, on PORT
# with a fresh self-signed certificate ($lab/cert.pem), in front of the given local ports.
lab_nginx() {
  command -v nginx > /dev/null || [ -x /usr/sbin/nginx ] || lab_skip "no nginx (apt install nginx)"
  local cores=$1 port=$2
  shift 2
  local site="$lab/site-$port.conf" upstreams=""
  for upstream in "$@"; do upstreams="$upstreams    server 127.0.0.1:$upstream;\n"; done
  [ -f "$lab/cert.pem" ] || openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 \
    -addext "subjectAltName=IP:127.0.0.1" -keyout "$lab/key.pem" -out "$lab/cert.pem" > /dev/null 2>&1
  # The shipped site with this run's ports and certificate; the plain-HTTP redirect left out.
  awk -v upstreams="$upstreams" -v port="$port" -v lab="$lab" '
    /^server \{/ { block = ""; inserver = 1 }
    inserver { block = block $0 "\n"; if ($0 ~ /^\}/) { inserver = 0; if (block !~ /return 301/) printf "%s", block }; next }
    /server 127\.0\.0\.1:8080/ { printf "%s", upstreams; next }
    /server 127\.0\.0\.1:808[1-9]/ { next }
    { print }
  ' "$root/server/dist/nginx-yorunagi-backend.conf" |
    sed -e "s|listen 443 ssl;|listen 127.0.0.1:$port ssl;|" -e '/listen \[::\]:443/d' \
        -e "s|ssl_certificate .*|ssl_certificate $lab/cert.pem;|" -e "s|ssl_certificate_key .*|ssl_certificate_key $lab/key.pem;|" \
        -e "s|shared:yorunagi:|shared:yorunagi$port:|" > "$site"
  mkdir -p "$lab/nginx-$port/temp"
  chmod 777 "$lab/nginx-$port/temp"
  cat > "$lab/nginx-$port.conf" <<EOF
daemon off;
worker_processes 2;
pid $lab/nginx-$port/nginx.pid;
error_log $lab/nginx-$port/error.log;
events { worker_connections 4096; }
http {
    access_log off;
    client_body_temp_path $lab/nginx-$port/temp/body;
    proxy_temp_path $lab/nginx-$port/temp/proxy;
    fastcgi_temp_path $lab/nginx-$port/temp/fastcgi;
    uwsgi_temp_path $lab/nginx-$port/temp/uwsgi;
    scgi_temp_path $lab/nginx-$port/temp/scgi;
    include $site;
}
EOF
  taskset -c "$cores" "$(command -v nginx || echo /usr/sbin/nginx)" -p "$lab/nginx-$port" -c "$lab/nginx-$port.conf" \
    > "$lab/nginx-$port/out.log" 2>&1 &
  lab_pids+=($!)
  lab_wait "https://127.0.0.1:$port/v1/health"
}

# lab_ticket URL: registers (once) and logs in the lab's player; prints the ticket.
lab_ticket() {
  local credentials='{"userName":"lab-player","password":"lab-password"}'
  curl -sk -X POST "$1/v1/register" -d "$credentials" > /dev/null
  curl -sk -X POST "$1/v1/login" -d "$credentials" | sed -n 's/.*"ticket":"\([0-9a-f]*\)".*/\1/p'
}
