#!/usr/bin/env bash
# FOSSIK's name search and text search against find, fd, grep and ripgrep on
# the seeded benchmark tree (100,000 files, 2.6 GB), and the text search
# against a program that only reads the files. Every command is timed whole,
# from its start to its exit, warm (tree in the page cache) and, where the
# page cache can be dropped, once cold. Ends with a table.
# Usage: bench/peers.sh
#   BENCH_TREE=dir   the tree (default build/benchtree, made when missing)
#   FOSSIK430=path READ_FLOOR=path   binaries built elsewhere
#   RUNS=5 WARMUP=2  timed and warm-up runs per command
#   COLD=0           no cold runs, even where the cache can be dropped
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
runs=${RUNS:-5}
warmup=${WARMUP:-2}
mktree=${MKTREE:-$repo/../shared/bench/mktree.sh}

die() { echo "peers.sh: $*" >&2; exit 1; }

source scripts/setup.sh
install_missing cmake make g++ libgtest-dev libncurses-dev libx11-dev libxft-dev \
  libfontconfig-dev pkg-config fonts-dejavu-core hyperfine ripgrep fd-find findutils grep time
command -v python3 >/dev/null || install_missing python3

if [ -z "${FOSSIK430:-}" ] || [ -z "${READ_FLOOR:-}" ]; then
  cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build -j"$(nproc)" --target fossik430 read_floor >/dev/null
  FOSSIK430=${FOSSIK430:-$repo/build/fossik430}
  READ_FLOOR=${READ_FLOOR:-$repo/build/bench/read_floor}
fi
FOSSIK430=$(realpath "$FOSSIK430")
READ_FLOOR=$(realpath "$READ_FLOOR")

# The tree is made once and kept: it takes minutes and is the same every time.
tree=${BENCH_TREE:-$repo/build/benchtree}
if [ ! -f "$tree/.summary" ]; then
  [ -f "$mktree" ] || die "no tree at $tree, and no mktree.sh at $mktree to make one (MKTREE=path)"
  echo "making the tree in $tree (minutes)"
  bash "$mktree" "$tree" >/dev/null
fi
head -n1 "$tree/.summary" | grep -q '^# mktree.sh tree summary' || die "$tree/.summary is not a tree summary"
tree=$(realpath "$tree")
case "$tree" in *';'* | *'='*) die "the tree's path cannot stand in OS2_DRIVES: $tree" ;; esac

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The program's surroundings: drive C: is the tree; the profile lies on no
# drive and is found through DPATH; MAXIMIZE keeps the notice box away; the
# script's one dump waits for the search to end, and then the program ends.
printf 'MAXIMIZE\n' >"$work/FOSSIK.PRO"
printf 'dump\n' >"$work/dump.script"
export HOME=$work DPATH=$work OS2_DRIVES="C=$tree" PMDRIVER=headless PMSCRIPT=$work/dump.script
cd "$work"

# Quotes a word for hyperfine's own splitting of a command (-N, no shell).
q() { printf "'%s'" "${1//\'/\'\\\'\'}"; }
T=$(q "$tree")
F=$(q "$FOSSIK430")

# FOSSIK with its workers (as many as it starts by default) and on one
# thread; the peers on one core and on all of them.
names_labels=(FOSSIK "FOSSIK, one thread" find "fd -j1" fd)
names_cmds=(
  "$F 'C:\\*.TXT'"
  "env FOSSIK_WORKERS=1 $F 'C:\\*.TXT'"
  "find $T -mindepth 1 -name '.*' -type d -prune -o -iname '*.txt' -type f -printf '%TY %s %p\\n'"
  "fdfind -j1 -I -H -E '.*/' -e txt . $T"
  "fdfind -I -H -E '.*/' -e txt . $T"
)
text_labels=(FOSSIK "FOSSIK, one thread" "grep -rliF" "rg -j1" rg "read floor" "read floor, described")
rg_read="--no-ignore --hidden --binary -g '!.*/'"
text_cmds=(
  "$F 'C:\\*.*' needle42"
  "env FOSSIK_WORKERS=1 $F 'C:\\*.*' needle42"
  "grep -rliF needle42 $T"
  "rg -il -j1 $rg_read needle42 $T"
  "rg -il $rg_read needle42 $T"
  "$(q "$READ_FLOOR") --skip-dot-dirs $T"
  "$(q "$READ_FLOOR") --skip-dot-dirs --describe $T"
)

