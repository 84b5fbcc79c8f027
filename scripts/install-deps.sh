#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev qt6-base-dev-tools libgl-dev qt6-svg-dev
    libqt6opengl6-dev libeigen3-dev libflint-arb-dev locales git
    # the manual pages, and the checks of the format, the installed tree and the package
    help2man clang-format desktop-file-utils appstream libxml2-utils dpkg-dev file
    # the design summary's PDF read back as text
    poppler-utils)
[ "${TREMOLA_FUZZ_DEPS:-0}" = 1 ] && packages+=(clang libclang-rt-14-dev)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

# The tests also run under a comma-decimal locale.
german_locale() {
    locale -a 2>/dev/null | grep -qiE '^de_DE\.utf-?8$' && return 0
    command -v locale-gen >/dev/null || return 0
    $sudo sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen || echo 'de_DE.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    $sudo locale-gen
}

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
    german_locale
    exit 0
fi

echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
german_locale
