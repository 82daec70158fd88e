#!/usr/bin/env bash
# Fails when a tracked C++ file is not as clang-format (with the .clang-format
# at the top) would write it; with --fix, formats them all in place instead
# (the build's `format` target runs that).
#   scripts/check-format.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."

# Another version of clang-format may format differently: use the one CI has.
clang_format="$(command -v clang-format-14 || command -v clang-format || true)"
[ -n "$clang_format" ] || { echo "check-format: no clang-format (Debian: clang-format)" >&2; exit 1; }

mapfile -d '' files < <(git ls-files -z '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
    "$clang_format" -i "${files[@]}"
    exit 0
fi
if ! "$clang_format" --dry-run --Werror "${files[@]}"; then
    echo "check-format: run scripts/check-format.sh --fix, or build the target 'format'" >&2
    exit 1
fi
echo "check-format: every C++ file is formatted"
