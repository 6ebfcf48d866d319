#!/usr/bin/env bash
# How long Cancel takes during a text search with the workers reading ahead:
# the program runs in a terminal (tmux) on the seeded benchmark tree, the
# search starts, and while it is under way Escape is pressed; the time runs
# from the key to "Search aborted" on the screen. Warm (the tree in the page
# cache) the key comes 50 ms into the search; cold (where the page cache can
# be dropped) 500 ms into it, while the workers wait for the disk. The
# terminal driver waits 25 ms after an Escape for a key sequence to follow,
# which is part of the figure.
# Usage: bench/cancel.sh   (BENCH_TREE=dir, FOSSIK430=path, RUNS=10)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${RUNS:-10}

source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev tmux libx11-dev libxft-dev libfontconfig-dev \
  pkg-config fonts-dejavu-core
if [ -z "${FOSSIK430:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target fossik430 >/dev/null
  FOSSIK430=$repo/build/fossik430
fi
FOSSIK430=$(realpath "$FOSSIK430")
tree=${BENCH_TREE:-$repo/build/benchtree}
[ -f "$tree/.summary" ] || { echo "cancel.sh: no tree at $tree (bench/peers.sh makes it)" >&2; exit 1; }
tree=$(realpath "$tree")

work=$(mktemp -d)
socket=$work/tmux.socket
trap 'tmux -S "$socket" kill-server 2>/dev/null || true; rm -rf "$work"' EXIT
printf 'MAXIMIZE\n' >"$work/FOSSIK.PRO"

now() { date +%s%N; }
shows() { tmux -S "$socket" capture-pane -p -t cancel | grep -q "$1"; }
# Waits at most 60 s for the screen to show $1.
await() {
  local deadline=$(($(now) + 60000000000))
  until shows "$1"; do
    [ "$(now)" -lt "$deadline" ] || { echo "cancel.sh: no \"$1\" after 60 s" >&2; exit 1; }
  done
}

# One cancelled search per run; $1 says warm or cold, $2 how long into the
# search the key comes.
measure() {
  local how=$1 after=$2 times=() run start sorted
  for ((run = 0; run < runs; run++)); do
    [ "$how" = warm ] || { sync; echo 3 >/proc/sys/vm/drop_caches; }
    tmux -S "$socket" -f /dev/null new-session -d -s cancel -x 120 -y 40 -c "$work" \
      "exec env HOME='$work' DPATH='$work' OS2_DRIVES='C=$tree' TERM=xterm-256color PMDRIVER=tty '$FOSSIK430' 'C:\\*.*' needle42"
    await "Searching C:"
    sleep "$after"
    shows "Searching C:" || { echo "cancel.sh: the search ended before Cancel" >&2; exit 1; }
    start=$(now)
    tmux -S "$socket" send-keys -t cancel Escape
    await "Search aborted"
    times+=($((($(now) - start) / 1000000)))
    tmux -S "$socket" kill-server
  done
  sorted=($(printf '%s\n' "${times[@]}" | sort -n))
  echo "$how: Cancel during a text search, $runs runs, from Escape to \"Search aborted\" on the screen:" \
    "median ${sorted[$((runs / 2))]} ms, longest ${sorted[$((runs - 1))]} ms (runs: ${times[*]} ms)"
}

measure warm 0.05
if [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then
  measure cold 0.5
else
  echo "cold: not measured, the page cache cannot be dropped here"
fi
