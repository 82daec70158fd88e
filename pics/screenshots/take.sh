#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a window manager
# (Xvfb and openbox, scripts/with-wm.sh), on a scratch data file with a few
# made-up records (locked, password set): the window at its first size
# (240 x 320), a record opened from the list, the search box in use, the
# password generator and the window made 1000 x 800 with a record open.
#
#     pics/screenshots/take.sh [build-dir] [shot...]
#
# Shots are named as pv_shoot names them (main record search generator
# large); without one, all. SHOT_LANGUAGE=de (a language of translations/)
# takes them in that language, into pics/screenshots/de/. Needs xvfb and
# openbox, and a build with pv_shoot and pavelin-cli.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
shift || true
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

data="$work/xdg/Pavelin/Pavelin.Dat"
mkdir -p "$(dirname "$data")" "$work/config"
chmod 700 "$(dirname "$data")"
cli() { QPEDIR="$build/qpe-root" "$build/cli/pavelin-cli" --file "$data" "$@"; }
add() { printf '%s\n' "$2" | cli add "$1" >/dev/null; }

# Nothing here is anyone's: example.org names and texts that say they are made up.
T=$'\t'
cli init
add "Bank" "Savings${T}00-0000-00${T}0000${T}${T}${T}${T}"
add "Credit Card" "Visa${T}0000 0000 0000${T}01/99${T}000${T}${T}${T}"
add "Email" "Work mail${T}jane.doe${T}made-up${T}pop.example.org${T}smtp.example.org${T}${T}Reply within a day"
add "Web Login" "Library${T}lib.example.org${T}jane${T}not-real${T}${T}${T}"
add "Computer Login" "Laptop${T}jane${T}example${T}${T}${T}${T}"
add "Software" "Editor${T}2.1${T}XXXX-0000-XXXX${T}Jane Doe${T}${T}${T}"
add "Combination lock" "Bike lock${T}0000${T}${T}${T}${T}${T}"
add "Frequent Flyer" "Sky Club${T}Jane Doe${T}XX 0000${T}${T}${T}${T}"
add "Email" "Newsletter mail${T}jane${T}made-up${T}imap.example.org${T}${T}${T}"
printf '\ndemo-pass\ndemo-pass\n' | cli --password-stdin passwd

# No bus: a screen saver of the machine must not lock the data mid-shot.
out="$here"
language=C
if [ -n "${SHOT_LANGUAGE:-}" ]; then
    out="$here/$SHOT_LANGUAGE"
    language="$SHOT_LANGUAGE"
    mkdir -p "$out"
fi
WITH_WM_SCREEN=1280x1024x24 LANGUAGE="$language" LC_ALL=C.UTF-8 \
    XDG_DATA_HOME="$work/xdg" XDG_CONFIG_HOME="$work/config" QPEDIR="$build/qpe-root" \
    DBUS_SESSION_BUS_ADDRESS="unix:path=$work/no-bus" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$work/no-bus" \
    "$here/../../scripts/with-wm.sh" env QT_QPA_PLATFORM=xcb \
    "$build/pics/screenshots/pv_shoot" "$out" "$@"
