#!/usr/bin/env bash
# Runs every fuzz program of a fuzz build for the given seconds each, `jobs` at a time, and
# sums the executions. Each target starts from its committed corpus (fuzz/corpus/<target>/)
# and grows a working corpus in <build>/corpus/<target>/; a failing input is kept in
# <build>/artifacts/<target>/ and the run ends with an error.
#   scripts/run-fuzzers.sh <fuzz build> <seconds> [jobs]
set -uo pipefail
build=$1
seconds=$2
jobs=${3:-1}
here=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build/logs"

run_one() {
  local program=$1 name
  name=$(basename "$program")
  name=${name#fuzz_}
  mkdir -p "$build/corpus/$name" "$build/artifacts/$name" "$here/fuzz/corpus/$name"
  # -close_fd_mask=2: the readers' trace lines stay out of the log; reports still come through.
  "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -close_fd_mask=2 \
    -artifact_prefix="$build/artifacts/$name/" "$build/corpus/$name" "$here/fuzz/corpus/$name" \
    >"$build/logs/$name.log" 2>&1
  local status=$?
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$build/logs/$name.log" | grep -o '[0-9]*$')
  if [ "$status" -ne 0 ]; then
    echo "$name: FAILED after ${runs:-?} executions, see $build/logs/$name.log and $build/artifacts/$name/"
    return 1
  fi
  echo "$name: ${runs:-0} executions"
}
export -f run_one
export build seconds here

status=0
results=$(find "$build/fuzzers" -maxdepth 1 -name 'fuzz_*' -type f -perm -u+x | sort |
  xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}) || status=1
echo "$results"
total=$(echo "$results" | grep -o '[0-9]* executions' | awk '{s += $1} END {print s + 0}')
echo "total: $total executions"
exit $status
