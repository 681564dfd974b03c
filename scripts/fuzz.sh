#!/usr/bin/env bash
# Builds everything with clang, AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/, runs the unit tests once there, then runs each fuzz
# target of fuzz/ for a while (30 seconds unless FUZZ_SECONDS says otherwise).
# A finding ends the script with a failure, its reproducer printed.
#
#   bash scripts/fuzz.sh                      # all of it, as CI runs it
#   FUZZ_SECONDS=3600 bash scripts/fuzz.sh fuzz_output_file   # one target, one hour, no unit tests
set -euo pipefail
TERRAVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
. "$TERRAVEL_ROOT/scripts/deps.sh"
terravel_install_deps
terravel_install_fuzz_deps

build="$TERRAVEL_ROOT/build-sanitize"
seconds="${FUZZ_SECONDS:-30}"
targets=(fuzz_input_file fuzz_input_check fuzz_work_files fuzz_output_file fuzz_balance_file fuzz_group_file)
[ $# -gt 0 ] && targets=("$@")

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S "$TERRAVEL_ROOT" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTERRAVEL_SANITIZE=ON -DTERRAVEL_BUILD_FUZZ=ON \
    -DTERRAVEL_BUILD_BENCH=OFF "${launcher[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$TERRAVEL_ROOT/scripts/lsan.supp:print_suppressions=0"
if [ $# -eq 0 ]; then
    echo "== Unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
    (cd "$build" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" --timeout 900)
fi

failed=0
for target in "${targets[@]}"; do
    corpus="$TERRAVEL_ROOT/fuzz/corpus/${target#fuzz_}"
    work="$(mktemp -d)"
    mkdir -p "$work/corpus" "$work/findings"
    echo "== $target: $seconds s from the seeds in fuzz/corpus/${target#fuzz_}"
    # New inputs go to a corpus of this run; the seeds in the repository stay as they are.
    if (cd "$work" && "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
            -print_final_stats=1 -artifact_prefix="$work/findings/" "$work/corpus" "$corpus" 2>"$work/log"); then
        grep -E '^stat::number_of_executed_units|^Done [0-9]+ runs' "$work/log" || true
    else
        failed=1
        tail -n 80 "$work/log"
        for finding in "$work"/findings/*; do
            [ -e "$finding" ] || continue
            echo "== Finding of $target: $(basename "$finding") ($(stat -c %s "$finding") bytes), base64:"
            base64 "$finding"
            echo "== To reproduce: base64 -d > input <<'END' (the text above) END; $build/fuzz/$target input"
        done
    fi
    rm -rf "$work"
done
exit $failed
