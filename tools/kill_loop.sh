#!/usr/bin/env bash
# Kills the headless game with SIGKILL, again and again, while it saves: each
# run adds a coin a frame (every change writes store.json at once) until it is
# killed at a random moment. The next start then checks what the kill left:
#   - the store file reads (a file that does not parse is set aside by the
#     game as store.json.corrupt-N, which counts as unparsable);
#   - the coins did not go backwards, and no coin the game had already
#     reported was lost (each save is synced before the console answers);
#   - no temporary file (store.json.tmp.*) is left beside it.
#
#   tools/kill_loop.sh [--kills N] [--game PATH]    (defaults: 1000, build/swatter)
#
# Run by hand; not part of CI. Exits non-zero when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."

kills=1000
game=build/swatter
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --game) game=$2; shift 2 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "kill_loop.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
[ -x "$game" ] || { echo "kill_loop.sh: no game at $game (build it first)" >&2; exit 2; }

dir=$(mktemp -d /tmp/swatter-kill-XXXXXX)
writer=""
cleanup() {
  [ -n "$writer" ] && kill "$writer" 2>/dev/null || true
  rm -rf "$dir"
}
trap cleanup EXIT
store=$dir/store.json
fifo=$dir/commands
mkfifo "$fifo"

killed=0 mid_save=0 cleaned=0 starts=0 parses=0 unparsable=0 missing=0 backwards=0 lost=0 leftovers=0
previous=-1 reported=-1

# The last whole number the game printed (its answers to `get`), or -1.
last_number() { grep -E '^-?[0-9]+$' "$1" | tail -1 || true; }

# Waits for the game's first answer: the store has been opened by then.
first_answer() {
  local out=$1 pid=$2 n
  for n in $(seq 1 1000); do
    if grep -qE '^-?[0-9]+$' "$out"; then grep -m1 -E '^-?[0-9]+$' "$out"; return 0; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  return 1
}

for ((i = 0; i <= kills; i++)); do
  had_file=0
  [ -f "$store" ] && had_file=1
  out=$dir/out
  : >"$out"
  "$game" --headless --seed "$((i + 1))" --store "$store" --script - <"$fifo" >"$out" 2>"$dir/log" &
  pid=$!
  exec 3>"$fifo"
  echo "get ControlData.inCoins" >&3
  if ! coins=$(first_answer "$out" "$pid"); then
    echo "kill_loop.sh: start $i gave no answer; its log:" >&2
    tail -5 "$dir/log" >&2
    exit 1
  fi
  starts=$((starts + 1))

  # The game waits for its next line now: nothing is being saved.
  corrupt=$(find "$dir" -name 'store.json.corrupt-*' | wc -l)
  if [ "$corrupt" -gt 0 ]; then
    unparsable=$((unparsable + corrupt))
    rm -f "$dir"/store.json.corrupt-*
  elif [ "$had_file" -eq 1 ]; then
    parses=$((parses + 1))
  elif [ "$i" -gt 0 ] && [ "$reported" -ge 0 ]; then
    missing=$((missing + 1))  # a save had been reported, yet there is no file
  fi
  grep -q 'temporary file(s) an interrupted save left' "$dir/log" && cleaned=$((cleaned + 1))
  leftovers=$((leftovers + $(find "$dir" -name 'store.json.tmp.*' | wc -l)))
  [ "$previous" -ge 0 ] && [ "$coins" -lt "$previous" ] && backwards=$((backwards + 1))
  [ "$reported" -ge 0 ] && [ "$coins" -lt "$reported" ] && lost=$((lost + 1))
  previous=$coins

  if [ "$i" -eq "$kills" ]; then
    echo quit >&3
    exec 3>&-
    wait "$pid" || true
    break
  fi
  # Coins change every frame until the kill, at a random moment.
  while :; do printf 'call ControlData.mAddCoins 1\nget ControlData.inCoins\nframes 1\n'; done >&3 2>/dev/null &
  writer=$!
  sleep "0.$(printf '%02d' $((RANDOM % 25 + 3)))"
  kill -9 "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$writer" 2>/dev/null || true
  wait "$writer" 2>/dev/null || true
  writer=""
  exec 3>&-
  killed=$((killed + 1))
  # A temporary file now means the kill came in the middle of a save.
  [ -n "$(find "$dir" -name 'store.json.tmp.*')" ] && mid_save=$((mid_save + 1))
  number=$(last_number "$out")
  reported=${number:--1}
  [ $((killed % 100)) -eq 0 ] && echo "... $killed kills, coins $reported" >&2
done

echo "kills: $killed (in the middle of a save: $mid_save)"
echo "starts checked: $starts"
echo "store parses: $parses"
echo "store unparsable (set aside): $unparsable"
echo "store missing after a reported save: $missing"
echo "coins backwards: $backwards"
echo "reported coins lost: $lost"
echo "starts that removed an interrupted save's temporary: $cleaned"
echo "leftover temporaries after a start: $leftovers"
echo "final coins: $previous"
[ $((unparsable + missing + backwards + lost + leftovers)) -eq 0 ]
