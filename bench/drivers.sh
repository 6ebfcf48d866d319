#!/usr/bin/env bash
# What drawing costs during a search: the same name search over 100,000 files
# under the headless driver (no screen) and under the tty driver (a terminal
# inside tmux), several runs each, with find on the same tree for scale.
# Usage: bench/drivers.sh [runs]   (FOSSIK430=path uses a binary built elsewhere)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev tmux
if [ -z "${FOSSIK430:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target fossik430 >/dev/null
  FOSSIK430=$PWD/build/shell/fossik430
fi

work=$(mktemp -d)
socket=$work/tmux.socket
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# 1,000 directories of 100 empty files; one file in five is a .dat, so the
# walk reads every name and the list gets 20,000 lines, below its limit of
# 32,767.
mkdir -p "$work/c/bench"
(cd "$work/c/bench" && mkdir d{000..999} && printf '%s\n' d{000..999}/f{00..19}.dat d{000..999}/f{20..99}.txt | xargs touch)
printf '\n\nMAXIMIZE\n' >"$work/c/FOSSIK.PRO"
location='C:\bench\*.dat'
expected=20000

now() { date +%s%N; }
# Milliseconds from $1 (nanoseconds) to now.
since() { echo $((($(now) - $1) / 1000000)); }

# Waits until the command succeeds; a run that never completes stops the
# benchmark rather than hang it.
await() {
  local deadline=$(($(now) + 120000000000))
  until "$@"; do
    [ "$(now)" -lt "$deadline" ] || { echo "no \"Search Complete\" after 120 s" >&2; exit 1; }
  done
}

headless_done() { grep -q "\"Search Complete... $expected file(s) found." "$work/headless.out"; }
# A program that ended before its search completed stops the benchmark.
tty_done() {
  local screen
  screen=$(tmux -S "$socket" capture-pane -p -t bench) || { echo "the program ended early" >&2; exit 1; }
  grep -q "Search Complete... $expected file(s) found." <<<"$screen"
}

# Time from start until the finished search's status line can be seen: on
# the headless driver the dump the script asks for once the program is idle,
# in the terminal the status line on the screen.
headless_run() {
  printf 'dump\n' >"$work/headless.script"
  : >"$work/headless.out"
  local start
  start=$(now)
  (cd "$work/c" && exec env HOME="$work/c" OS2_DRIVES="C=$work/c" PMDRIVER=headless \
    PMSCRIPT="$work/headless.script" "$FOSSIK430" "$location" >"$work/headless.out") &
  local program=$!
  await headless_done
  since "$start"
  wait "$program"
}

tty_run() {
  # The terminal is up before the clock starts; only the program is timed.
  tmux -S "$socket" -f /dev/null new-session -d -s bench -x 100 -y 40 -c "$work/c" 'exec sleep 600'
  local start
  start=$(now)
  tmux -S "$socket" respawn-pane -k -t bench \
    "exec env HOME='$work/c' OS2_DRIVES='C=$work/c' TERM=xterm-256color PMDRIVER=tty '$FOSSIK430' '$location'"
  await tty_done
  since "$start"
  tmux -S "$socket" kill-server
}

find_run() {
  local start count
  start=$(now)
  count=$(find "$work/c/bench" -name '*.dat' | wc -l)
  [ "$count" -eq "$expected" ] || { echo "find found $count files" >&2; exit 1; }
  since "$start"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

find_run >/dev/null # the tree's names are in the cache for every run
headless=() tty=() finds=()
for run in $(seq "$runs"); do
  headless+=("$(headless_run)")
  tty+=("$(tty_run)")
  finds+=("$(find_run)")
  echo "run $run: headless ${headless[-1]} ms, tty ${tty[-1]} ms, find ${finds[-1]} ms"
done

h=$(printf '%s\n' "${headless[@]}" | median)
t=$(printf '%s\n' "${tty[@]}" | median)
f=$(printf '%s\n' "${finds[@]}" | median)
echo "median of $runs runs, name search '$location' over 100,000 files ($expected found):"
echo "  headless $h ms, tty $t ms, find $f ms"
awk -v h="$h" -v t="$t" -v f="$f" 'BEGIN { printf "  tty/headless %.2f, headless/find %.1f\n", t / h, h / f }'
