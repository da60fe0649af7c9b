#!/usr/bin/env bash
# Installs the Debian 12 packages that building and testing need, and only
# those that are missing. Runs apt-get as root, or through sudo.
set -euo pipefail

packages=(
  g++ cmake make pkg-config
  qt6-base-dev libgl-dev libqcustomplot-dev libjpeg62-turbo-dev libuemf-dev
  qt6-translations-l10n
  libgtest-dev libgmock-dev
)
if [ "${1:-}" = "--test" ]; then
  # Independent dBase peers, independent readers of the printed pages (poppler)
  # and the exported pictures (ImageMagick, libwmf, Inkscape), and clang's
  # libFuzzer for the short fuzz runs. libwmf draws text only with the URW
  # fonts, which it merely recommends.
  packages+=(python3 python3-dbfread python3-dbf poppler-utils imagemagick libwmf-bin fonts-urw-base35 inkscape clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "Please run as root or install sudo." >&2; exit 1; }
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
