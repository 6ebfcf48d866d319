#!/usr/bin/env bash
# What drawing costs during a search: the same name search over 100,000 files
# under the headless driver (no screen), the tty driver (a terminal inside
# tmux) and the X11 driver (a window on Xvfb), several runs each, with find on
# the same tree for scale; and how long the program takes from its start to
# its first painted dialog on the X11 and tty drivers.
# Usage: bench/drivers.sh [runs]   (FOSSIK430=path and X11_STATUS_WATCH=path
# use binaries built elsewhere)
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}

source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev tmux \
  libx11-dev libxft-dev libfontconfig-dev pkg-config fonts-dejavu-core xvfb
if [ -z "${FOSSIK430:-}" ] || [ -z "${X11_STATUS_WATCH:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target fossik430 x11_status_watch >/dev/null
  FOSSIK430=${FOSSIK430:-$PWD/build/fossik430}
  X11_STATUS_WATCH=${X11_STATUS_WATCH:-$PWD/build/bench/x11_status_watch}
fi

work=$(mktemp -d)
socket=$work/tmux.socket
xvfb=
cleanup() {
  tmux -S "$socket" kill-server 2>/dev/null || true
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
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

# The program in a terminal, timed until the screen shows what the check
# (the first argument) awaits; the rest are the program's arguments. The
# terminal is up before the clock starts; only the program is timed.
tty_timed() {
  local check=$1 args="" arg
  shift
  for arg in "$@"; do args+=" '$arg'"; done
  tmux -S "$socket" -f /dev/null new-session -d -s bench -x 100 -y 40 -c "$work/c" 'exec sleep 600'
  local start
  start=$(now)
  tmux -S "$socket" respawn-pane -k -t bench \
    "exec env HOME='$work/c' OS2_DRIVES='C=$work/c' TERM=xterm-256color PMDRIVER=tty '$FOSSIK430'$args"
  await "$check"
  since "$start"
  tmux -S "$socket" kill-server
}

tty_run() { tty_timed tty_done "$location"; }

# A private X server without a window manager, as the X11 tests use; it
# writes its display number once it takes connections.
start_xvfb() {
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  xvfb=$!
  local deadline=$(($(now) + 60000000000))
  until grep -q '^[0-9]' "$work/display" 2>/dev/null; do
    [ "$(now)" -lt "$deadline" ] || { echo "Xvfb did not start" >&2; exit 1; }
    sleep 0.05
  done
  display=:$(head -n1 "$work/display")
}

x11_program() {
  cd "$work/c" && exec env HOME="$work/c" OS2_DRIVES="C=$work/c" PMDRIVER=x11 DISPLAY="$display" \
    "$FOSSIK430" "$location" >/dev/null 2>&1
}

# The status line's picture once the search has ended, taken once: the
# line shows a text as wide as the one awaited, and then stays as it is.
x11_calibrate() {
  x11_program &
  local program=$!
  "$X11_STATUS_WATCH" calibrate "$display" "$program" "$work/status.pixels" \
    "Search Complete... $expected file(s) found." || { echo "no \"Search Complete\" on the X display" >&2; exit 1; }
  kill "$program"
  wait "$program" 2>/dev/null || true
}

# Time from start until the status line shows that picture.
x11_run() {
  local start
  start=$(now)
  x11_program &
  local program=$!
  "$X11_STATUS_WATCH" await "$display" "$program" "$work/status.pixels" ||
    { echo "the X11 run never showed \"Search Complete\"" >&2; exit 1; }
  since "$start"
  kill "$program"
  wait "$program" 2>/dev/null || true
}

# From the start to the first painted dialog: on X11 the watch starts the
# program once it is ready itself and sees the list box painted; in the
# terminal the dialog's last label shows.
x11_start_run() {
  cd "$work/c" && env HOME="$work/c" OS2_DRIVES="C=$work/c" PMDRIVER=x11 DISPLAY="$display" \
    "$X11_STATUS_WATCH" start "$display" "$FOSSIK430" 2>/dev/null
}

tty_start_run() { tty_timed tty_dialog_shown; }

tty_dialog_shown() {
  local screen
  screen=$(tmux -S "$socket" capture-pane -p -t bench) || { echo "the program ended early" >&2; exit 1; }
  grep -q "Files Found" <<<"$screen"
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
start_xvfb
x11_calibrate
headless=() tty=() x11=() finds=()
for run in $(seq "$runs"); do
  headless+=("$(headless_run)")
  tty+=("$(tty_run)")
  x11+=("$(x11_run)")
  finds+=("$(find_run)")
  echo "run $run: headless ${headless[-1]} ms, tty ${tty[-1]} ms, x11 ${x11[-1]} ms, find ${finds[-1]} ms"
done

h=$(printf '%s\n' "${headless[@]}" | median)
t=$(printf '%s\n' "${tty[@]}" | median)
x=$(printf '%s\n' "${x11[@]}" | median)
f=$(printf '%s\n' "${finds[@]}" | median)
echo "median of $runs runs, name search '$location' over 100,000 files ($expected found):"
echo "  headless $h ms, tty $t ms, x11 $x ms, find $f ms"
awk -v h="$h" -v t="$t" -v x="$x" -v f="$f" \
  'BEGIN { printf "  tty/headless %.2f, x11/headless %.2f, headless/find %.1f\n", t / h, x / h, h / f }'

x11_starts=() tty_starts=()
for run in $(seq "$runs"); do
  x11_starts+=("$(x11_start_run)")
  tty_starts+=("$(tty_start_run)")
  echo "start $run: x11 ${x11_starts[-1]} ms, tty ${tty_starts[-1]} ms"
done
echo "median of $runs starts, from the start to the first painted dialog:"
echo "  x11 $(printf '%s\n' "${x11_starts[@]}" | median) ms, tty $(printf '%s\n' "${tty_starts[@]}" | median) ms"
