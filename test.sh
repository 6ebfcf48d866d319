#!/usr/bin/env bash
# Sets up what the build and the tests need, builds everything and runs
# every test. Usage: ./test.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev tmux \
  libx11-dev libxft-dev libfontconfig-dev pkg-config fonts-dejavu-core xvfb xdotool
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
