#!/usr/bin/env bash
# Builds the benchmark suite (Release, in build-bench/) and runs it.
#   bench/run.sh [--quick | --full] [--filter TEXT]
# --quick, the default, takes a few seconds and asserts no timing (CI);
# --full gives the figures kept in bench/README.md.
set -euo pipefail
cd "$(dirname "$0")/.."
mode=--quick
case "${1:-}" in
--quick | --full)
    mode=$1
    shift
    ;;
esac
scripts/deps.sh libssl-dev libsqlite3-dev sqlite3
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DPAVELIN_BENCH=ON >/dev/null
cmake --build build-bench --parallel "$(nproc)" --target pv_bench
exec build-bench/bench/pv_bench "$mode" "$@"
