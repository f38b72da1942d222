#!/usr/bin/env bash
# Runs the PostgreSQL tests of the database layer and of the database components against a
# private PostgreSQL 15 server: starts one in a temporary folder (loopback only, its own port
# and socket), runs the tests with ORVANE_TEST_PG naming it, then stops it and removes the
# folder. Needs the `postgresql` package (apt-get install postgresql); the test build of
# scripts/test.sh must exist or is made. With ORVANE_TEST_PG already set, runs the tests
# against that server instead.
set -euo pipefail
source "$(dirname "$0")/env.sh"
build="$ORVANE_ROOT/build/test"
orvane_build "$build" -DCMAKE_BUILD_TYPE=Debug -DORVANE_SANITIZE=ON >/dev/null

run_tests() {
  cd "$build" && ctest --output-on-failure -R 'platform_db_tests\.Postgres|dialogs_database_tests\..*Postgres'
}

if [ -n "${ORVANE_TEST_PG:-}" ]; then
  run_tests
  exit
fi

pg_bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)
[ -n "$pg_bin" ] || { echo "test-postgres: PostgreSQL is not installed (apt-get install postgresql)" >&2; exit 1; }
port=${ORVANE_PG_PORT:-5499}
dir=$(mktemp -d "${TMPDIR:-/tmp}/orvane-pg.XXXXXX")
password=orvane-test
# The server refuses to run as root: as root it runs as the postgres user.
as_server=()
if [ "$(id -u)" -eq 0 ]; then as_server=(runuser -u postgres --); fi

stop_server() {
  "${as_server[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -m fast stop >/dev/null 2>&1 || true
  rm -rf "$dir"
}
trap stop_server EXIT

mkdir -p "$dir/socket"
echo "$password" > "$dir/password"
[ "$(id -u)" -eq 0 ] && chown -R postgres:postgres "$dir"
"${as_server[@]}" "$pg_bin/initdb" -D "$dir/data" -U orvane --pwfile="$dir/password" \
  -A scram-sha-256 >/dev/null
"${as_server[@]}" "$pg_bin/pg_ctl" -D "$dir/data" -l "$dir/log" -w \
  -o "-k $dir/socket -c listen_addresses=127.0.0.1 -p $port" start >/dev/null
PGPASSWORD=$password "$pg_bin/createdb" -h 127.0.0.1 -p "$port" -U orvane orvane

export ORVANE_TEST_PG="Provider=PostgreSQL;Host=127.0.0.1;Port=$port;Database=orvane;User ID=orvane;Password=$password"
run_tests
