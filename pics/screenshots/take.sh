#!/usr/bin/env bash
# Takes the README's screenshots from the real program under a virtual X
# server: the main window with a few records (locked, password set) and the
# record dialog of the "Work mail" record.
#
#     pics/screenshots/take.sh [build-dir]
#
# Needs xvfb, xdotool and netpbm (apt-get install xvfb xdotool netpbm). The
# screen is read from Xvfb's frame buffer file: xwd -root shows every window
# but the first one black on Xvfb. The tap position fits the program's own font.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../../build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

data="$work/xdg/Pavelin/Pavelin.Dat"
mkdir -p "$work/fb" "$(dirname "$data")"
chmod 700 "$(dirname "$data")"
cli() { QPEDIR="$build/qpe-root" "$build/cli/pavelin-cli" --file "$data" "$@"; }
add() { printf '%s\n' "$2" | cli add "$1" >/dev/null; }

T=$'\t'
cli init
add "Bank" "Savings${T}12-3456-78${T}4711${T}${T}${T}${T}"
add "Credit Card" "Visa${T}4000 1234 5678${T}09/27${T}123${T}${T}${T}"
add "Email" "Work mail${T}anna.k${T}S3cure!${T}pop.example.org${T}smtp.example.org${T}${T}Reply within a day"
add "Web Login" "Library${T}lib.example.org${T}anna${T}reading42${T}${T}${T}"
add "Computer Login" "Laptop${T}anna${T}hunter22${T}${T}${T}${T}"
add "Software" "Editor${T}2.1${T}AB-1234-CD${T}Anna K.${T}${T}${T}"
add "Combination lock" "Bike lock${T}0815${T}${T}${T}${T}${T}"
add "Frequent Flyer" "Sky Club${T}Anna K.${T}SK 4471${T}${T}${T}${T}"
printf 'demo-pass\ndemo-pass\n' | cli --password-stdin passwd

cat > "$work/session.sh" <<SESSION
#!/usr/bin/env bash
set -euo pipefail
grab() { xwdtopnm "$work/fb/Xvfb_screen0" 2>/dev/null | pnmcut 0 0 240 320 | pnmtopng > "\$1"; }
XDG_DATA_HOME="$work/xdg" "$build/app/pavelin" &
pid=\$!
sleep 3
grab "$here/main.png"
xdotool mousemove 60 204 click 1
sleep 2
grab "$here/record.png"
kill \$pid
SESSION
chmod +x "$work/session.sh"
xvfb-run -a -s "-screen 0 320x400x24 -fbdir $work/fb -nocursor" "$work/session.sh"
echo "Wrote $here/main.png and $here/record.png"
