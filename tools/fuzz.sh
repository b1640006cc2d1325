#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them, each from a corpus under build-fuzz/corpus/ seeded
# with the game's real files and the saved findings in fuzz/findings/.
#
#   tools/fuzz.sh [--time SECONDS | --runs N] [--jobs J] [TARGET...]
#
# --jobs J runs J workers side by side on one shared corpus (a long run on
# several cores); --runs and --time then apply to each worker, and the
# executions printed are the workers' sum.
#
# TARGET is store_reader, level_script, scene_loader or console_line (default:
# all, one after the other; default --time 60). Prints per target the
# executions done, execs/s, coverage and corpus size, and exits non-zero when
# any target found something (crash, sanitizer report, leak, timeout, out of
# memory); the input that did it is kept in build-fuzz/findings/TARGET/.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh

ALL_TARGETS=(store_reader level_script scene_loader console_line)
limit=(-max_total_time=60)
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --time) limit=(-max_total_time="$2"); shift 2 ;;
    --runs) limit=(-runs="$2"); shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -eq 0 ] && targets=("${ALL_TARGETS[@]}")
for t in "${targets[@]}"; do
  [[ " ${ALL_TARGETS[*]} " == *" $t "* ]] || { echo "fuzz.sh: no target $t (${ALL_TARGETS[*]})" >&2; exit 2; }
done

ensure_packages
if [ ! -f build-fuzz/CMakeCache.txt ]; then
  # Only the engine and the fuzz targets are built here; -O1 keeps the build
  # cheap and the runs fast, line tables are enough for the reports.
  cmake -S . -B build-fuzz -DSWATTER_FUZZ=ON -DSWATTER_BENCHMARKS=OFF \
    -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    >/dev/null
fi
cmake --build build-fuzz -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

# One seed per file, named by its content so the same seed is kept once.
seed() {
  local dir=$1 text=$2
  printf '%s' "$text" >"$dir/seed-$(printf '%s' "$text" | cksum | cut -d' ' -f1)"
}

# The real files each reader meets, copied into its corpus.
add_seeds() {
  local target=$1 dir=build-fuzz/corpus/$1 f line
  mkdir -p "$dir"
  case "$target" in
    store_reader) cp fuzz/seeds/store_reader/* "$dir/" ;;
    level_script)
      # Every level script of the shipped levels, missions and tile maps, in
      # each mode (the target reads the mode from the first byte).
      for f in assets/templates/GL*.json assets/templates/GM*.json assets/templates/tm/MapTile*.json; do
        while IFS= read -r line; do
          for mode in 0 1 2 3 4; do seed "$dir" "$mode$line"; done
        done < <(grep -o '"mTextLevels": *"[^"]*"' "$f" | sed 's/^"mTextLevels": *"//; s/"$//')
      done ;;
    scene_loader)
      find assets/scenes assets/templates -name '*.json' | while IFS= read -r f; do
        cp "$f" "$dir/$(echo "${f#assets/}" | tr / _)"
      done ;;
    console_line)
      # Every line of the console scripts the tests run.
      for f in tests/scripts/*.txt tests/engine/*.txt; do
        while IFS= read -r line || [ -n "$line" ]; do
          [ -n "$line" ] && seed "$dir" "$line"
        done <"$f"
      done ;;
  esac
}

# Inputs a little longer than the real ones: longer level scripts and console
# lines only repeat what shorter ones reach, and slow every run down.
max_len() {
  case "$1" in
    level_script) echo -max_len=512 ;;
    console_line) echo -max_len=160 ;;
    *) echo -max_len=16384 ;;
  esac
}

export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failed=()
summary=()
for t in "${targets[@]}"; do
  add_seeds "$t"
  mkdir -p "build-fuzz/findings/$t" "build-fuzz/logs" "fuzz/findings/$t"
  log=build-fuzz/logs/$t.log
  echo "== fuzz_$t (${limit[*]})"
  status=0
  # Saved findings run as seeds, so a fault once found stays fixed.
  if [ "$jobs" -gt 1 ]; then
    # Each worker logs to fuzz-N.log in the folder it runs in.
    work=$PWD/build-fuzz/logs/$t.jobs
    rm -rf "$work" && mkdir -p "$work"
    (cd "$work" && "$OLDPWD/build-fuzz/fuzz/fuzz_$t" -jobs="$jobs" -workers="$jobs" "${limit[@]}" "$(max_len "$t")" \
      -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$OLDPWD/build-fuzz/findings/$t/" \
      "$OLDPWD/build-fuzz/corpus/$t" "$OLDPWD/fuzz/findings/$t") >"$log" 2>&1 || status=$?
    # The figures come from the workers' own logs (the parent's log repeats
    # each worker's as it ends, so summing it would count them twice).
    stats=("$work"/fuzz-*.log)
    # A worker's finding fails the run even when the others ended well.
    if grep -q -E '^==[0-9]+== ERROR|^SUMMARY' "$log" "${stats[@]}" && [ "$status" -eq 0 ]; then status=1; fi
  else
    build-fuzz/fuzz/fuzz_$t "${limit[@]}" "$(max_len "$t")" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
      -print_final_stats=1 -artifact_prefix="build-fuzz/findings/$t/" \
      "build-fuzz/corpus/$t" "fuzz/findings/$t" >"$log" 2>&1 || status=$?
    stats=("$log")
  fi
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "${stats[@]}" | awk '{s += $1} END {print s}')
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "${stats[@]}" | awk '{s += $1} END {print s}')
  last=$(cat "${stats[@]}" | grep -E '^#[0-9]+' | tail -1 || true)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")
  corpus=$(find "build-fuzz/corpus/$t" -type f | wc -l)
  line="$t: ${execs:-?} executions, ${rate:-?} execs/s, cov ${cov:-?}, ft ${ft:-?}, corpus $corpus"
  if [ "$status" -ne 0 ]; then
    line+=", FOUND A FAULT (exit $status; log $log, inputs in build-fuzz/findings/$t/)"
    failed+=("$t")
    grep -E '^==[0-9]+==|SUMMARY|ERROR|runtime error|fuzz check|Test unit written' "$log" | head -20 >&2 || true
  fi
  echo "$line"
  summary+=("$line")
done

echo "== summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found faults in: ${failed[*]}" >&2
  exit 1
fi
