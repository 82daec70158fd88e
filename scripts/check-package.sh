#!/usr/bin/env bash
# Builds the Debian package from a configured build folder and checks it: its
# contents, dependencies computed from the binaries, lintian without errors,
# the AppStream data and the desktop entry. As root in CI, on a machine that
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
    ./usr/libexec/pavelin/pavelin-clip \
    ./usr/share/applications/pavelin.desktop \
    ./usr/share/icons/hicolor/16x16/apps/pavelin.png \
    ./usr/share/icons/hicolor/64x64/apps/pavelin.png \
    ./usr/share/icons/hicolor/256x256/apps/pavelin.png \
    ./usr/share/metainfo/org.pavelin.Pavelin.metainfo.xml \
    ./usr/share/man/man1/pavelin.1.gz \
    ./usr/share/man/man1/pavelin-cli.1.gz \
    ./usr/share/bash-completion/completions/pavelin-cli \
    ./usr/share/doc/pavelin/copyright \
    ./usr/share/doc/pavelin/changelog.gz \
    ./usr/share/pavelin/pics/zemko/logo/logo.png \
    ./usr/share/pavelin/pics/zemko/buttons/lock.png \
    ./usr/share/pavelin/pics/zemko/icons.18x14/icon_dollar.png; do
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
lintian --fail-on error "$deb" >"$build/lintian.txt" 2>&1 || lint=$?
grep -v 'running with root privileges' "$build/lintian.txt" || true
[ $lint -eq 0 ] || { echo "check-package: lintian found errors" >&2; status=1; }
appstreamcli validate --no-net packaging/org.pavelin.Pavelin.metainfo.xml || status=1
desktop-file-validate app/pavelin.desktop || status=1

if [ "${CI:-}" = true ] && [ "$(id -u)" -eq 0 ] && ! dpkg-query -W pavelin >/dev/null 2>&1; then
    echo "installing the package for a moment"
    export DEBIAN_FRONTEND=noninteractive
    apt-get install -y -qq --no-install-recommends "$deb" >/dev/null
    /usr/bin/pavelin --version && /usr/bin/pavelin-cli --help >/dev/null &&
        [ -f /usr/share/man/man1/pavelin.1.gz ] ||
        status=1
    apt-get remove -y -qq pavelin >/dev/null
    [ ! -e /usr/bin/pavelin ] || { echo "check-package: removing left /usr/bin/pavelin" >&2; status=1; }
fi
exit $status
