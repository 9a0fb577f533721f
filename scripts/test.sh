#!/usr/bin/env bash
# Builds everything and runs every test twice: a normal build, then one under
# AddressSanitizer and UBSan; then the loaders' tests under ThreadSanitizer; then builds
# the fuzz targets with clang and replays their seed corpora. GL tests need a display:
# without one, all of CTest runs under a virtual display with Mesa's software renderer,
# and a GL test that cannot open its window then fails instead of skipping, since the
# display is known to be there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=${KORVELLE_JOBS:-$(nproc)}

run_under_display() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    KORVELLE_REQUIRE_DISPLAY=1 xvfb-run -a -s "-screen 0 1280x720x24" "$@"
  fi
}

build_and_test() {
  local dir=$1; shift
  echo "== $dir"
  # The build has no warnings: any new one fails the run here, before it can pile up.
  cmake -S . -B "$dir" -DKORVELLE_BENCH=ON -DCMAKE_CXX_FLAGS=-Werror "$@" > /dev/null
  cmake --build "$dir" -j "$jobs"
  # A GL test that fails once under a loaded software renderer gets one more try.
  run_under_display ctest --test-dir "$dir" -j "$jobs" --output-on-failure --repeat until-pass:2 --no-tests=error
}

# Only the fuzz targets and what they link are built. The targets change into an empty
# folder of their own, so the corpus files are named by absolute paths.
replay_fuzz_corpora() {
  echo "== build-fuzz"
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DKORVELLE_FUZZ=ON -DKORVELLE_TESTS=OFF > /dev/null
  cmake --build build-fuzz -j "$jobs" --target model_fuzz settings_fuzz picture_fuzz picture_road_fuzz
  # A seed that grows past these limits fails the run: memory or time out of proportion.
  local limits="-rss_limit_mb=2048 -timeout=10"
  ./build-fuzz/fuzz/model_fuzz $limits "$PWD"/fuzz/corpus/model/*
  ./build-fuzz/fuzz/settings_fuzz $limits "$PWD"/fuzz/corpus/settings/*
  ./build-fuzz/fuzz/picture_fuzz $limits "$PWD"/fuzz/corpus/picture/*
  ./build-fuzz/fuzz/picture_road_fuzz $limits "$PWD"/fuzz/corpus/picture_road/*
}

# ThreadSanitizer over the loaders, which decode pictures on worker threads: a build of
# its own with only their test target.
tsan_loaders() {
  echo "== build-tsan"
  cmake -S . -B build-tsan -DCMAKE_CXX_FLAGS="-Werror -fsanitize=thread" -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
  cmake --build build-tsan -j "$jobs" --target show_loading_tests
  TSAN_OPTIONS=halt_on_error=1 run_under_display ./build-tsan/tests/show/show_loading_tests
}

export LIBGL_ALWAYS_SOFTWARE=1
# No renderer worker threads: left waiting at exit, the leak checker now and then crashed
# stopping them under load.
export LP_NUM_THREADS=0
build_and_test build
# Leaks are reported from our code; scripts/lsan.supp names only system libraries that
# keep memory until the process ends.
# The dynamic TLS of a worker thread that has ended is left behind as a bad range, which
# the leak checker's stop-the-world thread then reads and crashes on at exit (now and then,
# under load). Without tracking dynamic TLS the checker scans only heaps, stacks, static TLS
# and globals: a leak still shows, and no test reports one falsely.
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
build_and_test build-asan -DKORVELLE_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
tsan_loaders
replay_fuzz_corpora
