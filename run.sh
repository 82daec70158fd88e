#!/usr/bin/env bash
# Builds Pavelin and starts it.
set -euo pipefail
cd "$(dirname "$0")"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
    cat >&2 <<'TEXT'
run.sh: there is no display to show Pavelin's window on (neither DISPLAY nor
WAYLAND_DISPLAY is set). Run it in a desktop session (X11 or Wayland), over
ssh with -X, or on a virtual display, for instance:
  xvfb-run -a ./run.sh                    (Debian's xvfb; nothing is visible)
  QT_QPA_PLATFORM=offscreen ./run.sh      (no window at all)
pavelin-cli works on the data file without a display (build/cli/pavelin-cli).
TEXT
    exit 1
fi
# qt6-wayland: the window on a Wayland desktop; qt6-translations-l10n: the
# message boxes' buttons in the desktop's language.
scripts/deps.sh qt6-wayland qt6-translations-l10n
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel "$(nproc)" --target pavelin
exec build/app/pavelin "$@"
