#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks it: its
# contents, dependencies computed from the binaries, lintian without a single
# tag at its most thorough (-EvIL +pedantic), the AppStream data and the
# desktop entry, and both manual pages dated alike. As root in CI, on a machine that
# has no Pavelin installed, it also installs the package, runs both programs
# and removes it again.
#   scripts/check-package.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
build="$(realpath "${1:?usage: $0 BUILD_DIR}")"

rm -f "$build"/pavelin_*.deb
(cd "$build" && cpack -G DEB >/dev/null 2>&1)
debs=("$build"/pavelin_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "check-package: no package made" >&2; exit 1; }
deb="${debs[0]}"
echo "package: $(basename "$deb")"

status=0
contents="$(dpkg-deb -c "$deb" | awk '{print $NF}')"
for f in \
    ./usr/bin/pavelin \
    ./usr/bin/pavelin-cli \
    ./usr/libexec/pavelin/pavelin-cli \
    ./usr/libexec/pavelin/pavelin-clip \
    ./usr/share/applications/org.pavelin.Pavelin.desktop \
    ./usr/share/icons/hicolor/16x16/apps/pavelin.png \
    ./usr/share/icons/hicolor/64x64/apps/pavelin.png \
    ./usr/share/icons/hicolor/256x256/apps/pavelin.png \
    ./usr/share/icons/hicolor/scalable/apps/pavelin.svg \
    ./usr/share/metainfo/org.pavelin.Pavelin.metainfo.xml \
    ./usr/share/man/man1/pavelin.1.gz \
    ./usr/share/man/man1/pavelin-cli.1.gz \
    ./usr/share/bash-completion/completions/pavelin-cli \
    ./usr/share/doc/pavelin/copyright \
    ./usr/share/doc/pavelin/changelog.gz \
    ./usr/share/pavelin/pics/zemko/logo/logo.png \
    ./usr/share/pavelin/pics/zemko/buttons/lock.png \
    ./usr/share/pavelin/pics/zemko/icons.18x14/icon_dollar.png \
    ./usr/share/pavelin/translations/pavelin_de.qm \
    ./usr/share/pavelin/translations/pavelin_fr.qm \
    ./usr/share/pavelin/translations/pavelin_es.qm; do
    if ! grep -qxF "$f" <<<"$contents"; then
        echo "check-package: $f is missing from the package" >&2
        status=1
    fi
done
if grep -v '^\./usr/' <<<"$contents" | grep -qv '^\./$'; then
    echo "check-package: files outside /usr:" >&2
    grep -v '^\./usr/' <<<"$contents" | grep -v '^\./$' >&2
    status=1
fi
depends="$(dpkg-deb -f "$deb" Depends)"
echo "depends: $depends"
for lib in libc6 libqt6core6 libqt6widgets6 libqt6network6; do
    grep -q "$lib" <<<"$depends" || { echo "check-package: no dependency on $lib" >&2; status=1; }
done

echo "lintian:"
lint=0
lintian -EvIL +pedantic --fail-on error,warning,info,pedantic "$deb" >"$build/lintian.txt" 2>&1 || lint=$?
grep -v 'running with root privileges' "$build/lintian.txt" | grep -v '^N:' || true
# Every tag fails, the informational and pedantic ones too.
if [ $lint -ne 0 ] || grep -q '^[EWIPX]:' "$build/lintian.txt"; then
    echo "check-package: lintian has tags to fix" >&2
    status=1
fi
# The one pedantic note left is the upper case in the id, which the desktop
# entry's reverse-DNS name must repeat.
appstream="$(appstreamcli validate --no-net --pedantic packaging/org.pavelin.Pavelin.metainfo.xml 2>&1)" ||
    status=1
echo "$appstream"
if grep -E '^[EWI]:|^P:' <<<"$appstream" | grep -qv 'cid-contains-uppercase-letter'; then
    echo "check-package: the AppStream data has notes to fix" >&2
    status=1
fi
desktop-file-validate packaging/org.pavelin.Pavelin.desktop || status=1

dates=()
for page in pavelin pavelin-cli; do
    th="$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "./usr/share/man/man1/$page.1.gz" | gzip -dc | head -1)"
    date="$(sed -n 's/^\.TH [^ ]* 1 "\([^"]*\)".*/\1/p' <<<"$th")"
    [ -n "$date" ] || { echo "check-package: $page(1) has no date: $th" >&2; status=1; }
    dates+=("$date")
done
[ "${dates[0]}" = "${dates[1]}" ] || { echo "check-package: the manuals differ in date: ${dates[*]}" >&2; status=1; }

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W pavelin >/dev/null 2>&1; then
    echo "installing the package for a moment"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
    # The tool fails on the missing file on purpose: its message is read,
    # not its status (the pipeline's would be, under pipefail).
    german="$(LANGUAGE=de /usr/bin/pavelin-cli --file /nonexistent list 2>&1 || true)"
    /usr/bin/pavelin --version && /usr/bin/pavelin-cli --help >/dev/null &&
        [[ "$german" == *"keine solche Datei"* ]] &&
        [ -f /usr/share/man/man1/pavelin.1.gz ] ||
        status=1
    apt-get remove -y -qq pavelin >/dev/null
    [ ! -e /usr/bin/pavelin ] || { echo "check-package: removing left /usr/bin/pavelin" >&2; status=1; }
fi
exit $status
