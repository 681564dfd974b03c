#include <gtest/gtest.h>

#include <sys/resource.h>

#include <chrono>
#include <csignal>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/output_files.h"
#include "model/number_forms.h"
#include "test_support.h"

using namespace terravel;
using terravel::test::readLines;
using terravel::test::readText;
using terravel::test::TempFolder;
using terravel::test::writeText;

namespace {

const std::string dash = "     -    ";

// A drained, phreatic polygon with all three land uses and distinct values.
OutputBlock sampleBlock() {
    OutputBlock b;
    b.node = 7;
    b.X = 12.5;
    b.Y = 3.25;
    b.Area = 2500;
    b.Kd = 1;
    b.A = 0.4, b.B = 0.35, b.U = 0.25;
    b.It = 0.21, b.Is = 0.19, b.IaA = 0.15, b.IaB = 0.12;
    b.FfA = 0.6, b.FfB = 0.55, b.FfT = 0.58, b.Io = 0.01;
    b.JsA = 0.9, b.JsB = 0.85, b.EaU = 0.04;
    b.LrA = 0.05, b.LrB = 0.04, b.LrU = 0.001, b.LrT = 0.034;
    b.RrA = 0.002, b.RrB = 0.003, b.RrU = 0.004, b.RrT = 0.0029;
    b.Gti = 0.011, b.Gto = 0.012, b.Qv = 0.03;
    b.Gqi = 0.02, b.Gqo = 0.015;
    b.Gd = 0.009, b.Ga = 0.006, b.Gb = 0.003, b.Gw = 0.002;
    b.Dw = 1.75, b.Hw = 98.25, b.Hq = 97.5;
    b.Sto = -0.001, b.Zs = 0.3;
    b.Uc = 0.1;
    b.CrA = 4.1, b.CrB = 3.9, b.CrU = 6.2;
    b.Cxf = 5, b.Cxa = 4.5, b.Cxb = 5.5, b.Cqf = 3;
    b.Cti = 2.5, b.Cqi = 2.6;
    b.Ci = 0.8, b.Cd = 5.1, b.Cw = 3.3;
    b.nrOfSides = 4;
    b.sideNode = {2, 3, 8, 12, 0, 0};
    b.sideFlow = {1.5, -2.25, 0, 1234.5, 0, 0};
    return b;
}

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> blockLines(OutputBlock block, int month = 3) {
    applyOutputAdjustments(block);
    std::string text;
    appendOutputBlockText(text, block, month, "/data/run1.out");
    return splitLines(text);
}

// Reads a value line the way the readers do: a first label of 8 characters,
// then alternately a value field of 12 and a label field of 8. Returns the
// labels (blanks removed) and the value fields (blanks removed).
std::vector<std::pair<std::string, std::string>> gridFields(const std::string& line) {
    auto squeeze = [](std::string text) {
        std::erase(text, ' ');
        return text;
    };
    std::vector<std::pair<std::string, std::string>> fields;
    for (size_t at = 0; at < line.size(); at += 20) {
        const std::string label = squeeze(line.substr(at, 8));
        const std::string value = at + 8 < line.size() ? squeeze(line.substr(at + 8, 12)) : "";
        fields.emplace_back(label, value);
    }
    return fields;
}

// The symbols of value lines 5..21 of a block, in order.
const std::vector<std::vector<std::string>> blockSymbols = {
    {"It", "Is", "IaA", "IaB"},  {"FfA", "FfB", "FfT", "Io"},  {"JsA", "JsB", "EaU"},       {"LrA", "LrB", "LrU", "LrT"},
    {"RrA", "RrB", "RrU", "RrT"}, {"Gti", "Gto", "Qv"},         {"Gqi", "Gqo", "Gaq", "Gnt"}, {"Gd", "Ga", "Gb", "Gw"},
    {"Dw", "Hw", "Hq"},          {"Sto", "Zs"},                {"A", "B", "U"},             {"Uc", "Kr"},
    {"CrA", "CrB", "CrU", "Cr4"}, {"C1*", "C2*", "C3*"},        {"Cxf", "Cxa", "Cxb", "Cqf"}, {"Cti", "Cqi"},
    {"Ci", "Cd", "Cw"},
};

// The value fields of a block by symbol, read through the grid ("-" for a dash).
std::vector<std::pair<std::string, std::string>> blockValues(const std::vector<std::string>& lines) {
    std::vector<std::pair<std::string, std::string>> values;
    for (int i = 4; i < 21; ++i)
        for (const auto& [label, value] : gridFields(lines[i])) values.emplace_back(label.substr(0, label.size() - 1), value);
    return values;
}

std::string valueOf(const std::vector<std::string>& lines, const std::string& symbol) {
    for (const auto& [label, value] : blockValues(lines))
        if (label == symbol) return value;
    return "<no " + symbol + ">";
}

}  // namespace

