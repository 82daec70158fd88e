#!/bin/sh
# Runs one GUI test on the platform asked for: headless (the default, set by
# the test's environment) or, when PAVELIN_TEST_PLATFORM is set (as
# scripts/with-wm.sh does), on that one, such as xcb under a window manager.
if [ -n "${PAVELIN_TEST_PLATFORM:-}" ]; then
    QT_QPA_PLATFORM="$PAVELIN_TEST_PLATFORM"
    export QT_QPA_PLATFORM
fi
exec "$@"
