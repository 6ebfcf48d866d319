#!/usr/bin/env bash
# Sets up what the build needs, builds the program and runs it with the
# arguments given: ./run.sh [location [text...]]. With a display (DISPLAY)
# the dialog opens in a window, otherwise in the terminal. FOSSIK_EDITION
# chooses the edition (430 unless set), one of those FOSSIK_EDITIONS in
# CMakeLists.txt builds.
set -euo pipefail
cd "$(dirname "$0")"
edition="${FOSSIK_EDITION:-430}"
# The list as CMakeLists.txt sets it, over one line or several.
read -r -a editions <<<"$(tr '\n' ' ' <CMakeLists.txt | grep -oE 'set\(FOSSIK_EDITIONS[^)]*\)' |
  sed -e 's/^set(FOSSIK_EDITIONS//' -e 's/)$//')"
known=false
for built in "${editions[@]}"; do [ "$built" = "$edition" ] && known=true; done
if ! $known; then
  echo "run.sh: there is no edition \"$edition\" (FOSSIK_EDITION); the editions are: ${editions[*]}" >&2
  exit 2
fi
source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev \
  libx11-dev libxft-dev libxcursor-dev libfontconfig-dev pkg-config fonts-dejavu-core
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target "fossik$edition" >/dev/null
exec "build/fossik$edition" "$@"