TEST(OutputBlockText, LinesLabelsAndGrid) {
    const std::vector<std::string> lines = blockLines(sampleBlock(), 3);
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "  MONTH:     3    Name of output file:   /data/run1.out");
    EXPECT_EQ(lines[1], " *************");
    EXPECT_EQ(lines[2], "  Polygon:   7    X (cm):   12.500      Y (cm):    3.250");
    EXPECT_EQ(lines[3], std::string(36, ' ') + " Area (m2):   2500.000");
    EXPECT_EQ(lines[4], "  It  =  2.10E-001    Is  =  1.90E-001    IaA =  1.50E-001    IaB =  1.20E-001");
    EXPECT_EQ(lines[15], "  Uc  =      -        Kr  =   0");
    EXPECT_EQ(lines[21], " #");
    // The month and polygon numbers stand where the readers take them.
    EXPECT_EQ(parseInteger(lines[0].substr(10, 6)), 3);
    EXPECT_EQ(parseInteger(lines[2].substr(10, 8)), 7);

    // Every value line lies on the 8/12 grid, labels in the listed order, and
    // every value reads back to within its three significant digits.
    for (size_t i = 0; i < blockSymbols.size(); ++i) {
        const auto fields = gridFields(lines[4 + i]);
        ASSERT_EQ(fields.size(), blockSymbols[i].size()) << lines[4 + i];
        for (size_t k = 0; k < fields.size(); ++k) {
            EXPECT_EQ(fields[k].first, blockSymbols[i][k] + "=") << lines[4 + i];
            EXPECT_TRUE(fields[k].second == "-" || parseNumber(fields[k].second).has_value()) << lines[4 + i];
        }
    }
    const OutputBlock b = sampleBlock();
    const std::pair<const char*, double> expected[] = {
        {"Gaq", b.Gqi - b.Gqo - b.Gw}, {"Gnt", b.Gqi - b.Gqo - b.Gw + b.Gti - b.Gto - b.Gd},
        {"Hw", b.Hw}, {"Sto", b.Sto}, {"Cxa", b.Cxa}, {"Cw", b.Cw}, {"CrU", b.CrU}};
    for (const auto& [symbol, value] : expected)
        EXPECT_NEAR(*parseNumber(valueOf(lines, symbol)), value, std::abs(value) * 5e-3 + 1e-12) << symbol;
}

