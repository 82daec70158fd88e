#!/usr/bin/env bash
# Runs a command on a private virtual X display (Xvfb) under a real window
# manager (openbox), the way a desktop session runs the program, then stops
# both. The command's exit status is the script's.
#
#     scripts/with-wm.sh ctest --test-dir build -L gui
#
# WITH_WM_SCREEN sets the screen (default 1024x768x24); WITH_WM_FBDIR, a
# folder for Xvfb's frame buffer file, which screenshots read.
# DISPLAY is set for the command; so is PAVELIN_TEST_PLATFORM=xcb, which the
# GUI tests take instead of their headless default. Fails at once, saying
# why, when Xvfb or openbox do not come up.
set -euo pipefail
[ $# -gt 0 ] || { echo "usage: $0 command [args...]" >&2; exit 2; }
for tool in Xvfb openbox; do
    command -v "$tool" >/dev/null || { echo "with-wm: $tool is not installed (apt-get install xvfb openbox)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb_pid= wm_pid=
stop() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

# Xvfb picks a free display itself and writes its number to the pipe.
mkfifo "$work/displayfd"
fbdir=()
[ -n "${WITH_WM_FBDIR:-}" ] && fbdir=(-fbdir "$WITH_WM_FBDIR")
Xvfb -displayfd 3 -screen 0 "${WITH_WM_SCREEN:-1024x768x24}" "${fbdir[@]}" -nolisten tcp 3>"$work/displayfd" </dev/null >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=
if ! read -r -t 20 display <"$work/displayfd" || [ -z "$display" ]; then
    echo "with-wm: Xvfb did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
export DISPLAY=":$display"

# openbox runs its start-up command once it manages the screen. Its own
# configuration is the system's default (HOME is a fresh folder).
HOME="$work" openbox --startup "touch $work/wm-ready" </dev/null >"$work/wm.log" 2>&1 &
wm_pid=$!
for _ in $(seq 200); do
    [ -e "$work/wm-ready" ] && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
done
if [ ! -e "$work/wm-ready" ]; then
    echo "with-wm: openbox did not start on $DISPLAY:" >&2
    cat "$work/wm.log" >&2
    exit 1
fi

echo "with-wm: Xvfb $DISPLAY, openbox"
export PAVELIN_TEST_PLATFORM=xcb
set +e
"$@"
status=$?
set -e
exit "$status"
