#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Cylindra need.
# Only missing packages are installed; apt-get runs as root or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev qt6-qpa-plugins qt6-wayland libxcb1-dev
  wamerican-huge scowl
  fonts-liberation
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-dev lld
  xvfb xauth xdotool x11-utils libx11-dev xclip
  hyperfine time desktop-file-utils libxml2-utils dpkg-dev file
  openbox fluxbox icewm xfwm4 xfconf metacity marco mate-settings-daemon-common twm xfonts-base
  weston
  lintian devscripts appstream librsvg2-bin man-db groff-base
  python3-pyatspi gir1.2-atspi-2.0 at-spi2-core dbus-daemon
  orca speech-dispatcher speech-dispatcher-audio-plugins procps passwd util-linux bsdutils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  SUDO=()
elif command -v sudo >/dev/null 2>&1; then
  SUDO=(sudo)
else
  echo "install-deps: missing packages (${missing[*]}) and neither root nor sudo is available" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
"${SUDO[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