// Which values are dashes, for the keys and land uses that decide it.
TEST(OutputBlockText, Dashes) {
    struct Case {
        const char* name;
        void (*change)(OutputBlock&);
        std::vector<std::string> dashes;  // symbols written as a dash
        std::vector<std::string> values;  // symbols written as a value
    };
    const Case cases[] = {
        {"all land uses, drained, phreatic", [](OutputBlock&) {},
         {"Hq", "Cr4", "C1*", "C2*", "C3*", "Cxf", "Uc"},
         {"It", "IaA", "IaB", "EaU", "LrU", "Gd", "Sto", "Zs", "Cxa", "Cxb", "Ci", "Cd", "Cw"}},
        {"no B land", [](OutputBlock& b) { b.A = 0.3, b.B = 0, b.U = 0.7; },
         {"IaB", "FfB", "JsB", "LrB", "RrB", "B", "CrB"},
         {"IaA", "FfA", "FfT", "EaU", "LrU", "RrU", "LrT", "RrT", "U"}},
        {"no drains, semi-confined", [](OutputBlock& b) { b.Kd = 0, b.Ksc = 1; },
         {"Gd", "Ga", "Gb", "Cxa", "Cxb", "Cd"}, {"Gw", "Hq", "Cxf", "Cqf"}},
        {"no surface salt, no wells", [](OutputBlock& b) { b.Zs = 0, b.Gw = 0.0005; },
         {"Sto", "Zs", "Cw"}, {"Gw", "Io"}},
        {"nothing irrigated", [](OutputBlock& b) { b.A = 0, b.B = 0, b.U = 1; },
         {"It", "Is", "IaA", "IaB", "FfA", "FfB", "FfT", "JsA", "JsB", "LrA", "LrB", "RrA", "RrB", "A", "B", "CrA",
          "CrB", "Ci"},
         {"Io", "EaU", "LrU", "LrT", "RrU", "RrT", "U", "CrU"}},
        {"0.001 is present, 0.0009 absent", [](OutputBlock& b) { b.A = 0.001, b.B = 0.0009, b.U = 0.9981; },
         {"IaB", "B", "CrB"}, {"IaA", "A", "CrA"}},
        {"U of 0.001 left by A + B = 0.999 is present",
         [](OutputBlock& b) { b.A = 0.062, b.B = 0.937, b.U = 1.0 - b.A - b.B; }, {}, {"EaU", "LrU", "RrU", "U", "CrU"}},
        {"rotation 1", [](OutputBlock& b) { b.Kr = 1, b.Uc = 0.5; },
         {"CrA", "CrB", "Cr4", "C2*", "C3*"}, {"Uc", "CrU", "C1*"}},
        {"rotation 2 with Ac = 1", [](OutputBlock& b) { b.Kr = 2, b.Ac = 1; },
         {"CrB", "CrU", "Cr4", "C1*", "C2*", "C3*", "Uc"}, {"CrA"}},
        {"rotation 3", [](OutputBlock& b) { b.Kr = 3, b.Bc = 0.5; },
         {"CrA", "CrU", "Cr4", "C1*", "C2*"}, {"CrB", "C3*"}},
        {"rotation 4", [](OutputBlock& b) { b.Kr = 4; },
         {"CrA", "CrB", "CrU", "C1*", "C2*", "C3*"}, {"Cr4"}},
    };
    for (const Case& c : cases) {
        OutputBlock block = sampleBlock();
        c.change(block);
        const std::vector<std::string> lines = blockLines(block);
        ASSERT_EQ(lines.size(), 22u) << c.name;
        for (const std::string& symbol : c.dashes) EXPECT_EQ(valueOf(lines, symbol), "-") << c.name << ": " << symbol;
        for (const std::string& symbol : c.values)
            EXPECT_TRUE(parseNumber(valueOf(lines, symbol)).has_value()) << c.name << ": " << symbol;
    }
    // Without drains the discharge line keeps Gw in the columns it has with drains.
    OutputBlock undrained = sampleBlock();
    undrained.Kd = 0;
    EXPECT_EQ(blockLines(undrained)[11], "  Gd  = " + dash + "    Ga  = " + dash + "    Gb  = " + dash + "    Gw  =  2.00E-003");
}

