#!/usr/bin/env bash
# Installs what is missing, builds every configuration and runs every test: the C++ files'
# format, the page's scripts under eslint, the desktop metadata, clang-tidy's checks, the native build, the sanitizer build (ASan + UBSan) with the
# desktop program, the score-file fuzzer, the Windows build under Wine, the browser page in
# headless Chromium, and the Debian package and the page built twice to the same bytes.
#
# The builds run one after another on every core; the long runs that use little of the
# machine (the Windows tests with their end-to-end run under Wine, the fuzzer, each build's
# tests) run beside them. Every stage's output is kept in build-logs/STAGE.log.
# A new stage is one line: `stage NAME COMMAND...` for a build, `stage_beside NAME
# COMMAND...` for a run that may go on beside the rest.
source "$(dirname "$0")/lib.sh"
cd "$QUORVEL_ROOT"

ensure_i386
ensure_packages "${QUORVEL_RUN_PACKAGES[@]}" "${QUORVEL_TEST_PACKAGES[@]}" \
    "${QUORVEL_WINE_PACKAGES[@]}" "${QUORVEL_WEB_PACKAGES[@]}"
install_web_modules
# The package and the page carry the last commit's time, never the time of the build.
SOURCE_DATE_EPOCH=$(source_date_epoch)
[ -n "$SOURCE_DATE_EPOCH" ] && export SOURCE_DATE_EPOCH || unset SOURCE_DATE_EPOCH
trap 'stop_stages; exit 130' INT TERM

METAINFO=app/qt/data/io.github.quorvel.Quorvel.metainfo.xml

check_format() {
    git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror
    echo "every C++ file is formatted as .clang-format says"
}

# The page's scripts, their tests and the build's scripts, under eslint.config.js.
check_scripts() {
    cd app/web && npx --no-install eslint .
    echo "the page's scripts are clean under eslint"
}

# The checks of .clang-tidy over every file of the tree the release build compiles but the
# probes that must not compile (the generated files are in the build folder).
clang_tidy() {
    run-clang-tidy-14 -p build-check -j "$(jobs)" -quiet \
        "^(?!.*/tests/layers/probes/)$QUORVEL_ROOT/(?!build)"
    echo "every file the release build compiles is clean under .clang-tidy"
}

# preset_build NAME: configures and builds the CMake preset NAME.
preset_build() {
    cmake --preset "$1" >/dev/null
    cmake --build --preset "$1" -j "$(jobs)"
}

run_tests() { ctest --preset "$1" -j "$(jobs)" "${@:2}"; }

build_fuzzer() {
    CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Debug \
        -DQUORVEL_FUZZ=ON -DQUORVEL_WERROR=ON -DQUORVEL_QT=OFF -DQUORVEL_TESTS=ON \
        -DQUORVEL_BENCH=OFF >/dev/null
    cmake --build build-fuzz --target score_file_fuzz replay_fuzz -j "$(jobs)"
}

# A short run of each over its corpus: damaged score files, replays.
run_fuzzer() {
    mkdir -p build-fuzz/corpus build-fuzz/replay_corpus
    build-fuzz/tests/fuzz/score_file_fuzz -max_total_time=30 -print_final_stats=1 \
        build-fuzz/corpus tests/fuzz/corpus
    build-fuzz/tests/fuzz/replay_fuzz -max_total_time=30 -max_len=4096 -timeout=20 \
        -print_final_stats=1 build-fuzz/replay_corpus tests/fuzz/replay_corpus
}

# The sanitizers see the desktop program too (the preset sets their options); only its
# Debian package is left to the native build.
sanitize_tests() { run_tests sanitize -E '^qt_package_test$'; }

# The first-frame and game tests compare the page with the native build's quorvel-sim.
web_tests() {
    cd app/web && QUORVEL_SIM="$QUORVEL_ROOT/build-check/app/sim/quorvel-sim" node --test tests/
}

benchmarks() { build-check/bench/quorvel-bench --benchmark_min_time=0.05; }

# Both Wine prefixes, made while the Windows program builds; a later check finds them made.
wine_prefixes() {
    app/win32/tests/wine-run.sh cmd /c exit
    app/win32/tests/end_to_end.sh --prepare
}

# The Debian package and the page, built a second time from the same sources in other
# folders, come out byte for byte the same. The second desktop build is the README's plain
# one, configured as if GoogleTest and Google Benchmark were not installed.
reproducible() {
    local again=build-repro
    build "$QUORVEL_ROOT/$again/native" -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON \
        -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    QUORVEL_WEB_BUILD=$QUORVEL_ROOT/$again/web scripts/build-web.sh -DQUORVEL_WERROR=ON
    rm -rf "$again/deb-first" "$again/deb-second"
    (cd build-check && cpack -G DEB -B "$QUORVEL_ROOT/$again/deb-first" >/dev/null)
    (cd "$again/native" && cpack -G DEB -B "$QUORVEL_ROOT/$again/deb-second" >/dev/null)
    cmp "$again"/deb-first/*.deb "$again"/deb-second/*.deb
    diff -r build-web/app/web "$again/web/app/web"
    echo "the Debian package and the page are the same bytes when built again"
}

stage format check_format
stage scripts check_scripts
stage metainfo appstreamcli validate --pedantic --no-net "$METAINFO"

# The longest: the Windows build, then its tests under Wine with the end-to-end run.
stage_beside wine-prefixes wine_prefixes
stage_beside windows scripts/check-windows.sh

stage fuzzer-build build_fuzzer
stage_beside fuzzer run_fuzzer

stage native-build preset_build release
stage_beside native-tests run_tests release
stage_beside clang-tidy clang_tidy
stage_beside benchmarks benchmarks

stage sanitize-build preset_build sanitize
stage_beside sanitize-tests sanitize_tests

stage web-build scripts/build-web.sh -DQUORVEL_WERROR=ON
stage_beside web-tests web_tests

stage reproducible reproducible

stages_done