cat >"$work/check.py" <<'EOF'
# Checks that the programs of a job found what they should, from the lists
# they printed and the tree's summary, and says how their sets compare.
import sys

job, tree, summary, fossik_out, alone_out, *peer_outs = sys.argv[1:]
prefix = tree.encode() + b'/'

def fail(text):
    print('check failed: ' + text)
    sys.exit(1)

def fossik_set(path):
    lines = open(path, 'rb').read().split(b'\n')
    status = [l for l in lines if b'60 static "Search Complete... ' in l]
    if not status:
        fail('FOSSIK shows no "Search Complete..."')
    found = int(status[0].split(b'Search Complete... ')[1].split(b' ')[0])
    items = [l[4:].split(b' ', 1)[1] for l in lines
             if l.startswith(b'    ') and l[4:5].isdigit()]
    if found != len(items):
        fail('FOSSIK says %d file(s) found and lists %d' % (found, len(items)))
    paths = set()
    for item in items:
        text = item[1:-1]
        at = text.find(b'C:\\')
        if at < 0:
            fail('a list line without a path: %r' % item)
        paths.add(text[at + 3:].replace(b'\\', b'/'))
    return paths

def host_set(path, strip_fields=0):
    paths = set()
    for line in open(path, 'rb').read().split(b'\n'):
        if not line:
            continue
        if strip_fields:
            line = line.split(b' ', strip_fields)[strip_fields]
        if not line.startswith(prefix):
            fail('%s: a path outside the tree: %r' % (path, line))
        paths.add(line[len(prefix):])
    return paths

def counts(key):
    for line in open(summary, 'rb'):
        f = line.rstrip(b'\n').split(b'\t')
        if f[0] == key.encode():
            return int(f[1]), int(f[2])
    fail('no %s in the summary' % key)

def in_dot_dir(p):
    return any(c.startswith(b'.') for c in p.split(b'/')[:-1])

def compare(name, got, want, want_name):
    if got == want:
        return
    fail('%s lists %d files, %s %d: %d missing (%r...), %d more (%r...)' % (
        name, len(got), want_name, len(want), len(want - got), sorted(want - got)[:3],
        len(got - want), sorted(got - want)[:3]))

if fossik_set(alone_out) != fossik_set(fossik_out):
    fail('FOSSIK lists other files on one thread than with its workers')
if job == 'names':
    fossik = fossik_set(fossik_out)
    find = host_set(peer_outs[0], strip_fields=2)
    fd = host_set(peer_outs[1])
    compare('fd on all cores', host_set(peer_outs[2]), fd, 'fd -j1')
    every, nodot = counts('names_*.txt_any_case')
    if len(find) != nodot:
        fail('find lists %d files, the summary counts %d outside dot directories' % (len(find), nodot))
    compare('fd', fd, find, 'find')
    compare('FOSSIK', fossik, find, 'find')
    print('FOSSIK (with its workers and on one thread), find and fd list the same %d files: every name ending in .txt in any case, '
          'hidden files included, none inside a directory whose name begins with "." '
          '(find -iname without the prune lists %d, %d more there)' % (nodot, every, every - nodot))