TEST(OutputBlockText, OnlyBAndULandGivesFixedPointPercolationAndRise) {
    OutputBlock block = sampleBlock();
    block.A = 0, block.B = 0.5, block.U = 0.5;
    block.LrB = 0.04, block.LrU = 0.0012, block.LrT = 0.0206;
    block.RrB = 0.003, block.RrU = 12.3456, block.RrT = -0.0004;
    const std::vector<std::string> lines = blockLines(block);
    EXPECT_EQ(lines[7], "  LrA = " + dash + "    LrB =      0.040    LrU =      0.001    LrT =      0.021");
    EXPECT_EQ(lines[8], "  RrA = " + dash + "    RrB =      0.003    RrU =     12.346    RrT =      0.000");
    // Other land-use mixes keep the E-form.
    block.U = 0.0005;
    EXPECT_EQ(blockLines(block)[7], "  LrA = " + dash + "    LrB =  4.00E-002    LrU = " + dash + "    LrT =  2.06E-002");
}

TEST(OutputBlockText, AdjustmentsBeforeWriting) {
    OutputBlock block = sampleBlock();
    block.A = 0, block.B = 0.0005, block.U = 0.9995;
    applyOutputAdjustments(block);
    EXPECT_EQ(block.IaA, 0);
    EXPECT_EQ(block.IaB, 0);
    EXPECT_EQ(block.It, 0);  // no field irrigation left, so no irrigation at all
    EXPECT_EQ(block.Is, 0);
    EXPECT_EQ(block.CrA, 0);  // salinities of absent land uses become 0
    EXPECT_EQ(block.CrB, 0);
    EXPECT_EQ(block.CrU, 6.2);
    // With rotation the arrays carry other symbols and stay as they are.
    block = sampleBlock();
    block.Kr = 2, block.A = 0;
    applyOutputAdjustments(block);
    EXPECT_EQ(block.CrA, 4.1);
    EXPECT_EQ(block.IaA, 0);
    EXPECT_EQ(block.It, 0.21);  // IaB is left, so the irrigation stays
}

TEST(FrequencyFile, ValuesFromAreaAndSalinity) {
    const auto values = frequencyValues(4, 50);
    const double expected[] = {2.88, 3.45, 4.03, 4.86};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(formatE(values[i], 10), formatE(expected[i], 10)) << i;
    // The area selects the coefficients: up to 100 m2 the first row, above it the second.
    EXPECT_EQ(frequencyValues(4, 100), values);
    EXPECT_NE(frequencyValues(4, 100.5), values);
    EXPECT_DOUBLE_EQ(frequencyValues(1, 100.5)[1], 0.81 - 0.32 * std::log(-std::log(0.4)));
    EXPECT_DOUBLE_EQ(frequencyValues(1, 10000)[1], 0.76 - 0.41 * std::log(-std::log(0.4)));
    EXPECT_DOUBLE_EQ(frequencyValues(1, 20000)[1], 0.69 - 0.52 * std::log(-std::log(0.4)));
    EXPECT_EQ(frequencyValues(0, 5000), (std::array<double, 4>{0, 0, 0, 0}));

    OutputBlock block = sampleBlock();
    block.Area = 50;
    block.CrA = 4;
    std::string text;
    appendFrequencyLines(text, block, 1);
    const std::vector<std::string> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  \"CrA in NODE\"   1  2.88E+000 3.45E+000 4.03E+000 4.86E+000");
    EXPECT_EQ(lines[1].substr(0, 21), "  \"CrB in NODE\"   1  ");
    EXPECT_EQ(lines[2].substr(0, 15), "  \"CrU in NODE\"");
}

TEST(FrequencyFile, SalinityLinesByRotationKey) {
    const std::pair<int, std::vector<std::string>> cases[] = {
        {0, {"CrA", "CrB", "CrU"}}, {1, {"C1*", "CrU"}}, {2, {"C2*", "CrA"}}, {3, {"C3*", "CrB"}}, {4, {"Cr4"}}};
    for (const auto& [Kr, symbols] : cases) {
        OutputBlock block = sampleBlock();
        block.Kr = Kr;
        std::string text;
        appendFrequencyLines(text, block, 12);
        const std::vector<std::string> lines = splitLines(text);
        ASSERT_EQ(lines.size(), symbols.size()) << Kr;
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].substr(0, 21), "  \"" + symbols[i] + " in NODE\"  12  ") << Kr;
            EXPECT_EQ(lines[i].size(), 21u + 9 + 30) << Kr;  // "%8.3e" fills 9 characters
        }
    }
}

