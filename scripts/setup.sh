#!/usr/bin/env bash
# Installs the Debian 12 packages the tree needs. Idempotent: quiet and quick
# when everything is already there.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config git
  clang libclang-rt-14-dev lld
  qtbase5-dev qtbase5-dev-tools qttools5-dev-tools libqt5svg5-dev
  libprotobuf-dev protobuf-compiler
  libcurl4-openssl-dev libssl-dev openssl
  libsqlite3-dev sqlite3
  libxml2-dev liblog4cxx-dev libcsv-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libcpp-httplib-dev
  # Real H.264 video: encoded by the test site, decoded and written by the stand-ins.
  libavcodec-dev libavformat-dev libswscale-dev libavutil-dev libx264-dev
  locales
  libpam0g-dev
  # The run command's virtual display when there is no screen.
  xvfb xauth
  # The skin: its icon theme (rendered at build time through Qt's SVG
  # module) and its font.
  breeze-icon-theme fonts-noto-core
  # The alarm sound (Qt Multimedia) and spoken alarms (Qt Speech with the
  # flite engine, which needs no speech daemon).
  qtmultimedia5-dev libqt5texttospeech5-dev qtspeech5-flite-plugin
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f '${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# A comma-decimal locale, for the tests that numbers to and from peers are
# read and written in the C locale whatever the user's locale is.
make_comma_locale() {
if ! locale -a 2>/dev/null | grep -qix 'de_DE.utf8' && command -v localedef >/dev/null; then
  LOCALEDEF="localedef"
  [ "$(id -u)" -ne 0 ] && LOCALEDEF="sudo localedef"
  $LOCALEDEF -i de_DE -f UTF-8 de_DE.UTF-8 2>/dev/null || echo "setup: could not make the de_DE.UTF-8 locale"
fi
}

if [ ${#missing[@]} -eq 0 ]; then make_comma_locale; exit 0; fi

SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
make_comma_locale
