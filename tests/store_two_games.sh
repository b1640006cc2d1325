#!/usr/bin/env bash
# Two games on one store: the first adds 1000 gold and keeps running while a
# second starts on the same file, adds 10 and quits; then the first quits.
# The second must say it runs without saving, and the file must keep the
# first game's gold (30 + 1000), which a third start reads.
#   store_two_games.sh GAME
set -u
game=$1
dir=$(mktemp -d)
first=""
cleanup() {
  [ -n "$first" ] && kill "$first" 2>/dev/null
  rm -rf "$dir"
}
trap cleanup EXIT
store=$dir/store.json
failed=0

mkfifo "$dir/first.in"
"$game" --headless --seed 1 --store "$store" --script - <"$dir/first.in" >"$dir/first.out" 2>"$dir/first.err" &
first=$!
exec 3>"$dir/first.in"
printf 'frames 2\ncall ControlData.mAddCoins 1000\nget ControlData.inCoins\n' >&3
for _ in $(seq 1 500); do
  grep -qx 1030 "$dir/first.out" && break
  sleep 0.01
done
grep -qx 1030 "$dir/first.out" || { echo "the first game did not answer:"; cat "$dir/first.err"; exit 1; }

printf 'frames 2\nexpect ControlData.inCoins == 1030\ncall ControlData.mAddCoins 10\nquit\n' |
  "$game" --headless --seed 2 --store "$store" --script - >"$dir/second.out" 2>"$dir/second.err"
[ $? -eq 0 ] || { echo "the second game failed:"; cat "$dir/second.out" "$dir/second.err"; failed=1; }
grep -q "in use by another running game" "$dir/second.err" || { echo "the second game did not say it runs without saving"; failed=1; }

printf 'quit\n' >&3
exec 3>&-
wait "$first"
first=""

printf 'expect ControlData.inCoins == 1030\nquit\n' | "$game" --headless --store "$store" --script - >"$dir/third.out" 2>&1 ||
  { echo "the first game's gold is not what the file holds:"; cat "$dir/third.out"; failed=1; }
exit "$failed"
