#!/bin/sh
# run.sh refuses an edition that is not built, naming it, before it installs
# or builds anything.
out=$(FOSSIK_EDITION='99;x' "$1/run.sh" 2>&1)
status=$?
printf '%s\n' "$out"
[ "$status" -eq 2 ] && [ "$out" = 'run.sh: there is no edition "99;x" (FOSSIK_EDITION); the editions are: '"$2" ]
