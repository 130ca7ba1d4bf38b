#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (as root, no prompt). Quiet when all are there.
set -euo pipefail

packages=(
    cmake ninja-build ccache g++ pkg-config
    qtbase5-dev qtdeclarative5-dev qtmultimedia5-dev libqt5serialport5-dev qtquickcontrols2-5-dev
    qtbase5-private-dev
    libqt5sql5-sqlite qml-module-qtquick2 qml-module-qtquick-controls2 qml-module-qtquick-window2
    qml-module-qtqml-models2 qml-module-qtmultimedia
    qml-module-qtquick-controls qml-module-qtgraphicaleffects qml-module-qtwebengine qtwebengine5-dev openssl
    qttools5-dev-tools qttools5-dev
    libqt5multimedia5-plugins gstreamer1.0-plugins-base gstreamer1.0-plugins-good
    libbenchmark-dev
    libqrencode-dev zbar-tools fonts-dejavu-core
    fonts-roboto fonts-noto-core fonts-noto-cjk fonts-open-sans fonts-tlwg-garuda-ttf fonts-freefont-ttf fonts-khmeros
    fonts-dancingscript
    socat ppp sqlite3 libsqlite3-dev libpng-dev tar python3 python3-crcmod python3-serial python3-aiosmtpd iso-codes util-linux
    xvfb xauth x11vnc
    xdotool imagemagick tesseract-ocr librsvg2-bin
    clang-14 libclang-rt-14-dev lld
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    export DEBIAN_FRONTEND=noninteractive
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
