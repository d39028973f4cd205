#!/usr/bin/env bash
# The write paths once more with the read connection on a replica that lags: a fresh replica of the
# test database whose SQL thread is stopped, so that it holds nothing the tests write; each test
# program given (followed by its gtest filter) runs with KORVANE_TEST_DB_READ_PORT on the replica.
# A lock, a number, a balance or a close read on the read connection sees nothing of what the test
# just wrote and fails. The replica then catches up (the primary's log applied whole) and is stopped.
#   atrasada.sh <program> <filter> [<program> <filter>]...
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
db() { bash "$root/scripts/db" "$@"; }
: "${KORVANE_DB_REPLICA_DIR:?run the tests through scripts/test}" "${KORVANE_DB_REPLICA_PORT:?}"

# Each program once on the primary alone first: the reference rows their fixtures write (stops,
# lines, states) are then on the replica's copy too, so that the lagging run differs from a current
# one only in what the tests write during it, whatever ran on the database before.
args=("$@")
while [ $# -ge 2 ]; do
  echo "== $(basename "$1") --gtest_filter=$2, on the primary"
  "$1" --gtest_filter="$2" >/dev/null || { echo "failed on the primary alone" >&2; exit 1; }
  shift 2
done
set -- "${args[@]}"

db stop-replica
rm -rf "$KORVANE_DB_REPLICA_DIR"
trap 'db stop-replica' EXIT
db start-replica
db replica-client -e "STOP SLAVE SQL_THREAD"
export KORVANE_TEST_DB_READ_PORT=$KORVANE_DB_REPLICA_PORT

status=0
while [ $# -ge 2 ]; do
  echo "== $(basename "$1") --gtest_filter=$2, the read connection on the lagging replica"
  "$1" --gtest_filter="$2" || status=1
  shift 2
done

db replica-client -e "START SLAVE SQL_THREAD"
pos=$(db client -N -e "SELECT @@gtid_binlog_pos")
if [ "$(db replica-client -N -e "SELECT MASTER_GTID_WAIT('$pos', 120)")" != 0 ]; then
  echo "the replica did not catch up with the primary ($pos)" >&2
  db replica-client -e "SHOW SLAVE STATUS\G" >&2
  status=1
fi
exit $status