else:
    marked = []
    for line in open(summary, 'rb'):
        f = line.rstrip(b'\n').split(b'\t')
        if f[0] == b'M':
            marked.append((f[6], f[4] == b'yes', f[5] == b'yes'))
    every = {p for p, _, _ in marked}
    nodot = {p for p, _, nd in marked if nd}
    local = {p for p, bl, nd in marked if nd and bl}
    fossik = fossik_set(fossik_out)
    grep, rg1, rg = (host_set(p) for p in peer_outs[:3])
    compare('grep', grep, every, 'the summary')
    compare('rg -j1', rg1, nodot, 'the summary outside dot directories')
    compare('rg', rg, nodot, 'the summary outside dot directories')
    if fossik == nodot:
        how = 'the same %d files as rg' % len(nodot)
    elif fossik == local:
        how = ('%d files, rg\'s %d less the %d whose every occurrence crosses a 31,744-byte '
               'block boundary' % (len(local), len(nodot), len(nodot - local)))
    else:
        compare('FOSSIK', fossik, nodot, 'the summary outside dot directories')
    files, size = (int(x) for x in open(peer_outs[3]).read().split()[1::2])
    if open(peer_outs[4]).read() != open(peer_outs[3]).read():
        fail('the described read floor read other files than the read floor')
    if files != counts('files')[1] + 1:
        fail('the read floor read %d files, the summary counts %d outside dot directories '
             'and the summary itself' % (files, counts('files')[1] + 1))
    print('FOSSIK lists %s; grep -rliF lists %d, also %d inside directories whose names begin '
          'with "." that FOSSIK and rg (-g \'!.*/\') do not enter; the read floor reads '
          'the %d files FOSSIK reads, %d bytes' % (how, len(every), len(every - nodot), files, size))
EOF

# Each command once, untimed (bash splits the words as hyperfine does): its
# list is checked against the others' and the summary; FOSSIK's maximum
# resident sets are taken here.
verify() { # job
  local job=$1 outs=() i
  local -n labels=${job}_labels cmds=${job}_cmds
  for i in "${!cmds[@]}"; do
    echo "${labels[$i]}: ${cmds[$i]}"
    if [ "$i" -le 1 ]; then
      eval "/usr/bin/time -f %M -o $(q "$work/$job.$i.rss") ${cmds[$i]}" >"$work/$job.$i.out" ||
        die "$job: ${labels[$i]} failed"
    else
      eval "${cmds[$i]}" >"$work/$job.$i.out" || die "$job: ${labels[$i]} failed"
    fi
    outs+=("$work/$job.$i.out")
  done
  python3 "$work/check.py" "$job" "$tree" "$tree/.summary" "${outs[@]}" | tee "$work/$job.sets"
}

# hyperfine starts each command itself (-N), so no shell's start is counted.
measure() { # job json hyperfine-options...
  local job=$1 json=$2
  shift 2
  local -n labels=${job}_labels cmds=${job}_cmds
  local args=() i
  for i in "${!cmds[@]}"; do args+=(-n "${labels[$i]}" "${cmds[$i]}"); done
  hyperfine -N --style basic --export-json "$json" "$@" "${args[@]}"
}

# Dropping the page cache needs root and a writable /proc/sys.
cold=no
if [ "${COLD:-1}" != 0 ] && [ "$(id -u)" -eq 0 ] && [ -w /proc/sys/vm/drop_caches ]; then
  printf 'sync\necho 3 >/proc/sys/vm/drop_caches\n' >"$work/drop.sh"
  cold=yes
fi

echo "tree: $tree ($(awk -F'\t' '$1 == "files" { print $2 }' "$tree/.summary") files," \
  "$(awk -F'\t' '$1 == "bytes" { print $2 }' "$tree/.summary") bytes)"
for job in names text; do
  echo
  echo "== $job"
  verify "$job"
  measure "$job" "$work/$job.warm.json" --warmup "$warmup" --runs "$runs"
  if [ "$cold" = yes ]; then
    measure "$job" "$work/$job.cold.json" --runs 1 --prepare "sh $(q "$work/drop.sh")" ||
      { echo "the page cache could not be dropped: no cold runs"; cold=failed; }
  fi
done

os=$(. /etc/os-release && echo "$PRETTY_NAME")
cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)
mem=$(awk '/^MemTotal/ { printf "%.0f", $2 / 1048576 }' /proc/meminfo)
echo
echo "machine: $os, $(nproc) cores ($cpu), $mem GiB of memory, the tree on $(df --output=fstype "$tree" | tail -n1)"
echo "peers: $(find --version | head -n1), $(grep --version | head -n1), $(rg --version | head -n1)," \
  "fd $(fdfind --version | cut -d' ' -f2), $(hyperfine --version)"
