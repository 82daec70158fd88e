#!/usr/bin/env bash
# The program open on machine b while Syncthing renames machine a's newer
# data file over the one it has open: two real Syncthing instances
# (syncthing_pair.sh) carry the file, the test program (tst_syncthing_open)
# plays the user on b and pavelin-cli on a. Afterwards both machines hold
# a's records and the program's record once each, and no conflict copy.
#
# Usage: syncthing_open.sh PAVELIN_CLI TEST_PROGRAM [ARG...]. Exit 77
# (skipped, with the reason) only when Syncthing is not installed; every
# wait is bounded.
set -euo pipefail

cli="$1"
shift
# shellcheck source=syncthing_pair.sh
source "$(dirname "$0")/syncthing_pair.sh"
# Changes on a reach b by the watcher, as for a user; a rescan every few
# seconds stands in should the machine be out of inotify watches.
pair_start 330 5

# The file both start from, on a and then, carried, on b.
pv a init
printf 'Savings\t12-34\t9876\n' | pv a add Bank >/dev/null
scan
wait_for 90 "the data file to reach b" in_step

# b is the program's machine; its run ends before the deadline. The hard
# link keeps the file the program opens after Syncthing has replaced it,
# to show that nothing went into it (a backup tool's snapshot keeps a
# replaced file the same way).
mkdir -p "$tmp/runtime" "$tmp/kept"
chmod 700 "$tmp/runtime"
ln "${data[b]}/Pavelin.Dat" "$tmp/kept/Pavelin.Dat"
budget=$((deadline - SECONDS - 60))
((budget > 30)) || fail "no time left to run the program"
rc=0
XDG_DATA_HOME="$tmp/b/share" XDG_CONFIG_HOME="$tmp/b/config" XDG_STATE_HOME="$tmp/b/state" \
    XDG_RUNTIME_DIR="$tmp/runtime" PAVELIN_CLI="$cli" PAVELIN_SYNC_OTHER="${data[a]}/Pavelin.Dat" \
    PAVELIN_SYNC_KEPT="$tmp/kept/Pavelin.Dat" \
    timeout --kill-after=5 "$budget" "$@" || rc=$?
if [ "$rc" -ne 0 ]; then
    pair_dump
    fail "the test program ended with $rc"
fi

# The program's last change, carried back to a.
scan
wait_for 60 "the program's change to reach a" in_step
for side in a b; do
    ! compgen -G "${data[$side]}/*sync-conflict*" >/dev/null || fail "$side has a conflict copy"
    pv "$side" check >/dev/null || fail "check on $side: $(pv "$side" check)"
done
got="$(pv a list | cut -f3 | sort)"
expected="$(pv b list | cut -f3 | sort)"
[ "$got" = "$expected" ] || fail "a holds:
$got
b holds:
$expected"
echo "PASS: both machines hold the program's change and a's records once"
