#!/usr/bin/env bash
# Passes when the command exits with the given status.
want=$1
shift
"$@" >/dev/null 2>&1
got=$?
[ "$got" -eq "$want" ] || { echo "expected exit $want, got $got: $*"; exit 1; }
