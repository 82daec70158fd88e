#!/usr/bin/env bash
# One safe on two machines, carried by two real Syncthing instances on this
# machine (discovery, relays and NAT off, static addresses on 127.0.0.1):
# both change the data file while the link is cut, Syncthing keeps one file
# and renames the other to a conflict copy, and pavelin-cli merge --conflicts
# brings the copy back: afterwards both machines hold every record once and
# nothing is lost.
#
# Usage: syncthing_merge.sh PAVELIN_CLI. Exit 77 (skipped, with the reason)
# only when Syncthing is missing or cannot start; every wait is bounded.
set -euo pipefail

cli="$1"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v syncthing >/dev/null || skip "syncthing is not installed (Debian package syncthing)"
command -v curl >/dev/null || skip "curl is not installed"

tmp="$(mktemp -d)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap cleanup EXIT

# Nothing of the user's: Syncthing and pavelin-cli keep to the test's folder.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" XDG_CONFIG_HOME="$tmp/config"
export STNODEFAULTFOLDER=1 STNOUPGRADE=1 STNORESTART=1
mkdir -p "$HOME"

# A port nothing listens on.
free_port() {
    local p
    for _ in $(seq 1 200); do
        p=$((20000 + RANDOM % 40000))
        if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
            echo "$p"
            return
        fi
    done
    fail "no free port"
}

declare -A id gui api
for side in a b; do
    mkdir -p "$tmp/$side/data"
    out="$(timeout 60 syncthing generate --home="$tmp/$side/home" 2>&1)" ||
        skip "syncthing generate failed: $out"
    id[$side]="$(sed -n 's/.*Device ID: *\([A-Z0-9-]*\).*/\1/p' <<<"$out" | head -1)"
    [ -n "${id[$side]}" ] || skip "syncthing generate named no device: $out"
    gui[$side]="$(free_port)"
    api[$side]="pavelin-test-$side-$RANDOM$RANDOM"
done
listen_a="$(free_port)"
listen_b="$(free_port)"

write_config() { # side other listen other_listen
    local side="$1" other="$2"
    cat >"$tmp/$side/home/config.xml" <<EOF
<configuration version="36">
    <folder id="pavelin" label="Pavelin" path="$tmp/$side/data" type="sendreceive"
            rescanIntervalS="3600" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="${id[$side]}"></device>
        <device id="${id[$other]}"></device>
        <!-- Spelt out: a folder read without it keeps no conflict copies. -->
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="${id[$side]}" name="$side"><address>dynamic</address></device>
    <device id="${id[$other]}" name="$other"><address>tcp://127.0.0.1:$4</address></device>
    <gui enabled="true" tls="false">
        <address>127.0.0.1:${gui[$side]}</address>
        <apikey>${api[$side]}</apikey>
    </gui>
    <options>
        <listenAddress>tcp://127.0.0.1:$3</listenAddress>
        <globalAnnounceEnabled>false</globalAnnounceEnabled>
        <localAnnounceEnabled>false</localAnnounceEnabled>
        <relaysEnabled>false</relaysEnabled>
        <natEnabled>false</natEnabled>
        <urAccepted>-1</urAccepted>
        <autoUpgradeIntervalH>0</autoUpgradeIntervalH>
        <startBrowser>false</startBrowser>
        <crashReportingEnabled>false</crashReportingEnabled>
    </options>
</configuration>
EOF
}
write_config a b "$listen_a" "$listen_b"
write_config b a "$listen_b" "$listen_a"

rest() { # side method path [body]
    local side="$1" method="$2" path="$3"
    shift 3
    curl -sS --max-time 10 -X "$method" -H "X-API-Key: ${api[$side]}" \
        "$@" "http://127.0.0.1:${gui[$side]}$path"
}

for side in a b; do
    syncthing serve --home="$tmp/$side/home" --no-browser --no-restart --no-upgrade \
        >"$tmp/$side.log" 2>&1 &
    pids+=("$!")
done
for side in a b; do
    up=""
    for _ in $(seq 1 120); do
        if rest "$side" GET /rest/system/ping 2>/dev/null | grep -q pong; then
            up=1
            break
        fi
        sleep 0.5
    done
    [ -n "$up" ] || skip "syncthing did not start: $(tail -5 "$tmp/$side.log")"
done

