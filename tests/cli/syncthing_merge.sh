#!/usr/bin/env bash
# One safe on two machines, carried by two real Syncthing instances on this
# machine (discovery, relays and NAT off, static addresses on 127.0.0.1):
# both change the data file while the link is cut, Syncthing keeps one file
# and renames the other to a conflict copy, and pavelin-cli merge --conflicts
# brings the copy back: afterwards both machines hold every record once and
# nothing is lost.
#
# Usage: syncthing_merge.sh PAVELIN_CLI. Exit 77 (skipped, with the reason)
# only when Syncthing is not installed; every wait is bounded.
set -euo pipefail

cli="$1"
# shellcheck source=syncthing_pair.sh
source "$(dirname "$0")/syncthing_pair.sh"
pair_start 240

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
    ls "${data[a]}" | grep -q 'sync-conflict' && ls "${data[b]}" | grep -q 'sync-conflict'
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
    ls "${data[$side]}" | grep -q 'sync-conflict' && fail "$side still has a conflict copy"
    ls "${data[$side]}/merged" | grep -q 'sync-conflict' ||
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
