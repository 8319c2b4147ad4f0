#!/bin/sh
# Starts or stops the PostgreSQL server the history tests use: a cluster in a
# temporary folder, run by an unprivileged user, on a free loopback port.
#   postgres_server.sh start STATE_DIR [durable]   writes STATE_DIR/address, or STATE_DIR/skipped
#   postgres_server.sh stop STATE_DIR
# The tests' server skips syncing its disk; a durable one (the benchmarks') does not.
set -eu

action=$1
state=$2
sync="-c fsync=off"
if [ "${3:-}" = durable ]; then
  sync=""
fi
mkdir -p "$state"

# Commands as the unprivileged user: the server refuses to run as root.
as_server_user() {
  if [ "$(id -u)" -eq 0 ]; then
    runuser -u nobody -- "$@"
  else
    "$@"
  fi
}

stop() {
  if [ -f "$state/datadir" ]; then
    datadir=$(cat "$state/datadir")
    if [ -f "$datadir/postmaster.pid" ]; then
      as_server_user "$(cat "$state/bindir")/pg_ctl" stop -D "$datadir" -m fast -w >/dev/null 2>&1 || true
    fi
    rm -rf "$(dirname "$datadir")"
  fi
  rm -f "$state/address" "$state/datadir" "$state/bindir" "$state/skipped"
}

skip() {
  echo "$1" >"$state/skipped"
  echo "postgres_server: SKIPPED: $1"
  exit 0
}

case "$action" in
  stop)
    stop
    exit 0
    ;;
  start) ;;
  *)
    echo "usage: $0 start|stop STATE_DIR" >&2
    exit 1
    ;;
esac

stop
bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
  skip "PostgreSQL is not installed (Debian package postgresql; scripts/install-deps installs it): the history tests ran against SQLite only"
fi
echo "$bindir" >"$state/bindir"

top=$(mktemp -d /tmp/rankscout-postgres.XXXXXX)
chmod 755 "$top"
datadir=$top/data
echo "$datadir" >"$state/datadir"
if [ "$(id -u)" -eq 0 ]; then
  chown nobody "$top"
fi
as_server_user "$bindir/initdb" -D "$datadir" -U rankscout --auth=trust --no-sync -E UTF8 >"$top/initdb.log" 2>&1 || {
  cat "$top/initdb.log" >&2
  exit 1
}

# A port no one listens on: a start on a taken one fails and the next is tried.
tries=0
while :; do
  port=$(( ( $(od -An -N2 -tu2 /dev/urandom) % 20000 ) + 30000 ))
  if as_server_user "$bindir/pg_ctl" start -D "$datadir" -w -t 30 -l "$top/server.log" \
       -o "-c listen_addresses=127.0.0.1 -p $port -c unix_socket_directories=$top $sync" >/dev/null 2>&1; then
    break
  fi
  tries=$((tries + 1))
  if [ "$tries" -ge 5 ]; then
    cat "$top/server.log" >&2
    exit 1
  fi
done
echo "postgresql://rankscout@127.0.0.1:$port" >"$state/address"
echo "postgres_server: started on port $port"
