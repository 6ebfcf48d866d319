#!/usr/bin/env bash
# Sets up what the build and the tests need, checks that every C++ file is
# laid out as .clang-format says, builds everything and runs every test
# twice: in build/, and in build-asan/ with the address, leak and
# undefined-behaviour sanitizers, where any fault that a program of the
# build makes fails the run. Usage: ./test.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev tmux \
  libx11-dev libxft-dev libxcursor-dev libfontconfig-dev pkg-config fonts-dejavu-core xvfb xdotool \
  libxfixes-dev openbox fluxbox python3-gi gir1.2-gtk-3.0 \
  libsystemd-dev dbus-daemon at-spi2-core python3-pyatspi \
  desktop-file-utils man-db groff-base pngcheck zlib1g-dev librsvg2-bin clang-format-14
jobs=$(nproc)

formatted=passed
scripts/check_format.sh || formatted=failed

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$jobs"
plain=passed
ctest --test-dir build --output-on-failure -j"$jobs" "$@" || plain=failed

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOSSIK_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
sanitized=passed
scripts/ctest_sanitized.sh build-asan -j"$jobs" "$@" || sanitized=failed

echo "layout: $formatted; tests: $plain; tests under the sanitizers: $sanitized"
[ $formatted = passed ] && [ $plain = passed ] && [ $sanitized = passed ]
