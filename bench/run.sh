#!/usr/bin/env bash
# Builds the benchmark suite (Release, in build-bench/) and runs it.
#   bench/run.sh [--quick | --full] [--pin CPUS] [--filter TEXT]
# --quick, the default, takes a few seconds and asserts no timing (CI);
# --full gives the figures kept in bench/README.md.
# --pin CPUS runs the benchmarks on those CPUs only (taskset -c, "0,1"),
# the processes they start included.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=--quick
pin=
while [ $# -gt 0 ]; do
    case "$1" in
    --quick | --full)
        mode=$1
        shift
        ;;
    --pin)
        [ $# -ge 2 ] || { echo "bench/run.sh: --pin needs a list of CPUs" >&2; exit 2; }
        pin=$2
        shift 2
        ;;
    *)
        break
        ;;
    esac
done
scripts/deps.sh libssl-dev libsqlite3-dev sqlite3 keepassxc
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPAVELIN_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target pv_bench
if [ -n "$pin" ]; then
    exec taskset -c "$pin" build-bench/bench/pv_bench "$mode" "$@"
fi
exec build-bench/bench/pv_bench "$mode" "$@"
