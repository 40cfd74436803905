#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test:
# the native build, the sanitizer build (ASan + UBSan), the Windows build under Wine, and the
# browser page in headless Chromium.
source "$(dirname "$0")/lib.sh"

ensure_packages "${QUORVEL_RUN_PACKAGES[@]}" "${QUORVEL_TEST_PACKAGES[@]}"

run_ctest() {
    (cd "$1" && ctest --output-on-failure --no-tests=error -j "$(jobs)" --timeout 600)
}

echo "== native build and tests"
build "$QUORVEL_ROOT/build-check" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_WERROR=ON \
    -DQUORVEL_TESTS=ON -DQUORVEL_BENCH=ON -DQUORVEL_QT=ON
run_ctest "$QUORVEL_ROOT/build-check"

echo "== sanitizer build (ASan + UBSan) and tests"
build "$QUORVEL_ROOT/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEL_WERROR=ON \
    -DQUORVEL_SANITIZE=ON -DQUORVEL_QT=OFF -DQUORVEL_BENCH=OFF
ASAN_OPTIONS=abort_on_error=1:detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    run_ctest "$QUORVEL_ROOT/build-sanitize"

echo "== score-file fuzzer (libFuzzer, a short run over the damaged-file corpus)"
CC=clang-14 CXX=clang++-14 cmake -S "$QUORVEL_ROOT" -B "$QUORVEL_ROOT/build-fuzz" -DCMAKE_BUILD_TYPE=Debug \
    -DQUORVEL_FUZZ=ON -DQUORVEL_WERROR=ON -DQUORVEL_QT=OFF -DQUORVEL_BENCH=OFF >/dev/null
cmake --build "$QUORVEL_ROOT/build-fuzz" --target score_file_fuzz -j "$(jobs)"
mkdir -p "$QUORVEL_ROOT/build-fuzz/corpus"
"$QUORVEL_ROOT/build-fuzz/tests/fuzz/score_file_fuzz" -max_total_time=30 -print_final_stats=1 \
    "$QUORVEL_ROOT/build-fuzz/corpus" "$QUORVEL_ROOT/tests/fuzz/corpus"

if [ -x "$QUORVEL_ROOT/scripts/check-windows.sh" ]; then
    echo "== Windows build, tests under Wine"
    "$QUORVEL_ROOT/scripts/check-windows.sh"
fi

echo "== browser page (Emscripten), tests in headless Chromium"
"$QUORVEL_ROOT/scripts/build-web.sh" -DQUORVEL_WERROR=ON
install_web_modules
# The first-frame and game tests compare the page with the native build's quorvel-sim.
(cd "$QUORVEL_ROOT/app/web" &&
    QUORVEL_SIM="$QUORVEL_ROOT/build-check/app/sim/quorvel-sim" node --test tests/)

echo "== benchmarks (a short run)"
"$QUORVEL_ROOT/build-check/bench/quorvel-bench" --benchmark_min_time=0.05
