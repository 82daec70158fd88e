#!/usr/bin/env bash
# Installs the Debian packages the build needs when run as root; otherwise
# prints the exact install line and fails, so nothing half-builds.
set -euo pipefail

packages=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools qt6-l10n-tools qt6-svg-dev libqt6network6 libgl-dev
    libsodium-dev libzxcvbn-dev fonts-dejavu-core fonts-dejavu-extra qt6-base-private-dev libwayland-dev
    qt6-wayland diceware "$@")

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

line="apt-get install -y --no-install-recommends ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    $line
else
    echo "Missing Debian packages. Install them as root with:" >&2
    echo "  $line" >&2
    exit 1
fi
