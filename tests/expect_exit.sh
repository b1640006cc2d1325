#!/usr/bin/env bash
# Passes when the command exits with the given status and has printed each
# TEXT given with --says (on standard output or standard error).
#   expect_exit.sh STATUS [--says TEXT]... COMMAND...
want=$1
shift
says=()
while [ "${1:-}" = --says ]; do
  says+=("$2")
  shift 2
done
out=$("$@" 2>&1)
got=$?
[ "$got" -eq "$want" ] || { echo "expected exit $want, got $got: $*"; exit 1; }
for text in "${says[@]}"; do
  [[ "$out" == *"$text"* ]] || { echo "expected \"$text\" from $*, got: $out"; exit 1; }
done