# Waits until the command succeeds, at most `seconds`, and never past the
# whole test's deadline, which ends well before ctest's timeout so that the
# instances are always stopped here.
deadline=$((SECONDS + 240))
wait_for() { # seconds what command...
    local seconds="$1" what="$2"
    shift 2
    local end=$((SECONDS + seconds))
    ((end <= deadline)) || end=$deadline
    while ((SECONDS < end)); do
        if "$@"; then
            return 0
        fi
        sleep 0.5
    done
    for side in a b; do
        echo "--- $side:" >&2
        ls -la "$tmp/$side/data" >&2
        json "$side" GET "/rest/db/status?folder=pavelin" >&2 || true
        json "$side" GET "/rest/db/file?folder=pavelin&file=Pavelin.Dat" >&2 || true
        "$cli" --file "$tmp/$side/data/Pavelin.Dat" list >&2 || true
        echo >&2
        tail -20 "$tmp/$side.log" >&2
    done
    fail "timed out waiting for $what"
}
# The REST answers compacted to one line, for grep.
json() { rest "$@" | tr -d ' \n'; }
connected() {
    json a GET /rest/system/connections | grep -q "\"${id[b]}\":{[^}]*\"connected\":true"
}
apart() { ! connected; }
idle() { # side
    local s
    s="$(json "$1" GET "/rest/db/status?folder=pavelin")" || return 1
    grep -q '"state":"idle"' <<<"$s" && grep -q '"needTotalItems":0[,}]' <<<"$s"
}
both_idle() { idle a && idle b; }
# The version Syncthing has of the data file on `side`.
local_version() {
    json "$1" GET "/rest/db/file?folder=pavelin&file=Pavelin.Dat" |
        sed -n 's/.*"local":{[^}]*"version":\[\([^]]*\)\].*/\1/p'
}
# Each side has its own change in its index: only then does the other
# side's change meet it as a conflict. A change not yet scanned when the
# other's arrives is overwritten by Syncthing without a copy.
both_scanned() {
    local va vb
    va="$(local_version a)" && vb="$(local_version b)" &&
        [ -n "$va" ] && [ "$va" != "$base_version" ] && [ -n "$vb" ] && [ "$vb" != "$base_version" ]
}
# The same names and bytes on both sides, and both idle.
in_step() {
    idle a && idle b || return 1
    [ "$(cd "$tmp/a/data" && find . -type f ! -path './.st*' -exec sha256sum {} + | sort)" = \
      "$(cd "$tmp/b/data" && find . -type f ! -path './.st*' -exec sha256sum {} + | sort)" ]
}
scan() {
    rest a POST "/rest/db/scan?folder=pavelin" >/dev/null
    rest b POST "/rest/db/scan?folder=pavelin" >/dev/null
}
pause() { # true or false
    rest a PATCH "/rest/config/devices/${id[b]}" -d "{\"paused\": $1}" >/dev/null
    rest b PATCH "/rest/config/devices/${id[a]}" -d "{\"paused\": $1}" >/dev/null
}

wait_for 60 "the two instances to connect" connected

# Every run of the tool is bounded too. Backups would travel as files of
# their own; this test is about the data file.
pv() { # side args...
    local side="$1"
    shift
    timeout 60 "$cli" --no-backup --file "$tmp/$side/data/Pavelin.Dat" "$@"
}
# A record's title changed in place as a program that knows nothing of
# identities would: the same length, the raw record put back.
retitle() { # side key old new
    pv "$1" store get "$2" | perl -pe "s/\\Q$3\\E/$4/" | pv "$1" store put "$2"
}

# No password is set, so the texts stay plain and store put can retitle.
pv a init
printf 'My bank\tacct-1\tpin-1\n' | pv a add Bank >/dev/null
printf 'gmail\tme\tmail-pw\n' | pv a add Email >/dev/null
printf 'old login\tuser\tpw-old\n' | pv a add "Web Login" >/dev/null
scan
wait_for 90 "the new data file to reach b" in_step

base_version="$(local_version a)"
pause true
wait_for 30 "the link to be cut" apart
# Apart: a adds, retitles and deletes; b adds (under the same key) and
# retitles another record.
printf 'laptop new\tl-1\n' | pv a add Email >/dev/null
retitle a 1001 "My bank" "MY BANK"
pv a rm 1003
sleep 1.1 # b's change is the later one
printf 'desktop new\td-1\n' | pv b add Bank >/dev/null
retitle b 1002 gmail GMAIL
scan
wait_for 60 "both to scan their change" both_scanned

pause false
wait_for 60 "the two instances to reconnect" connected
conflict_copies() {
    ls "$tmp/a/data" | grep -q 'sync-conflict' && ls "$tmp/b/data" | grep -q 'sync-conflict'
}
scan
wait_for 90 "the conflict copy on both sides" conflict_copies
wait_for 90 "both sides in step" in_step

pv a check >"$tmp/check.out" && fail "check did not name the conflict copy"
grep -q 'sync-conflict' "$tmp/check.out" || fail "check named no conflict copy: $(cat "$tmp/check.out")"
pv a merge --conflicts
scan
wait_for 90 "the merged file on both sides" in_step

expected='MY BANK
GMAIL
laptop new
desktop new'
for side in a b; do
    ls "$tmp/$side/data" | grep -q 'sync-conflict' && fail "$side still has a conflict copy"
    ls "$tmp/$side/data/merged" | grep -q 'sync-conflict' ||
        fail "$side has no merged copy kept aside"
    got="$(pv "$side" list | cut -f3)"
    [ "$(sort <<<"$got")" = "$(sort <<<"$expected")" ] ||
        fail "$side holds:
$got
expected:
$expected"
    pv "$side" check >/dev/null || fail "check on $side: $(pv "$side" check)"
done
echo "PASS: both machines hold every record once"
