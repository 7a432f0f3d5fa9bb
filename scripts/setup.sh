#!/usr/bin/env bash
# Installs every Debian package the build and the tests need (only those
# missing), then configures and builds the program and its tests (the benches
# only with -DZEL_BUILD_BENCH=ON: see the README).
set -euo pipefail
cd "$(dirname "$0")/.."

# ledger: the peer whose balances the books road test compares with ours;
# openssl: the certificate of the test portal served over https (and the
# TLS library Qt loads at run time); openbox: the window manager of the
# tests where a window's place or focus matters, and libxcb1-dev what they
# ask the X server with.
PKGS=(cmake g++ ninja-build ccache pkg-config qtbase5-dev qtscript5-dev
      libqt5xmlpatterns5-dev qttools5-dev qttools5-dev-tools libqt5svg5-dev
      libhpdf-dev libdfp-dev zlib1g-dev xvfb fonts-liberation2 libxml2-utils
      zip libreoffice-calc-nogui poppler-utils poppler-data w3c-sgml-lib
      xdotool imagemagick x11-utils fonts-dejavu-core ledger openssl
      desktop-file-utils shared-mime-info python3 openbox libxcb1-dev)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

BUILD_DIR=${BUILD_DIR:-build}
# ZEL_WERROR=ON in the environment (CI: .ci/run) makes a warning of
# the project's own code an error; when unset the build folder keeps its choice.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${ZEL_WERROR:+-DZEL_WERROR=$ZEL_WERROR}
cmake --build "$BUILD_DIR" -j "$(nproc)"
