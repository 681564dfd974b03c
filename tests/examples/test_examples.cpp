// The example data sets of examples/: they are written as the program writes
// an input file, pass the full input check, run to the end at accuracy level 1
// from the command line, and give plausible results: levels between the
// aquifer bottom and the soil surface, non-negative salinities, drain
// discharge from every drained polygon, months 0..N in the output file, and
// the stepwise calculation labelling its months 1, 2, 3, ...
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "checks/input_check.h"
#include "checks/run_input.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"
#include "output/output_reader.h"
#include "test_support.h"

namespace terravel {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;

struct Example {
    const char* file;
    int NrOfIntPoly;
    int NrOfExtPoly;
    int NrOfMonths;
    // Plausible range of the water-table depth of every polygon in every month, m.
    double lowestDw, deepestDw;
};

void PrintTo(const Example& example, std::ostream* os) { *os << example.file; }

const Example examples[] = {
    {"guided_example.inp", 9, 12, 24, 1.3, 1.8},
    {"grid_190.inp", 190, 58, 99, 1.3, 2.6},
};

fs::path copyExample(const Example& example, const TempFolder& folder) {
    const fs::path target = folder / example.file;
    fs::copy_file(test::sourcePath("examples") / example.file, target);
    return target;
}

// The input as the run sees it (counts, keys, levels), read by the full input check.
RunInput checkedInput(const fs::path& input, const fs::path& workingFolder) {
    InputCheckSettings settings;
    settings.inputFile = input;
    settings.workingFolder = workingFolder;
    RunInput run;
    const InputCheckResult result = runFullInputCheck(settings, run);
    EXPECT_FALSE(result.errorsFound()) << result.failure;
    for (const std::string& line : result.messageLines()) ADD_FAILURE() << line;
    return run;
}

// One quantity of a group for one polygon over months 0..N.
std::vector<double> perPolygon(const fs::path& out, std::string_view key, int node, int lastMonth, int quantity) {
    GroupReadRequest request;
    request.readKey = key;
    request.type = TableType::PerPolygon;
    request.polygon = node;
    request.lastMonth = lastMonth;
    const GroupReadResult result = readOutputGroup(out, request);
    EXPECT_TRUE(result.ok()) << key << " of polygon " << node << ": " << result.error;
    EXPECT_TRUE(result.notes.empty()) << key << " of polygon " << node << ": " << result.notes.front();
    if (!result.ok() || quantity >= static_cast<int>(result.values.size())) return {};
    return result.values[static_cast<size_t>(quantity)];
}

// The quantities of a group for every internal polygon in one month: [q][polygon].
std::vector<std::vector<double>> perMonth(const fs::path& out, std::string_view key, int month,
                                          const std::vector<int>& nodes) {
    GroupReadRequest request;
    request.readKey = key;
    request.type = TableType::PerMonth;
    request.month = month;
    request.internalNodes = nodes;
    const GroupReadResult result = readOutputGroup(out, request);
    EXPECT_TRUE(result.ok()) << key << " of month " << month << ": " << result.error;
    EXPECT_TRUE(result.notes.empty()) << key << " of month " << month << ": " << result.notes.front();
    for (auto& values : result.values) EXPECT_EQ(values.size(), nodes.size()) << key << " of month " << month;
    return result.ok() ? result.values : std::vector<std::vector<double>>{};
}

// Every month of a short run; a sample of the months of a long one.
std::vector<int> monthsToCheck(int N) {
    std::vector<int> months;
    if (N <= 30) {
        for (int m = 0; m <= N; ++m) months.push_back(m);
    } else {
        months = {0, 1, 2, N / 4, N / 2, N - 1, N};
    }
    return months;
}

// The month numbers of the block first lines of an output file, in file order.
std::vector<int> blockMonths(const fs::path& out) {
    std::vector<std::string> lines;
    EXPECT_TRUE(readAllLines(out, lines));
    std::vector<int> months;
    for (const std::string& line : lines)
        if (isBlockStart(line))
            if (auto month = blockMonthNumber(line)) months.push_back(*month);
    return months;
}

// A command line of the built terravel-cli; paths are quoted for the shell.
std::string quoted(const fs::path& path) {
    std::string text = "'";
    text += path.string();
    text += "'";
    return text;
}
std::string cli(const std::string& command, const fs::path& input, const char* options = "") {
    std::string text = quoted(test::cliPath());
    text += ' ';
    text += command;
    text += ' ';
    text += quoted(input);
    text += options;
    return text;
}

class ExampleDataSet : public ::testing::TestWithParam<Example> {};

TEST_P(ExampleDataSet, IsWrittenAsTheProgramWritesIt) {
    // Reading the file into the work files and writing it again gives the same bytes.
    const Example& example = GetParam();
    TempFolder folder;
    const fs::path input = copyExample(example, folder);
    TDataMod data;
    TextRunInterface ui;
    WorkFiles work(folder.path(), data, ui);
    const InputFileResult read = readInputFile(input, work);
    ASSERT_TRUE(read.ok) << read.message;
    ASSERT_TRUE(prepareForEditing(work));
    EXPECT_EQ(data.general.NrOfIntPoly, example.NrOfIntPoly);
    EXPECT_EQ(data.general.NrOfExtPoly, example.NrOfExtPoly);
    EXPECT_EQ(data.general.NrOfMonths, example.NrOfMonths);
    EXPECT_EQ(data.general.Accuracy, 1);
    const fs::path again = folder / "again.inp";
    const InputFileResult written = writeInputFile(again, work);
    ASSERT_TRUE(written.ok) << written.message;
    EXPECT_EQ(test::readText(again), test::readText(input));
    EXPECT_TRUE(ui.messages.empty()) << ui.messages.front();
}

TEST_P(ExampleDataSet, PassesTheFullInputCheck) {
    const Example& example = GetParam();
    TempFolder folder;
    const fs::path input = copyExample(example, folder);
    std::string out, err;
    EXPECT_EQ(test::runCommand(cli("check", input), folder.path(), &out, &err),
              0)
        << out << err;
    const RunInput run = checkedInput(input, folder.path());
    EXPECT_EQ(run.settings.NrOfIntPoly, example.NrOfIntPoly);
    EXPECT_EQ(run.settings.NrOfExtPoly, example.NrOfExtPoly);
    // Drained and undrained, phreatic and semi-confined polygons, wells and re-use.
    const auto& keys = run.keys;
    EXPECT_NE(std::count(keys.Kd.begin(), keys.Kd.end(), 1), 0);
    EXPECT_NE(std::count(keys.Kd.begin(), keys.Kd.end(), 0), 0);
    EXPECT_NE(std::count(run.internal.Ksc.begin(), run.internal.Ksc.end(), 1), 0);
    EXPECT_NE(std::count(run.internal.Ksc.begin(), run.internal.Ksc.end(), 0), 0);
    const auto& Gw = run.season.Gw[0];
    const auto& Gu = run.season.Gu[0];
    EXPECT_TRUE(std::any_of(Gw.begin(), Gw.end(), [](double v) { return v > 0; }));
    EXPECT_TRUE(std::any_of(Gu.begin(), Gu.end(), [](double v) { return v > 0; }));
}

TEST_P(ExampleDataSet, RunsToTheEndWithPlausibleResults) {
    const Example& example = GetParam();
    TempFolder folder;
    const fs::path input = copyExample(example, folder);
    std::string out, err;
    ASSERT_EQ(test::runCommand(cli("run", input), folder.path(), &out, &err),
              0)
        << out << err;
    EXPECT_FALSE(fs::exists(folder / "error.lst"));
    EXPECT_FALSE(fs::exists(folder / "accuracy.err"));
    EXPECT_FALSE(fs::exists(folder / "Storage.dat"));
    EXPECT_TRUE(fs::exists(fs::path(input).replace_extension(".frq")));
    EXPECT_TRUE(fs::exists(fs::path(input).replace_extension(".gwt")));
    // No runtime comments that would tell of nonsense: no bottom reached, no
    // excessive surface drainage, no re-use above the drainage.
    EXPECT_EQ(err.find("bottom of aquifer"), std::string::npos) << err;
    EXPECT_EQ(err.find("is excessive"), std::string::npos) << err;
    EXPECT_EQ(err.find("re-used for irrigation"), std::string::npos) << err;

    const fs::path outFile = fs::path(input).replace_extension(".out");
    const MonthScan scan = scanMonths(outFile);
    ASSERT_TRUE(scan.opened);
    EXPECT_EQ(scan.lastMonth, example.NrOfMonths);
    EXPECT_EQ(scan.monthLines, static_cast<long long>(example.NrOfIntPoly) * (example.NrOfMonths + 1));

    const RunInput run = checkedInput(input, folder.path());
    const int NI = example.NrOfIntPoly;
    const std::vector<int> nodes(run.geometry.Node.begin(), run.geometry.Node.begin() + NI);
    for (int m : monthsToCheck(example.NrOfMonths)) {
        SCOPED_TRACE(testing::Message() << "month " << m);
        const auto Dw = perMonth(outFile, "Dw", m, nodes);    // Dw, Hw, Hq, Sto, Zs
        const auto Cr = perMonth(outFile, "CrA", m, nodes);   // CrA, CrB, CrU, ...
        const auto Cx = perMonth(outFile, "Cxf", m, nodes);   // Cxf, Cxa, Cxb, Cqf
        const auto Gd = perMonth(outFile, "Gd", m, nodes);    // Gd, Ga, Gb, Gw
        ASSERT_FALSE(Dw.empty() || Cr.empty() || Cx.empty() || Gd.empty());
        for (int p = 0; p < NI; ++p) {
            SCOPED_TRACE(testing::Message() << "polygon " << nodes[static_cast<size_t>(p)]);
            // Between the aquifer bottom and the soil surface, at a plausible depth.
            EXPECT_GT(Dw[1][p], run.geometry.BL[static_cast<size_t>(p)]);
            EXPECT_GT(Dw[0][p], example.lowestDw);
            EXPECT_LT(Dw[0][p], example.deepestDw);
            // Root-zone salinities of A, B and U land: not negative where they
            // apply (-1 where they do not), and well below that of sea water.
            for (int q = 0; q < 3; ++q) {
                EXPECT_TRUE(Cr[q][p] == -1.0 || Cr[q][p] >= 0.0) << "quantity " << q << ": " << Cr[q][p];
                EXPECT_LT(Cr[q][p], 20.0) << "quantity " << q;
            }
            // The aquifer salinity stays near the 2.5 to 3.1 dS/m it starts from.
            EXPECT_NEAR(Cx[3][p], 2.9, 0.6);
            // A drained polygon discharges water through its drains every month.
            if (m > 0 && run.keys.Kd[static_cast<size_t>(p)] == 1) {
                EXPECT_GT(Gd[0][p], 0.03);
                EXPECT_LT(Gd[0][p], 0.15);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleDataSet, ::testing::ValuesIn(examples),
                         [](const auto& example) { return fs::path(example.param.file).stem().string(); });

TEST(ExampleStepwise, LabelsItsMonthsOneTwoThreeInOneFile) {
    // The guided example month by month, the same input read back each month:
    // one output file with the month-0 blocks and then months 1..24 in order,
    // carrying the levels from month to month as the all-months run does.
    TempFolder stepwiseFolder, allFolder;
    const Example& example = examples[0];
    const fs::path stepwise = copyExample(example, stepwiseFolder);
    const fs::path all = copyExample(example, allFolder);
    std::string out, err;
    ASSERT_EQ(test::runCommand(cli("run", stepwise, " --stepwise"), stepwiseFolder.path(), &out, &err), 0)
        << out << err;
    ASSERT_EQ(test::runCommand(cli("run", all), allFolder.path(), &out, &err), 0) << out << err;

    const fs::path stepwiseOut = stepwiseFolder / "guided_example.out";
    const std::vector<int> months = blockMonths(stepwiseOut);
    std::vector<int> expected;
    for (int m = 0; m <= example.NrOfMonths; ++m) expected.insert(expected.end(), example.NrOfIntPoly, m);
    EXPECT_EQ(months, expected);

    // Without warnings in this data set, nothing differs between the two ways
    // of running that would move the water table noticeably.
    for (int node = 1; node <= example.NrOfIntPoly; ++node) {
        const std::vector<double> a = perPolygon(stepwiseOut, "Dw", node, example.NrOfMonths, 1);
        const std::vector<double> b = perPolygon(allFolder / "guided_example.out", "Dw", node, example.NrOfMonths, 1);
        ASSERT_EQ(a.size(), b.size());
        for (size_t m = 0; m < a.size(); ++m) EXPECT_NEAR(a[m], b[m], 0.01) << "polygon " << node << " month " << m;
    }
}

}  // namespace
}  // namespace terravel
