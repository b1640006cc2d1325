#!/usr/bin/env bash
# Kills the headless game with SIGKILL, again and again, while it writes, and
# checks at each next start what the kill left. Two kinds of writes:
#   store: each run adds a coin a frame (every change writes store.json at once);
#   board: each run submits a rising score every other frame (every report
#          writes leaderboard.json beside the store).
# At the next start:
#   - the file reads (one the game keeps aside as NAME.corrupt-N, or that does
#     not parse, counts as unparsable);
#   - the value did not go backwards, and none the game had already reported
#     was lost (each write is synced before the console answers; for the board
#     the submitted mark "shsm" is set only once the report was written);
#   - no temporary file (NAME.tmp.*) is left beside it once the game has started.
# A start after a kill also shows the store's lock went with the killed game:
# otherwise the new game would run without saving and lose every value.
#
#   tools/kill_loop.sh [--kills N] [--kind store|board|both] [--game PATH]
#                      (defaults: 1000 kills of each kind, both, build/swatter)
#
# Run by hand; not part of CI. Exits non-zero when any check failed.
set -euo pipefail
cd "$(dirname "$0")/.."

kills=1000
kinds="store board"
game=build/swatter
while [ $# -gt 0 ]; do
  case "$1" in
    --kills) kills=$2; shift 2 ;;
    --kind)
      case "$2" in
        store|board) kinds=$2 ;;
        both) kinds="store board" ;;
        *) echo "kill_loop.sh: --kind wants store, board or both" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --game) game=$2; shift 2 ;;
    -h|--help) sed -n '2,20p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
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
fifo=$dir/commands
mkfifo "$fifo"

# The last whole number the game printed (its answers), or -1.
last_number() { grep -E '^-?[0-9]+$' "$1" | tail -1 || true; }

# Waits for the game's first numeric answer: it has started by then.
first_answer() {
  local out=$1 pid=$2 n
  for n in $(seq 1 1000); do
    if grep -qE '^-?[0-9]+$' "$out"; then grep -m1 -E '^-?[0-9]+$' "$out"; return 0; fi
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.01
  done
  return 1
}

# The best score on the board file, -1 when it has none, "bad" when it does not parse.
board_best() {
  [ -f "$1" ] || { echo -1; return; }
  python3 - "$1" <<'EOF' 2>/dev/null || echo bad
import json, sys
rows = json.load(open(sys.argv[1]))["scores"]
print(max([r["score"] for r in rows] or [-1]))
EOF
}

# What each kind asks at a start (the last answer is a number), and writes until the kill.
start_commands() {
  case "$1" in
    store) echo "get ControlData.inCoins" ;;
    board) printf 'frames 3\ncall ControlData.runScoreSubmitGet\n' ;;  # the board is opened in the first frame
  esac
}
write_forever() {
  local kind=$1 run=$2 v
  case "$kind" in
    store) while :; do printf 'call ControlData.mAddCoins 1\nget ControlData.inCoins\nframes 1\n'; done ;;
    board)
      # Scores rise within a run and from one run to the next.
      v=$((run * 100000))
      while :; do
        v=$((v + 1))
        printf 'call ControGP.mmmSubmitLeaderbroad %d\nframes 2\ncall ControlData.runScoreSubmitGet\n' "$v"
      done ;;
  esac
}

failures=0
run_kind() {
  local kind=$1 name what
  case "$kind" in
    store) name=store.json what=save ;;
    board) name=leaderboard.json what=write ;;
  esac
  rm -f "$dir"/store.json* "$dir"/leaderboard.json*
  local file=$dir/$name
  local killed=0 mid_save=0 cleaned=0 starts=0 parses=0 unparsable=0 missing=0 backwards=0 lost=0 leftovers=0
  local previous=-1 reported=-1 i had_file pid out value corrupt number
  for ((i = 0; i <= kills; i++)); do
    had_file=0
    [ -f "$file" ] && had_file=1
    out=$dir/out
    : >"$out"
    "$game" --headless --seed "$((i + 1))" --store "$dir/store.json" --script - <"$fifo" >"$out" 2>"$dir/log" &
    pid=$!
    exec 3>"$fifo"
    start_commands "$kind" >&3
    if ! value=$(first_answer "$out" "$pid"); then
      echo "kill_loop.sh: $kind start $i gave no answer; its log:" >&2
      tail -5 "$dir/log" >&2
      exit 1
    fi
    starts=$((starts + 1))
    [ "$kind" = board ] && value=$(board_best "$file")

    # The game waits for its next line now: nothing is being written.
    corrupt=$(find "$dir" -name "$name.corrupt-*" | wc -l)
    if [ "$value" = bad ]; then
      corrupt=$((corrupt + 1))
      value=$previous
    fi
    if [ "$corrupt" -gt 0 ]; then
      unparsable=$((unparsable + corrupt))
      rm -f "$dir/$name".corrupt-*
    elif [ "$had_file" -eq 1 ]; then
      parses=$((parses + 1))
    elif [ "$i" -gt 0 ] && [ "$reported" -gt 0 ]; then
      missing=$((missing + 1))  # a write had been reported, yet there is no file
    fi
    grep -q "temporary file(s) an interrupted $what left" "$dir/log" && cleaned=$((cleaned + 1))
    leftovers=$((leftovers + $(find "$dir" -name "$name.tmp.*" | wc -l)))
    [ "$previous" -ge 0 ] && [ "$value" -lt "$previous" ] && backwards=$((backwards + 1))
    [ "$reported" -gt 0 ] && [ "$value" -lt "$reported" ] && lost=$((lost + 1))
    previous=$value

    if [ "$i" -eq "$kills" ]; then
      echo quit >&3
      exec 3>&-
      wait "$pid" || true
      break
    fi
    write_forever "$kind" "$((i + 1))" >&3 2>/dev/null &
    writer=$!
    sleep "0.$(printf '%02d' $((RANDOM % 25 + 3)))"
    kill -9 "$pid"
    wait "$pid" 2>/dev/null || true
    kill "$writer" 2>/dev/null || true
    wait "$writer" 2>/dev/null || true
    writer=""
    exec 3>&-
    killed=$((killed + 1))
    # A temporary file now means the kill came in the middle of a write.
    [ -n "$(find "$dir" -name "$name.tmp.*")" ] && mid_save=$((mid_save + 1))
    number=$(last_number "$out")
    reported=${number:--1}
    [ $((killed % 100)) -eq 0 ] && echo "... $kind: $killed kills, last reported $reported" >&2
  done

  echo "== $kind ($name)"
  echo "kills: $killed (in the middle of a write: $mid_save)"
  echo "starts checked: $starts"
  echo "file parses: $parses"
  echo "file unparsable (or set aside): $unparsable"
  echo "file missing after a reported write: $missing"
  echo "value backwards: $backwards"
  echo "reported values lost: $lost"
  echo "starts that removed an interrupted write's temporary: $cleaned"
  echo "leftover temporaries after a start: $leftovers"
  echo "final value: $previous"
  failures=$((failures + unparsable + missing + backwards + lost + leftovers))
}

for kind in $kinds; do run_kind "$kind"; done
[ "$failures" -eq 0 ]
