# shellcheck shell=bash
# Two real Syncthing instances on this machine, "a" and "b", each syncing one
# machine's data folder with the other (discovery, relays and NAT off, static
# addresses on 127.0.0.1), for the tests that carry a data file between them.
# Sourced, after setting `cli` to pavelin-cli:
#
#     cli="$1"
#     source "$(dirname "$0")/syncthing_pair.sh"
#     pair_start 240 [10]   # seconds every wait together may take, and
#                           # between full rescans (default 3600: only the
#                           # file system watcher and scan start them)
#
# ${data[a]} and ${data[b]} are the two synced folders, each the data folder
# XDG_DATA_HOME=$tmp/SIDE/share gives the program. Exits 77 (skipped, with the
# reason) only when Syncthing or curl is not installed; an instance that does
# not come up fails the test. Every wait is bounded, and the instances are
# stopped on every way out.

skip() {
    echo "SKIP: $*"
    exit 77
}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
command -v syncthing >/dev/null || skip "syncthing is not installed (Debian package syncthing)"
command -v curl >/dev/null || skip "curl is not installed (Debian package curl)"

tmp="$(mktemp -d)"
pids=()
pair_stop() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        timeout 10 tail --pid="$pid" -f /dev/null 2>/dev/null || kill -9 "$pid" 2>/dev/null || true
    done
    rm -rf "$tmp"
}
trap pair_stop EXIT

# Nothing of the user's: Syncthing and pavelin-cli keep to the test's folder.
export HOME="$tmp/home" XDG_DATA_HOME="$tmp/xdg" XDG_CONFIG_HOME="$tmp/config"
export STNODEFAULTFOLDER=1 STNOUPGRADE=1 STNORESTART=1
mkdir -p "$HOME"

declare -A id gui api data
for side in a b; do
    data[$side]="$tmp/$side/share/Pavelin"
done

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

pair_config() { # side other listen other_address
    local side="$1" other="$2"
    cat >"$tmp/$side/home/config.xml" <<EOF
<configuration version="36">
    <folder id="pavelin" label="Pavelin" path="${data[$side]}" type="sendreceive"
            rescanIntervalS="$rescan_s" fsWatcherEnabled="true" fsWatcherDelayS="1">
        <device id="${id[$side]}"></device>
        <device id="${id[$other]}"></device>
        <!-- Spelt out: a folder read without it keeps no conflict copies. -->
        <maxConflicts>10</maxConflicts>
    </folder>
    <device id="${id[$side]}" name="$side"><address>dynamic</address></device>
    <device id="${id[$other]}" name="$other"><address>$4</address></device>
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

rest() { # side method path [curl args...]
    local side="$1" method="$2" path="$3"
    shift 3
    curl -sS --max-time 10 -X "$method" -H "X-API-Key: ${api[$side]}" \
        "$@" "http://127.0.0.1:${gui[$side]}$path"
}
# The REST answers compacted to one line, for grep.
json() { rest "$@" | tr -d ' \n'; }

# What each side has and says, for a failure's message.
pair_dump() {
    for side in a b; do
        echo "--- $side:" >&2
        ls -la "${data[$side]}" >&2
        json "$side" GET "/rest/db/status?folder=pavelin" >&2 || true
        json "$side" GET "/rest/db/file?folder=pavelin&file=Pavelin.Dat" >&2 || true
        "$cli" --file "${data[$side]}/Pavelin.Dat" list >&2 || true
        echo >&2
        tail -20 "$tmp/$side.log" >&2
    done
}

# Waits until the command succeeds, at most `seconds`, and never past the
# whole test's deadline (pair_start), which ends well before ctest's timeout
# so that the instances are always stopped here.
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
    pair_dump
    fail "timed out waiting for $what"
}

connected() {
    json a GET /rest/system/connections | grep -q "\"${id[b]}\":{[^}]*\"connected\":true"
}
apart() { ! connected; }
idle() { # side
    local s
    s="$(json "$1" GET "/rest/db/status?folder=pavelin")" || return 1
    grep -q '"state":"idle"' <<<"$s" && grep -q '"needTotalItems":0[,}]' <<<"$s"
}
# The same names and bytes on both sides, and both idle.
in_step() {
    idle a && idle b || return 1
    [ "$(cd "${data[a]}" && find . -type f ! -path './.st*' -exec sha256sum {} + | sort)" = \
      "$(cd "${data[b]}" && find . -type f ! -path './.st*' -exec sha256sum {} + | sort)" ]
}
scan() {
    rest a POST "/rest/db/scan?folder=pavelin" >/dev/null
    rest b POST "/rest/db/scan?folder=pavelin" >/dev/null
}
pause() { # true or false
    rest a PATCH "/rest/config/devices/${id[b]}" -d "{\"paused\": $1}" >/dev/null
    rest b PATCH "/rest/config/devices/${id[a]}" -d "{\"paused\": $1}" >/dev/null
}

# Every run of the tool is bounded too. Backups would travel as files of
# their own; these tests are about the data file.
pv() { # side args...
    local side="$1"
    shift
    timeout 60 "$cli" --no-backup --file "${data[$side]}/Pavelin.Dat" "$@"
}

# Makes both instances, starts them and waits until they are connected.
pair_start() { # seconds [rescan_seconds]
    deadline=$((SECONDS + $1))
    rescan_s="${2:-3600}"
    local out up listen_a listen_b
    for side in a b; do
        # Private, as the program keeps a data folder.
        mkdir -p -m 700 "${data[$side]}"
        out="$(timeout 60 syncthing generate --home="$tmp/$side/home" 2>&1)" ||
            fail "syncthing generate failed: $out"
        id[$side]="$(sed -n 's/.*Device ID: *\([A-Z0-9-]*\).*/\1/p' <<<"$out" | head -1)"
        [ -n "${id[$side]}" ] || fail "syncthing generate named no device: $out"
        gui[$side]="$(free_port)"
        api[$side]="pavelin-test-$side-$RANDOM$RANDOM"
    done
    listen_a="$(free_port)"
    listen_b="$(free_port)"
    # Only b dials: two instances dialling each other at once may each drop
    # the other's connection, and then wait a minute to try again.
    pair_config a b "$listen_a" dynamic
    pair_config b a "$listen_b" "tcp://127.0.0.1:$listen_a"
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
        [ -n "$up" ] || fail "syncthing did not start: $(tail -5 "$tmp/$side.log")"
    done
    wait_for 60 "the two instances to connect" connected
}
