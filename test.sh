#!/usr/bin/env bash
# Builds Pavelin and runs every check headless: the test suite (warnings are
# errors), its GUI tests again on a virtual X server under a real window
# manager, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer,
# the Debian package and its checks, the fuzz targets (FUZZ_SECONDS each,
# default 60) and the benchmarks' quick mode.
set -euo pipefail
cd "$(dirname "$0")"
scripts/deps.sh clang clang-format libclang-rt-14-dev libssl-dev libsqlite3-dev sqlite3 keepassxc \
    dpkg-dev file lintian appstream desktop-file-utils xvfb openbox xdotool dbus-daemon \
    qt6-wayland weston wl-clipboard syncthing curl
jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen

echo "== layers"
scripts/check-layers.sh

echo "== format"
scripts/check-format.sh

echo "== tests"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAVELIN_WERROR=ON >/dev/null
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"

echo "== GUI tests under a window manager (Xvfb, openbox)"
# One at a time: the tests click through the one X server's pointer.
scripts/with-wm.sh ctest --test-dir build -L 'gui|app' --output-on-failure

echo "== Debian package"
scripts/check-package.sh build

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPAVELIN_WERROR=ON \
    -DPAVELIN_SANITIZE=ON >/dev/null
cmake --build build-asan --parallel "$jobs"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
    LSAN_OPTIONS=suppressions="$PWD/tests/lsan.supp" \
    ctest --test-dir build-asan --output-on-failure --parallel "$jobs"

echo "== fuzzing"
fuzz/run.sh "${FUZZ_SECONDS:-60}"

echo "== benchmarks, quick mode"
bench/run.sh --quick
