#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs them on their seeds.
#   run.sh BUILD_DIR [--seconds N] [--corpus DIR] [--jobs N] [--build-only] [TARGET...]
# TARGET is save_file, gzip, level_json, level_board, puzzle_code, translations or score; all of
# them when none is given.
# Without --corpus every run starts from the seeds alone in BUILD_DIR/corpus, which is what the
# smoke test wants; with it, the inputs a run finds are kept in DIR/TARGET for the next one.
# The targets run side by side, at most --jobs of them at a time (default: all at once);
# --build-only builds them and stops, so a later run of the same BUILD_DIR starts at once. Exit
# status: 0 when none found a fault, 1 when one did or the build failed, 77 when clang or
# libFuzzer is missing (the test is then skipped).
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
all_targets=(save_file gzip level_json level_board puzzle_code translations score)

usage() {
  sed -n '2,11p' "$0" | sed 's/^# \{0,1\}//' >&2
  exit 2
}

[ $# -ge 1 ] || usage
build=$1
shift
seconds=10
corpus=
jobs=0
build_only=0
targets=()
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) [ $# -ge 2 ] || usage; seconds=$2; shift 2 ;;
    --corpus) [ $# -ge 2 ] || usage; corpus=$2; shift 2 ;;
    --jobs) [ $# -ge 2 ] || usage; jobs=$2; shift 2 ;;
    --build-only) build_only=1; shift ;;
    -h|--help) usage ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")
for target in "${targets[@]}"; do
  [ -f "$here/fuzz_$target.cc" ] || { echo "fuzz: no target '$target' (known: ${all_targets[*]})" >&2; exit 2; }
done

skip() {
  echo "fuzz: skipped: $*"
  exit 77
}

# clang++ first, then the versioned names Debian installs.
cxx=
for candidate in "${BRENVIK_FUZZ_CXX:-}" clang++ clang++-14 clang++-15 clang++-16; do
  if [ -n "$candidate" ] && command -v "$candidate" >/dev/null; then
    cxx=$(command -v "$candidate")
    break
  fi
done
[ -n "$cxx" ] || skip "clang++ is not installed (Debian packages clang and libclang-rt-14-dev)"

mkdir -p "$build"
probe="$build/probe"
printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
  'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' >"$probe.cc"
"$cxx" -fsanitize=fuzzer,address,undefined "$probe.cc" -o "$probe" >"$probe.log" 2>&1 \
  || skip "$cxx cannot link libFuzzer with the sanitizers (Debian package libclang-rt-14-dev): $(head -n 3 "$probe.log")"

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
echo "fuzz: building with $cxx"
if ! { cmake -S "$here" -B "$build/targets" "${generator[@]}" -DCMAKE_CXX_COMPILER="$cxx" >"$build/configure.log" 2>&1 &&
       cmake --build "$build/targets" >"$build/build.log" 2>&1; }; then
  cat "$build/configure.log" "$build/build.log" >&2
  echo "fuzz: FAILED to build the fuzz targets" >&2
  exit 1
fi
bin="$build/targets"
if [ "$build_only" -eq 1 ]; then
  echo "fuzz: built"
  exit 0
fi

# The seeds: the committed ones, what the game ships (levels, translations, scores), and save
# files and gzip streams written by the game's own encoder.
seeds="$build/seeds"
rm -rf "$seeds"
for target in "${all_targets[@]}"; do
  mkdir -p "$seeds/$target"
  cp "$here/seeds/$target"/* "$seeds/$target/" 2>/dev/null || true
done
shipped=()
for level in "$repo"/data/levels/level0[0-4].json "$repo"/data/levels/level5[5-9].json; do
  [ -f "$level" ] && cp "$level" "$seeds/level_json/" && shipped+=("$level")
done
"$bin/fuzz_seed_writer" "$seeds/save_file" "$seeds/gzip" "$seeds/puzzle_code" "${shipped[@]}"
# The board target reads the same texts, the reader's refusals included.
cp "$seeds/level_json"/* "$seeds/level_board/"
for score in "$repo"/data/sounds/*.score "$repo"/data/music/menu.score; do
  [ -f "$score" ] && cp "$score" "$seeds/score/"
done
if [ -f "$repo/data/Translations/keys" ]; then
  for language in "$repo"/data/Translations/*; do
    name=$(basename "$language")
    [ "$name" = keys ] && continue
    { cat "$repo/data/Translations/keys"; printf '\0'; cat "$language"; } >"$seeds/translations/$name"
  done
fi

work="$build/run"
rm -rf "$work"
# Scratch files of the targets (translation files) stay in the build tree, also after a crash.
mkdir -p "$work/tmp"
for target in "${targets[@]}"; do
  # Waits for a free place when only so many may run at once.
  while [ "$jobs" -gt 0 ] && [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do
    sleep 1
  done
  if [ -n "$corpus" ]; then
    kept="$corpus/$target"
  else
    kept="$build/corpus/$target"
    rm -rf "$kept"
  fi
  mkdir -p "$kept" "$work/$target"
  dict=()
  words=$target
  [ "$target" = level_board ] && words=level_json # the same texts
  [ -f "$here/dicts/$words.dict" ] && dict=(-dict="$here/dicts/$words.dict")
  # The first folder receives what the run finds; the seeds are only read.
  (
    status=0
    TMPDIR="$work/tmp" ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}abort_on_error=0" UBSAN_OPTIONS="print_stacktrace=1" \
      "$bin/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/$target/" "${dict[@]}" "$kept" "$seeds/$target" >"$work/$target.log" 2>&1 || status=$?
    echo "$status" >"$work/$target.status"
  ) &
done
wait

failed=()
for target in "${targets[@]}"; do
  if [ "$(cat "$work/$target.status" 2>/dev/null)" = 0 ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$target.log")
    echo "fuzz: $target passed (${runs:-?} inputs in ${seconds} s)"
    continue
  fi
  failed+=("$target")
  echo "fuzz: $target FAILED; its log:" >&2
  tail -n 60 "$work/$target.log" >&2
  for artifact in "$work/$target"/*; do
    [ -f "$artifact" ] || continue
    echo "fuzz: reproduce with $bin/fuzz_$target $artifact" >&2
    echo "fuzz: the input as hex: $(od -An -v -tx1 "$artifact" | tr -d ' \n' | head -c 4000)" >&2
  done
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: FAILED: ${failed[*]}" >&2
  exit 1
fi
echo "fuzz: passed"