TEST(FlowFile, PolygonLines) {
    std::string text;
    appendFlowLines(text, sampleBlock());
    const std::vector<std::string> lines = splitLines(text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "  \"from node\"   7");
    EXPECT_EQ(lines[1], "- - \"to node:\"          2          3          8         12");
    EXPECT_EQ(lines[2], "- - -               1.50E+000 -2.25E+000  0.00E+000  1.23E+003");
}

// The file tests run with the text written on the object's own thread and in
// the caller's thread.
class OutputFilesWriting : public ::testing::TestWithParam<OutputWriting> {};

INSTANTIATE_TEST_SUITE_P(Both, OutputFilesWriting,
                         ::testing::Values(OutputWriting::OwnThread, OutputWriting::CallerThread),
                         [](const ::testing::TestParamInfo<OutputWriting>& writing) {
                             return std::string(writing.param == OutputWriting::OwnThread ? "OwnThread" : "CallerThread");
                         });

// Three months written the way a stepwise calculation writes them: the
// set-up and month 1 in the first run, then one appended month per run.
TEST_P(OutputFilesWriting, StepwiseMonthsAppendToOneFile) {
    TempFolder folder;
    const auto input = folder / "field.inp";
    OutputBlock first = sampleBlock(), second = sampleBlock();
    second.node = 9;
    second.nrOfSides = 3;
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.create(input, 2)) << files.errorText();
        for (int month : {0, 1}) {
            ASSERT_TRUE(files.writeBlock(1, first, month));
            ASSERT_TRUE(files.writeBlock(2, second, month));
        }
        ASSERT_TRUE(files.close()) << files.errorText();
    }
    for (int month : {2, 3}) {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.openForAppend(input, 2)) << files.errorText();
        ASSERT_TRUE(files.writeBlock(1, first, month));
        ASSERT_TRUE(files.writeBlock(2, second, month));
        ASSERT_TRUE(files.close()) << files.errorText();
    }
    const auto names = OutputFileNames::besideInput(input);
    EXPECT_EQ(names.out, folder / "field.out");
    const std::string outPath = std::filesystem::absolute(names.out).lexically_normal().string();

    const std::vector<std::string> out = readLines(names.out);
    ASSERT_EQ(out.size(), 9u + 8 * 22);
    EXPECT_EQ(out[0], "");
    EXPECT_EQ(out[1], " TERRAVEL: A predictive computation method for soil and groundwater,");
    EXPECT_EQ(out[3], " varying hydrologic conditions and watermanagement options.");
    for (int i = 4; i < 8; ++i) EXPECT_EQ(out[i][0], ' ');
    EXPECT_EQ(out[8], "");
    for (int k = 0; k < 8; ++k) {
        const size_t at = 9 + 22 * k;
        EXPECT_EQ(out[at], "  MONTH: " + formatInt(k / 2, 5) + "    Name of output file:   " + outPath);
        EXPECT_EQ(parseInteger(out[at + 2].substr(10, 8)), k % 2 ? 9 : 7);
        EXPECT_EQ(out[at + 21], " #");
    }

    const std::vector<std::string> frq = readLines(names.frq);
    const std::vector<std::string> gwt = readLines(names.gwt);
    for (const auto* file : {&frq, &gwt}) {
        ASSERT_GE(file->size(), 12u);
        EXPECT_EQ(std::vector<std::string>(file->begin() + 1, file->begin() + 8),
                  std::vector<std::string>(out.begin() + 1, out.begin() + 8));
        EXPECT_EQ((*file)[8], " This file is meant for spreadsheet use.");
        EXPECT_EQ((*file)[9], "");
        EXPECT_EQ((*file)[11], "");
    }
    EXPECT_EQ(frq[10], " \"Name of this file: " + std::filesystem::absolute(names.frq).lexically_normal().string());
    // Per month: 5 heading lines, 3 salinity lines per polygon, " #", empty.
    ASSERT_EQ(frq.size(), 12u + 4 * (5 + 6 + 2));
    ASSERT_EQ(gwt.size(), 12u + 4 * (4 + 6 + 2));
    for (int month = 0; month < 4; ++month) {
        const size_t f = 12 + 13 * month;
        EXPECT_EQ(frq[f], "  MONTH:  " + formatInt(month, 4));
        EXPECT_EQ(frq[f + 1], " *************");
        EXPECT_EQ(frq[f + 2], "- - -                \"Cumulative frequency of soil salinity\"");
        EXPECT_EQ(frq[f + 3], "- Salinity-type/node -  20%       40%       60%       80%    ");
        EXPECT_EQ(frq[f + 4], "- ------------------------------------------------------------");
        EXPECT_EQ(frq[f + 8].substr(0, 21), "  \"CrA in NODE\"   2  ");
        EXPECT_EQ(frq[f + 11], " #");
        EXPECT_EQ(frq[f + 12], "");
        const size_t g = 12 + 12 * month;
        EXPECT_EQ(gwt[g], "  MONTH:  " + formatInt(month, 4));
        EXPECT_EQ(gwt[g + 1], " ************");
        EXPECT_EQ(gwt[g + 2], "- - -                \"Flow of the groundwater (m3/season)\"");
        EXPECT_EQ(gwt[g + 3], "- - -             \"---------------------------------------\"");
        EXPECT_EQ(gwt[g + 7], "  \"from node\"   9");
        EXPECT_EQ(gwt[g + 8], "- - \"to node:\"          2          3          8");
        EXPECT_EQ(gwt[g + 10], " #");
        EXPECT_EQ(gwt[g + 11], "");
    }
}

