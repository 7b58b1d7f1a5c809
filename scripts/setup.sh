#!/usr/bin/env bash
# Installs the Debian packages kumiai needs to build, test and run. Safe to
# run again: it only installs what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache mold pkg-config
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-translations-l10n libgl-dev
  libxlsxwriter-dev libsodium-dev libsqlite3-dev
  fonts-ipaexfont-gothic fonts-ipaexfont-mincho
  xvfb xauth poppler-utils unzip sqlite3 clang libclang-rt-dev
  dpkg-dev librsvg2-bin
  ledger
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
