#!/bin/sh
# Runs one test program on a Wayland compositor of its own: Debian's weston,
# started here and stopped by its process id, with a runtime folder of its own
# (0700) and a private D-Bus session for the screen saver's signal.
#
#     tests/app/wayland.sh headless|seat PROGRAM [ARG...]
#
# headless: weston's headless back end. It has no seat (no keyboard, no
#           pointer), and on Wayland the clipboard belongs to a seat, so
#           PAVELIN_TEST_SEAT=no tells the program to leave the clipboard out.
# seat:     weston's X11 back end on an Xvfb server of its own, which gives the
#           compositor a keyboard and a pointer, so a seat and a clipboard
#           (the program still talks Wayland only). PAVELIN_TEST_SEAT_X names
#           that X server, for keys typed on the seat's keyboard (xdotool).
# Exits 77 (skipped) when weston, wl-clipboard, qt6-wayland or Xvfb is not
# installed.
set -eu
mode=$1
shift
skip() {
    echo "SKIP: $1 is not installed (Debian package $2)"
    exit 77
}
command -v weston >/dev/null || skip weston weston
command -v wl-paste >/dev/null || skip wl-paste wl-clipboard
command -v dbus-run-session >/dev/null || skip dbus-run-session dbus-daemon
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland plugin" qt6-wayland
if [ "$mode" = seat ]; then
    command -v Xvfb >/dev/null || skip Xvfb xvfb
    command -v xdotool >/dev/null || skip xdotool xdotool
fi

run=$(mktemp -d)
chmod 700 "$run"
xvfb=
weston=
stop() {
    # The compositor first: it still talks to the X server while it ends.
    if [ -n "$weston" ]; then
        kill "$weston" 2>/dev/null || true
        wait "$weston" 2>/dev/null || true
    fi
    if [ -n "$xvfb" ]; then
        kill "$xvfb" 2>/dev/null || true
        wait "$xvfb" 2>/dev/null || true
    fi
    rm -rf "$run"
}
trap stop EXIT
trap 'exit 1' INT TERM

export XDG_RUNTIME_DIR="$run"
socket=pavelin-test
if [ "$mode" = headless ]; then
    weston --backend=headless-backend.so --socket=$socket --idle-time=0 --no-config \
        --log="$run/weston.log" &
    weston=$!
    seat=no
    seat_x=
else
    # -displayfd: the server picks a free display number and writes it.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$run/display" 2>"$run/xvfb.log" &
    xvfb=$!
    tries=0
    until [ -s "$run/display" ]; do
        tries=$((tries + 1))
        [ $tries -lt 100 ] || { echo "Xvfb did not start" >&2; cat "$run/xvfb.log" >&2; exit 1; }
        sleep 0.1
    done
    seat_x=":$(cat "$run/display")"
    DISPLAY="$seat_x" weston --backend=x11-backend.so --socket=$socket \
        --width=1024 --height=768 --idle-time=0 --no-config --log="$run/weston.log" &
    weston=$!
    seat=yes
fi
tries=0
until [ -S "$run/$socket" ]; do
    tries=$((tries + 1))
    if [ $tries -ge 100 ] || ! kill -0 "$weston" 2>/dev/null; then
        echo "weston did not start" >&2
        cat "$run/weston.log" >&2
        exit 1
    fi
    sleep 0.1
done
# Under AddressSanitizer: no leak report here. Qt's Wayland plugin keeps its
# connection and clipboard objects to the end, and is unloaded before the
# leak check runs, so all it held reads as lost; our code's leaks are
# checked by the same code's tests on the offscreen platform.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:detect_leaks=0"
fi
# Headless weston has no seat, and Qt 6.4's Wayland text input then reads
# the missing seat's input device when a line edit draws its cursor
# (a crash); the compose input context stands in. With a seat, Qt's own.
im=
[ "$seat" = yes ] || im=QT_IM_MODULE=compose
status=0
env -u DISPLAY WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland PAVELIN_TEST_SEAT=$seat PAVELIN_TEST_SEAT_X="$seat_x" \
    ${im:+"$im"} dbus-run-session -- "$@" || status=$?
[ $status -eq 0 ] || { echo "weston's log:" >&2; tail -20 "$run/weston.log" >&2; }
exit $status