// A run that stops without closing its files leaves the earlier output as it
// was; a run that failed for accuracy removes the files.
TEST_P(OutputFilesWriting, UnfinishedAndDiscardedRuns) {
    TempFolder folder;
    const auto input = folder / "field.inp";
    const auto names = OutputFileNames::besideInput(input);
    OutputBlock block = sampleBlock();
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.create(input, 1));
        files.writeBlock(1, block, 0);
        ASSERT_TRUE(files.close());
    }
    const std::string before = readText(names.out);
    const std::string frqBefore = readText(names.frq);
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.create(input, 1));
        for (int month = 0; month < 400; ++month) files.writeBlock(1, block, month);  // more than one buffer
    }
    EXPECT_EQ(readText(names.out), before);
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.openForAppend(input, 1));
        for (int month = 1; month < 400; ++month) files.writeBlock(1, block, month);
    }
    EXPECT_EQ(readText(names.out), before);
    EXPECT_EQ(readText(names.frq), frqBefore);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);  // no temporary files left

    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.openForAppend(input, 1));
        files.writeBlock(1, block, 1);
        files.discard();
        EXPECT_FALSE(files.isOpen());
    }
    EXPECT_FALSE(std::filesystem::exists(names.out));
    EXPECT_FALSE(std::filesystem::exists(names.frq));
    EXPECT_FALSE(std::filesystem::exists(names.gwt));

    // Appending to files that are gone starts them again with their headers.
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.openForAppend(input, 1));
        files.writeBlock(1, block, 5);
        ASSERT_TRUE(files.close());
    }
    const std::vector<std::string> out = readLines(names.out);
    ASSERT_EQ(out.size(), 9u + 22);
    EXPECT_EQ(parseInteger(out[9].substr(10, 6)), 5);
}

