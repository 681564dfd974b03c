#!/usr/bin/env bash
# Makes the seed corpora of the fuzz targets from the guided example (one
# month, so the seeds stay small). Run from anywhere after a build in build/:
#   bash fuzz/make_corpus.sh [path/to/terravel-cli]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cli="${1:-$root/build/src/cli/terravel-cli}"
corpus="$root/fuzz/corpus"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

rm -rf "$corpus"
mkdir -p "$corpus"/{input_file,input_check,work_files,output_file,balance_file,group_file}
sed '3s/.*/1 1 1  99/' "$root/examples/guided_example.inp" > "$work/f.inp"
cp "$work/f.inp" "$corpus/input_file/guided_example.inp"
cp "$work/f.inp" "$corpus/input_check/guided_example.inp"
# Two seasons of half a month: the seasonal lines of the monthly groups.
sed '3s/.*/1 2 0  99/; 4s/.*/0.5 0.5/' "$work/f.inp" > "$corpus/input_check/two_seasons.inp"

(cd "$work" && "$cli" run f.inp >/dev/null 2>&1)
cp "$work/f.out" "$corpus/output_file/guided_example.out"
cp "$work/f.bal" "$corpus/balance_file/guided_example.bal"
cp "$work/f_balance.csv" "$corpus/balance_file/guided_example_balance.csv"
(cd "$work" && "$cli" table f.out --category CrA --month 1 --save month.prn >/dev/null &&
    "$cli" table f.out --category Dw --polygon 5 --save polygon.prn >/dev/null &&
    "$cli" table f.out --category frq --save frq.prn >/dev/null)
for name in month polygon frq; do sed '1s|.*|Filename:_g.prn|' "$work/$name.prn" > "$corpus/group_file/$name.prn"; done

# The work files of the example: their index as the first byte, then their text.
cat > "$work/split.cpp" <<'CPP'
#include <fstream>
#include <iostream>
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"
int main(int, char** argv) {
    using namespace terravel;
    TDataMod data;
    TextRunInterface ui;
    WorkFiles workFiles(argv[2], data, ui);
    if (!readInputFile(argv[1], workFiles).ok) return 1;
    for (int i = 0; i < WorkFileCount; ++i) {
        std::ifstream in(workFiles.pathOf(workFileByIndex(i)), std::ios::binary);
        std::ofstream out(std::string(argv[3]) + "/" + std::string(workFileName(workFileByIndex(i))), std::ios::binary);
        out << static_cast<char>(i) << in.rdbuf();
    }
    return 0;
}
CPP
mkdir -p "$work/files"
c++ -std=c++20 -I "$root/src" "$work/split.cpp" "$root/build/src/model/libterravel_model.a" -o "$work/split-files"
"$work/split-files" "$work/f.inp" "$work/files" "$corpus/work_files"
ls -l "$corpus"/*
