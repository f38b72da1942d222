#!/usr/bin/env bash
# Installs, from Debian 12's packages, everything Orvane needs to build, test and run.
# Quick when all is already present: it asks apt only for what is missing.
#
# `scripts/setup.sh readers` also installs the office suite that scripts/check-readers.sh opens
# the exported documents with (RTF and HTML); the tests do not need it.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  # The test command checks the code's format.
  clang-format
  googletest libgtest-dev libgmock-dev
  qt6-base-dev qt6-svg-dev libqt6sql6-sqlite libqt6sql6-psql libsqlite3-dev
  # The sample database of examples/ is made by a Python script (standard library only).
  python3
  libjpeg-dev libffi-dev fonts-liberation2 fonts-dejavu-core fontconfig
  # Chinese, Japanese and Korean glyphs, which the Liberation faces lack (resources/fonts.conf).
  fonts-wqy-microhei
  # The printing tests run a private CUPS scheduler with a queue that prints to a file.
  # The queue's one filter, gziptoany, comes with cups (in its dependency cups-core-drivers).
  cups cups-daemon cups-client cups-filters libcups2-dev
  # The export tests read PDF files back with pdfinfo, pdftotext and pdffonts.
  poppler-utils
  # The benchmarks (bench/run.sh) time whole commands with hyperfine and sqlite3 beside them.
  hyperfine sqlite3
  # The barcode object's 2D codes (QR Code, Data Matrix, PDF417) are made by libzint; the
  # barcode tests read what is drawn back with zbarimg and ZXingReader.
  libzint-dev zbar-tools zxing-cpp-tools
  # A PDF file embedded in a report shows its first page, rendered by poppler.
  libpoppler-cpp-dev
  # The chart object draws its line, area, point, bar and pie charts through Qt Charts, whose
  # CMake package needs the Qt OpenGL modules' development files (not among its dependencies).
  qt6-charts-dev libqt6opengl6-dev
  libc-bin locales
)
if [ "${1:-}" = readers ]; then
  packages+=(libreoffice-writer-nogui)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

# Another apt run may hold the lock (unattended upgrades on a fresh machine): wait, don't fail.
apt_opts=(-o DPkg::Lock::Timeout=600 -y -q)
export DEBIAN_FRONTEND=noninteractive
echo "Installing: ${missing[*]}" >&2
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" update
"${sudo_cmd[@]}" apt-get "${apt_opts[@]}" install --no-install-recommends "${missing[@]}"