// While the months of a run are written, the files on disk keep the months
// before it, more than a buffer full later too: a kill at that moment leaves
// whole months.
TEST_P(OutputFilesWriting, FilesOnDiskChangeOnlyAtClose) {
    TempFolder folder;
    const auto input = folder / "field.inp";
    const auto names = OutputFileNames::besideInput(input);
    OutputBlock block = sampleBlock();
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.create(input, 1));
        files.writeBlock(1, block, 0);
        ASSERT_TRUE(files.close());
    }
    const std::string out = readText(names.out), frq = readText(names.frq), gwt = readText(names.gwt);
    OutputFiles files(GetParam());
    ASSERT_TRUE(files.openForAppend(input, 1));
    for (int month = 1; month < 400; ++month) files.writeBlock(1, block, month);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the writing thread catches up
    EXPECT_TRUE(readText(names.out) == out);
    EXPECT_TRUE(readText(names.frq) == frq);
    EXPECT_TRUE(readText(names.gwt) == gwt);
    ASSERT_TRUE(files.close());
    EXPECT_EQ(readText(names.out).substr(0, out.size()), out);
    EXPECT_GT(readText(names.out).size(), out.size() + 300 * 1000);
}

TEST(OutputFiles, FolderThatCannotBeWritten) {
    TempFolder folder;
    OutputFiles files;
    EXPECT_FALSE(files.create(folder / "missing" / "field.inp", 1));
    EXPECT_NE(files.errorText().find("field.out\" could not be created"), std::string::npos) << files.errorText();
    OutputBlock block = sampleBlock();
    EXPECT_FALSE(files.writeBlock(1, block, 0));
    EXPECT_FALSE(files.close());
}

namespace {

// Blocks that differ from polygon to polygon and month to month, with every
// rotation key and several land-use mixes.
OutputBlock variedBlock(int position, int month) {
    OutputBlock b = sampleBlock();
    b.node = position + 1000;
    b.Kr = (position + month) % 5;
    b.A = (position % 3 == 0) ? 0 : 0.4;
    b.B = (position % 4 == 0) ? 0 : 0.35;
    b.U = 1 - b.A - b.B;
    b.Hw = 98.25 + 0.001 * position - 0.01 * month;
    b.CrA = 4.1 + 0.01 * month;
    b.sideFlow[1] = -2.25 * position;
    b.nrOfSides = position % 7;
    return b;
}

// The three files of a run of `nrOfIntPoly` polygons written in the given
// way: months 0 and 1 and the first polygons of month 2 in a first run (it
// stops inside a month), months 3 and 4 appended by a second run.
std::vector<std::string> stepwiseFiles(const std::filesystem::path& input, int nrOfIntPoly, OutputWriting writing) {
    {
        OutputFiles files(writing);
        EXPECT_TRUE(files.create(input, nrOfIntPoly)) << files.errorText();
        for (int month = 0; month <= 2; ++month)
            for (int p = 1; p <= (month < 2 ? nrOfIntPoly : nrOfIntPoly / 2); ++p) {
                OutputBlock block = variedBlock(p, month);
                EXPECT_TRUE(files.writeBlock(p, block, month));
            }
        EXPECT_TRUE(files.close()) << files.errorText();
    }
    {
        OutputFiles files(writing);
        EXPECT_TRUE(files.openForAppend(input, nrOfIntPoly)) << files.errorText();
        for (int month = 3; month <= 4; ++month)
            for (int p = 1; p <= nrOfIntPoly; ++p) {
                OutputBlock block = variedBlock(p, month);
                EXPECT_TRUE(files.writeBlock(p, block, month));
            }
        EXPECT_TRUE(files.close()) << files.errorText();
    }
    const auto names = OutputFileNames::besideInput(input);
    std::vector<std::string> texts = {readText(names.out), readText(names.frq), readText(names.gwt)};
    for (const auto* path : {&names.out, &names.frq, &names.gwt}) std::filesystem::remove(*path);
    return texts;
}

// A limit on the size of the files the process writes, for making a write
// fail half-way through a run; the previous limit is restored at the end.
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::uintmax_t bytes) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead
        active_ = getrlimit(RLIMIT_FSIZE, &previous_) == 0;
        rlimit limit = previous_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        active_ = active_ && (previous_.rlim_max == RLIM_INFINITY || limit.rlim_cur <= previous_.rlim_max) &&
                  setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        if (active_) setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool active() const { return active_; }

