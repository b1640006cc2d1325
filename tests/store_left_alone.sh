#!/usr/bin/env bash
# A store path naming a file that is no store of this game (notes, a link to
# a password file, such a file at the default store path): the game exits
# with status 2, says why on standard error, and leaves the file byte for
# byte with nothing new beside it.
#   store_left_alone.sh GAME
set -u
game=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
failed=0

# check NAME FILE ENV ARGS...: runs the game with ENV (NAME=VALUE, or - for
# none) and ARGS, then looks at FILE and its folder.
check() {
  local name=$1 file=$2 environment=()
  [ "$3" = - ] || environment=("$3")
  shift 3
  local folder before listing got
  folder=$(dirname "$file")
  before=$(cksum <"$file")
  listing=$(ls -A "$folder")
  printf 'quit\n' | env "${environment[@]}" "$game" --headless --script - "$@" >"$dir/out" 2>"$dir/err"
  got=$?
  [ "$got" -eq 2 ] || { echo "$name: expected exit 2, got $got"; failed=1; }
  grep -q "no settings file of this game" "$dir/err" || { echo "$name: no reason on stderr:"; cat "$dir/err"; failed=1; }
  [ "$(cksum <"$file")" = "$before" ] || { echo "$name: $file changed"; failed=1; }
  [ "$(ls -A "$folder")" = "$listing" ] || { echo "$name: beside it now: $(ls -A "$folder" | tr '\n' ' ')"; failed=1; }
}

mkdir "$dir/notes" "$dir/link"
printf 'shopping: milk, eggs\n' >"$dir/notes/notes.txt"
check notes "$dir/notes/notes.txt" - --store "$dir/notes/notes.txt"

# A stand-in for /etc/passwd: the real one is never put at risk.
printf 'root:x:0:0:root:/root:/bin/bash\n' >"$dir/link/passwd"
ln -s passwd "$dir/link/store.json"
check link "$dir/link/passwd" - --store "$dir/link/store.json"
[ -L "$dir/link/store.json" ] || { echo "link: the link is gone"; failed=1; }

# The default store, in SDL's per-user data folder under XDG_DATA_HOME.
mkdir -p "$dir/data/tav/swatter"
printf 'not a store\n' >"$dir/data/tav/swatter/store.json"
check default "$dir/data/tav/swatter/store.json" XDG_DATA_HOME="$dir/data"

exit "$failed"
