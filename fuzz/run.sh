#!/usr/bin/env bash
# Builds the fuzz targets with clang 14 (AddressSanitizer, UndefinedBehavior-
# Sanitizer, libFuzzer) in their own build folder, replays each target's seed
# corpus, then fuzzes each for SECONDS seconds (default 60). Exits non-zero on
# any crash, hang, leak or sanitizer report.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")"
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-../build-fuzz}"
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --parallel "$(nproc)"
for source in fuzz_*.cpp; do
    target="${source%.cpp}"
    corpus="corpus/${target#fuzz_}"
    # New inputs go to a scratch folder: the committed corpus stays as it is.
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    echo "== $target: replaying $corpus"
    "$build/$target" -runs=0 "$corpus"
    echo "== $target: fuzzing for $seconds s"
    # The progress lines go to a file; a finding or the final stats are shown.
    if ! "$build/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
        -max_len=8192 -print_final_stats=1 "$work" "$corpus" >"$work.log" 2>&1; then
        cat "$work.log"
        rm -f "$work.log"
        exit 1
    fi
    grep -E '^(stat::|Done )' "$work.log" || true
    rm -f "$work.log"
    rm -rf "$work"
    trap - EXIT
done
