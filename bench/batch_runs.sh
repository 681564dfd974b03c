#!/bin/bash
# Timed batch runs: both examples and four copies of each (10 data sets) run
# by "terravel-cli run" with -j 1 and with -j 2, each three times in a
# fresh temporary folder; prints the best wall-clock time of each and their
# ratio. Usage: bash bench/batch_runs.sh [build folder]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cli="${1:-$here/build}/src/cli/terravel-cli"
folder="$(mktemp -d)"
trap 'rm -rf "$folder"' EXIT
names=()
for example in guided_example grid_190; do
    for copy in "" _1 _2 _3 _4; do
        cp "$here/examples/$example.inp" "$folder/$example$copy.inp"
        names+=("$example$copy.inp")
    done
done
best() {  # the best of three wall-clock times of the batch with -j $1, in ms
    local best=0
    for round in 1 2 3; do
        local start end
        start=$(date +%s%N)
        (cd "$folder" && "$cli" run -j "$1" "${names[@]}" >/dev/null 2>&1)
        end=$(date +%s%N)
        local ms=$(((end - start) / 1000000))
        if [ "$best" = 0 ] || [ "$ms" -lt "$best" ]; then best=$ms; fi
    done
    echo "$best"
}
one=$(best 1)
two=$(best 2)
echo "${#names[@]} runs (both examples and four copies of each), best of 3; $(nproc) cores, load average $(cut -d' ' -f1 /proc/loadavg) before:"
echo "  -j 1: $one ms"
echo "  -j 2: $two ms ($((100 * two / one)) % of -j 1)"
