#!/usr/bin/env bash
# Sets up what the build needs, builds the program and runs it with the
# arguments given: ./run.sh [location [text...]]. With a display (DISPLAY)
# the dialog opens in a window, otherwise in the terminal.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev \
  libx11-dev libxft-dev libfontconfig-dev pkg-config fonts-dejavu-core
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target fossik430 >/dev/null
exec build/fossik430 "$@"
