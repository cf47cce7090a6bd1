#!/usr/bin/env bash
# Runs a sanitized build's tests. The leak checker's own tracer now and then crashes at a
# test's exit on a busy machine ("Tracer caught signal 11"), after the test itself passed:
# when that crash is the only failure, those tests run once more and their second run counts.
#   tools/scripts/sanitized-ctest.sh BUILD_DIR JOBS [CTEST_ARGS...]
set -euo pipefail
build=$1
jobs=$2
shift 2
log=$(mktemp)
trap 'rm -f "$log"' EXIT
cd "$build"
if ctest --output-on-failure -j "$jobs" "$@" 2>&1 | tee "$log"; then
  exit 0
fi
failed=$(grep -c . Testing/Temporary/LastTestsFailed.log 2>/dev/null || true)
crashed=$(grep -c '^Tracer caught signal' "$log" || true)
if [ "${failed:-0}" -eq 0 ] || [ "$crashed" -ne "$failed" ]; then
  exit 1
fi
echo "sanitized-ctest.sh: the leak checker's tracer crashed in $failed test(s) that passed; running them again" >&2
ctest --output-on-failure --rerun-failed
