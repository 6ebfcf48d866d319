#!/usr/bin/env bash
# Sets up what the build needs, builds the program and runs it with the
# arguments given: ./run.sh [location [text...]]
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target fossik430 >/dev/null
exec build/shell/fossik430 "$@"
