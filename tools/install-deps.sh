#!/usr/bin/env bash
# Installs the Debian packages the build and tests need, only when something is missing.
set -euo pipefail
pkgs=(cmake g++ binutils pkg-config libgtest-dev libgmock-dev libbenchmark-dev libcairo2-dev libpango1.0-dev
      libsdl2-dev fonts-dejavu-core zlib1g-dev nlohmann-json3-dev libxml2-dev libxslt1-dev libgsf-1-dev
      xvfb xauth xdotool x11-utils openbox ccache python3-xlwt python3-cairo clang)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