private:
    rlimit previous_{};
    bool active_ = false;
    void (*previousHandler_)(int) = nullptr;
};

}  // namespace

// The writing thread formats the same bytes as the caller's thread, also with
// months larger than one hand-over, a run that stops inside a month and a
// stepwise month appended.
TEST(OutputFiles, SameBytesOnTheOwnThreadAsInTheCallersThread) {
    TempFolder folder;
    const auto input = folder / "field.inp";
    const int NI = static_cast<int>(OutputFiles::maxBlocksPerHandOver) + 7;
    const std::vector<std::string> caller = stepwiseFiles(input, NI, OutputWriting::CallerThread);
    const std::vector<std::string> own = stepwiseFiles(input, NI, OutputWriting::OwnThread);
    ASSERT_GT(caller[0].size(), 5u * 1000 * 1000);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(own[i] == caller[i]) << "file " << i << " differs";
    // Month 2 stops half-way: it has no month end, the heading of month 3 follows its last line.
    for (int i : {1, 2}) {
        const std::string& text = caller[static_cast<size_t>(i)];
        const size_t month3 = text.find("  MONTH:     3\n");
        ASSERT_NE(month3, std::string::npos);
        EXPECT_NE(text.substr(month3 - 4, 4), " #\n\n");
        size_t monthEnds = 0;
        for (size_t at = text.find("\n #\n\n"); at != std::string::npos; at = text.find("\n #\n\n", at + 1)) ++monthEnds;
        EXPECT_EQ(monthEnds, 4u);
    }
}

// A write that fails in the middle of a run is reported by writeBlock (within
// the few months the writing thread may lag behind) and by close(), naming the
// file; the files of the previous run stay whole, fresh or appended to.
TEST_P(OutputFilesWriting, WriteFailureDuringTheRunIsReported) {
    TempFolder folder;
    const auto input = folder / "field.inp";
    const auto names = OutputFileNames::besideInput(input);
    const int NI = 10;
    auto writeMonths = [&](OutputFiles& files, int firstMonth, int& failedAt) {
        failedAt = -1;
        for (int month = firstMonth; month < firstMonth + 2000 && failedAt < 0; ++month)
            for (int p = 1; p <= NI; ++p) {
                OutputBlock block = variedBlock(p, month);
                if (!files.writeBlock(p, block, month)) {
                    failedAt = month;
                    break;
                }
            }
    };
    {
        OutputFiles files(GetParam());
        ASSERT_TRUE(files.create(input, NI));
        int failedAt = 0;
        writeMonths(files, 0, failedAt);
        ASSERT_EQ(failedAt, -1);
        ASSERT_TRUE(files.close());
    }
    const std::string out = readText(names.out), frq = readText(names.frq), gwt = readText(names.gwt);
    ASSERT_GT(out.size(), 1000u * 1000);

    for (bool append : {false, true}) {
        SCOPED_TRACE(append ? "appending" : "fresh");
        OutputFiles files(GetParam());
        ASSERT_TRUE(append ? files.openForAppend(input, NI) : files.create(input, NI));
        int failedAt = -1;
        {
            FileSizeLimit limit(append ? out.size() + 300 * 1000 : 300 * 1000);
            if (!limit.active()) GTEST_SKIP() << "the file size limit cannot be set";
            writeMonths(files, 1, failedAt);
            EXPECT_FALSE(files.close());
        }
        // 300 kB take about 16 months of 10 blocks; the thread lags a few months at most.
        EXPECT_GT(failedAt, 5);
        EXPECT_LT(failedAt, 40);
        EXPECT_NE(files.errorText().find("field.out\" could not be written"), std::string::npos) << files.errorText();
        EXPECT_TRUE(readText(names.out) == out);
        EXPECT_TRUE(readText(names.frq) == frq);
        EXPECT_TRUE(readText(names.gwt) == gwt);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 3);  // no temporary files left
    }
}