echo "medians of $runs runs after $warmup warm-up runs; cold: $([ "$cold" = yes ] && echo "one run each after sync and echo 3 >/proc/sys/vm/drop_caches" || echo "not measured, the page cache cannot be dropped here")"
echo
python3 - "$work" "$cold" "$(nproc)" <<'EOF'
import json, os, sys
work, cold, cores = sys.argv[1], sys.argv[2] == 'yes', sys.argv[3]
# (job, FOSSIK's form, peer, warm or cold): at most this much of the peer's time.
GOALS = {('names', 'FOSSIK', 'fd -j1', 'warm'): 1.0, ('names', 'FOSSIK', 'find', 'warm'): 0.9,
         ('names', 'FOSSIK', 'fd', 'cold'): 1.2, ('text', 'FOSSIK', 'rg', 'warm'): 1.25,
         ('text', 'FOSSIK', 'rg', 'cold'): 1.1, ('text', 'FOSSIK, one thread', 'rg -j1', 'warm'): 1.0,
         ('text', 'FOSSIK, one thread', 'grep -rliF', 'warm'): 1.0}
PEERS = {('names', 'FOSSIK'): ['find', 'fd -j1', 'fd'], ('names', 'FOSSIK, one thread'): ['find', 'fd -j1'],
         ('text', 'FOSSIK'): ['rg', 'rg -j1', 'grep -rliF'],
         ('text', 'FOSSIK, one thread'): ['rg -j1', 'grep -rliF', 'read floor', 'read floor, described']}
RSS_GOALS_MIB = {'FOSSIK': 32, 'FOSSIK, one thread': 16}

def medians(path):
    if not os.path.exists(path):
        return {}
    return {r['command']: r['median'] for r in json.load(open(path))['results']}

def ms(s):
    return '%s ms' % format(round(s * 1000), ',')

def shown(peer):
    return {'fd': 'fd, %s threads' % cores, 'rg': 'rg, %s threads' % cores}.get(peer, peer)

def goal_text(goal):
    return 'at most %.2f' % goal if goal else ''

rows = [['job', 'FOSSIK', 'median', 'peak memory', 'peer', 'peer median', 'FOSSIK/peer', 'goal']]
if cold:
    rows[0] += ['cold: FOSSIK', 'cold: peer', 'cold: FOSSIK/peer', 'cold goal']
met = []
for job in ('names', 'text'):
    warm = medians('%s/%s.warm.json' % (work, job))
    cool = medians('%s/%s.cold.json' % (work, job))
    for k, form in enumerate(('FOSSIK', 'FOSSIK, one thread')):
        rss = int(open('%s/%s.%d.rss' % (work, job, k)).read().split()[-1]) / 1024
        met.append('%s, %s, peak memory %.1f MiB: %s (goal at most %d MiB)' % (
            job, form, rss, 'met' if rss <= RSS_GOALS_MIB[form] else 'not met', RSS_GOALS_MIB[form]))
        for i, peer in enumerate(PEERS[(job, form)]):
            first = i == 0
            row = [job if first and k == 0 else '', form if first else '', ms(warm[form]) if first else '',
                   '%.1f MiB' % rss if first else '', shown(peer), ms(warm[peer]), '%.2f' % (warm[form] / warm[peer]),
                   goal_text(GOALS.get((job, form, peer, 'warm')))]
            if cold:
                row += ([ms(cool[form]) if first else '', ms(cool[peer]), '%.2f' % (cool[form] / cool[peer]),
                         goal_text(GOALS.get((job, form, peer, 'cold')))] if form in cool and peer in cool else
                        ['', '', '', ''])
            rows.append(row)
            for when, times in (('warm', warm), ('cold', cool)):
                goal = GOALS.get((job, form, peer, when))
                if goal and form in times and peer in times:
                    ratio = times[form] / times[peer]
                    met.append('%s, %s, %s against %s: %.2f, %s (goal at most %.2f)' % (
                        job, when, form, shown(peer), ratio, 'met' if ratio <= goal else 'not met', goal))
widths = [max(len(r[c]) for r in rows) for c in range(len(rows[0]))]
def line(r):
    return '| ' + ' | '.join(v.ljust(w) for v, w in zip(r, widths)) + ' |'
print(line(rows[0]))
print('|' + '|'.join('-' * (w + 2) for w in widths) + '|')
for r in rows[1:]:
    print(line(r))
print()
for m in met:
    print(m)
EOF
echo
cat "$work/names.sets" "$work/text.sets"
