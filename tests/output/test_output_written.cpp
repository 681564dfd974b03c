// The readers against a monthly output file written by the run's own writer:
// every value written comes back from the column grid, dashes as -1.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/output_files.h"
#include "model/run_interface.h"
#include "output/output_blocks.h"
#include "output/output_reader.h"
#include "output/output_retrieval.h"
#include "test_support.h"

namespace terravel {
namespace {

// Makes a block from the polygon and month alone, so a test can build the expected values again
// instead of storing them. The three polygons cover different dash patterns: 11 has drains and
// both crops, 12 has no drains and no B land, 13 has no A land but has Ksc set.
OutputBlock blockOf(int node, int month) {
    OutputBlock b;
    b.node = node;
    b.X = node;
    b.Y = 2.0 * node;
    b.Area = 1000.0 + node;
    b.Kd = node == 12 ? 0 : 1;
    b.Ksc = node == 13 ? 1 : 0;
    // Polygon 13 has no A land: its percolation lines take the fixed-point form.
    b.A = node == 13 ? 0.0 : 0.4;
    b.B = node == 12 ? 0.0 : 0.3;
    // U takes what A and B leave, so the three sum to 1: 0.3 for polygon 11, 0.6 for 12 and 0.7
    // for 13.
    b.U = 1.0 - b.A - b.B;
    // k differs for each of the nine blocks, from 1.11 (polygon 11, month 0) to 3.13 (polygon 13,
    // month 2), so a value taken from the wrong block shows up in the quantities scaled by it. The
    // added 1 keeps month 0 from giving nearly zero.
    const double k = month + 1 + node / 100.0;
    b.It = 0.21 * k, b.Is = 0.19 * k, b.IaA = 0.25 * k, b.IaB = 0.3 * k;
    b.FfA = 0.7, b.FfB = 0.8, b.FfT = 0.75, b.Io = 0.011 * k, b.JsA = 0.9, b.JsB = 0.95, b.EaU = 0.05 * k;
    b.LrA = 0.11 * k, b.LrB = 0.12 * k, b.LrU = 0.013 * k, b.LrT = 0.1 * k;
    b.RrA = 0.001 * k, b.RrB = 0.002 * k, b.RrU = 0.003 * k, b.RrT = 0.0025 * k;
    b.Gti = 0.01 * k, b.Gto = 0.025 * k, b.Qv = 0.003 * k, b.Gqi = 0.0005 * k, b.Gqo = 0.000623 * k;
    b.Gd = 0.004 * k, b.Ga = 0.003 * k, b.Gb = 0.001 * k, b.Gw = 0.0;
    // Zs is above zero for polygon 12 alone; the tests expect dashes for both Sto and Zs at the
    // other two, even though Sto is set for all.
    b.Dw = 1.25 * k, b.Hw = 10 - b.Dw, b.Hq = 9.5, b.Sto = 0.001 * k, b.Zs = node == 12 ? 0.3 * k : 0.0;
    b.CrA = 2.0 * k, b.CrB = 3.0 * k, b.CrU = 4.0 * k;
    b.Cxf = 5.0, b.Cxa = 5.5, b.Cxb = 6.0, b.Cqf = 7.0 * k, b.Cti = 1.2, b.Cqi = 0.7, b.Ci = 0.9, b.Cd = 4.4, b.Cw = 1.0;
    return b;
}

TEST(OutputWritten, ReadersTakeBackWhatTheWriterWrote) {
    test::TempFolder folder;
    const auto out = folder / "written.out";
    std::string text;
    appendOutputHeader(text);
    // Blocks are written month by month with the polygons in rising order inside each, so the very
    // last block is polygon 13 in month 2.
    for (int month = 0; month <= 2; ++month)
        for (int node : {11, 12, 13}) appendOutputBlockText(text, blockOf(node, month), month, out.string());
    test::writeText(out, text);
    // OutputRetrieval at the end of this test refuses an output file without an input file of the
    // same name beside it.
    std::filesystem::copy_file(test::fixture("output/small.inp"), folder / "written.inp");

    EXPECT_EQ(scanMonths(out).lastMonth, 2);
    // E-form values keep three significant digits, fixed-point ones three decimals.
    auto near = [](double read, double written, bool fixed) {
        // Rounding to three decimals is off by at most 0.0005. Three significant digits are off by
        // at most half a unit in the third, which is 0.5 percent in the worst case, near 1.00. The
        // tiny constant leaves room for floating-point noise when the written value is 0.
        return std::abs(read - written) <= (fixed ? 0.0005 : 0.005 * std::abs(written) + 1e-12);
    };
    for (int node : {11, 12, 13}) {
        // A per-polygon request returns the months as entries, so values[q][e] is quantity q in
        // month e.
        GroupReadRequest request;
        request.type = TableType::PerPolygon;
        request.polygon = node;
        request.lastMonth = 2;
        for (int month = 0; month <= 2; ++month) {
            const OutputBlock b = blockOf(node, month);
            const auto e = static_cast<std::size_t>(month);
            struct Expected {
                const char* key;
                std::vector<double> values;  // -1 where the writer puts a dash
            };
            // These repeat the conditions under which a dash is expected in place of a number. If
            // the writer's conditions change, these must change with them.
            const bool drains = b.Kd == 1, noA = b.A < 0.001, noB = b.B < 0.001;
            // Gaq and Gnt are no fields set by blockOf; they are worked out here. For polygon 11
            // in month 0, Gaq is 0.000555 - 0.00069153 = -0.00013653, and Gnt adds 0.0111 -
            // 0.02775 - 0.00444 to give about -0.02123. Qv has no part in it.
            const double gaq = b.Gqi - b.Gqo - b.Gw;
            const Expected groups[] = {
                {"It", {b.It, b.Is, noA ? -1 : b.IaA, noB ? -1 : b.IaB, b.Io}},
                {"EaU", {noA ? -1 : b.FfA, noB ? -1 : b.FfB, b.FfT, noA ? -1 : b.JsA, noB ? -1 : b.JsB, b.EaU}},
                {"LrA", {noA ? -1 : b.LrA, noB ? -1 : b.LrB, b.LrU, b.LrT}},
                {"Gti", {b.Gti, b.Gto, b.Qv, b.Gqi, b.Gqo, gaq, gaq + b.Gti - b.Gto - b.Gd}},
                {"Gd", {drains ? b.Gd : -1, drains ? b.Ga : -1, drains ? b.Gb : -1, b.Gw}},
                {"Dw", {b.Dw, b.Hw, b.Ksc ? b.Hq : -1, b.Zs > 0 ? b.Sto : -1, b.Zs > 0 ? b.Zs : -1}},
                {"A", {noA ? -1 : b.A, noB ? -1 : b.B, b.U, -1}},
                {"CrA", {noA ? -1 : b.CrA, noB ? -1 : b.CrB, b.CrU, -1, -1, -1, -1}},
                {"Cxf", {drains ? -1 : b.Cxf, drains ? b.Cxa : -1, drains ? b.Cxb : -1, b.Cqf}},
                {"Cti", {b.Cti, b.Cqi, b.Ci, drains ? b.Cd : -1, -1}},
            };
            for (const Expected& g : groups) {
                // The key is one symbol of the group and not always the first quantity: "EaU" is
                // the last of its six. The values still come back in the order listed above.
                request.readKey = g.key;
                const GroupReadResult read = readOutputGroup(out, request);
                ASSERT_TRUE(read.ok()) << read.error;
                ASSERT_TRUE(read.present[e]);
                // The sizes must agree before the loop below indexes both vectors with the same q.
                ASSERT_EQ(read.values.size(), g.values.size());
                // The fixed-point tolerance applies to the percolation group of polygon 13 alone.
                // The key is wrapped in a string_view because comparing two char pointers would
                // compare addresses, not text.
                for (std::size_t q = 0; q < g.values.size(); ++q)
                    EXPECT_TRUE(near(read.values[q][e], g.values[q], noA && std::string_view(g.key) == "LrA"))
                        << g.key << " quantity " << q << " polygon " << node << " month " << month << ": read "
                        << read.values[q][e] << ", written " << g.values[q];
            }
        }
    }

    TextRunInterface ui;
    OutputRetrieval retrieval(ui);
    ASSERT_TRUE(retrieval.openOutputFile(out));
    ASSERT_TRUE(retrieval.selectCategory(OutputCategory::PolygonalCharacteristics));
    // 1013 is the area from the written block, 1000 + 13. The coordinates 12.5 and 3 are not the X
    // and Y of the block, 13 and 26, so they come from the copied input file.
    EXPECT_EQ(retrieval.table().lines[7], "   13         12.5              3           1013");
}

// The whole-block reader takes every quantity the group readers take, a dash as
// NaN where they give -1, and keeps a real -1 as a value.
TEST(OutputWritten, BlockReaderAgreesWithTheGroupReaders) {
    test::TempFolder folder;
    const auto out = folder / "blocks.out";
    std::string text;
    appendOutputHeader(text);
    for (int month = 0; month <= 2; ++month) {
        for (int node : {11, 12, 13}) {
            OutputBlock b = blockOf(node, month);
            // Plants a true -1, which the group reader cannot tell from its own mark for a dash;
            // the block reader must return it as a number.
            if (node == 11 && month == 1) b.Hw = -1.0;
            appendOutputBlockText(text, b, month, out.string());
        }
    }
    test::writeText(out, text);

    const std::vector<int> nodes{11, 12, 13};
    // With no month given, every month in the file is read.
    const BlockReadResult all = readOutputBlocks(out, {nodes, std::nullopt, '.'});
    ASSERT_TRUE(all.ok()) << all.error;
    EXPECT_TRUE(all.notes.empty());
    ASSERT_EQ(all.months.size(), 3u);
    EXPECT_EQ(all.lastMonth, 2);

    // The symbols stand in the order in which the group reader returns its quantities, because
    // position q pairs the two readers below.
    const std::pair<const char*, std::vector<std::string_view>> groups[] = {
        {"It", {"It", "Is", "IaA", "IaB", "Io"}},
        {"EaU", {"FfA", "FfB", "FfT", "JsA", "JsB", "EaU"}},
        {"LrA", {"LrA", "LrB", "LrU", "LrT"}},
        {"RrA", {"RrA", "RrB", "RrU", "RrT"}},
        {"Gti", {"Gti", "Gto", "Qv", "Gqi", "Gqo", "Gaq", "Gnt"}},
        {"Gd", {"Gd", "Ga", "Gb", "Gw"}},
        {"Dw", {"Dw", "Hw", "Hq", "Sto", "Zs"}},
        {"A", {"A", "B", "U", "Uc"}},
        {"CrA", {"CrA", "CrB", "CrU", "Cr4", "C1*", "C2*", "C3*"}},
        {"Cxf", {"Cxf", "Cxa", "Cxb", "Cqf"}},
        {"Cti", {"Cti", "Cqi", "Ci", "Cd", "Cw"}},
    };
    for (const OutputMonth& month : all.months) {
        for (const auto& [key, symbols] : groups) {
            GroupReadRequest request;
            request.readKey = key;
            request.month = month.month;
            // Here the request names a month and a list of polygons, so entry e is a polygon, not
            // a month as in the test above.
            request.internalNodes = nodes;
            const GroupReadResult read = readOutputGroup(out, request);
            ASSERT_TRUE(read.ok()) << read.error;
            for (std::size_t e = 0; e < nodes.size(); ++e) {
                ASSERT_TRUE(month.present[e]);
                for (std::size_t q = 0; q < symbols.size(); ++q) {
                    // The block value is looked up by symbol, so its order inside the block need
                    // not follow that of the groups.
                    const double block = month.values[e][*blockQuantityIndex(symbols[q])];
                    const double group = read.values[q][e];
                    const bool realMinusOne = month.month == 1 && e == 0 && symbols[q] == "Hw";
                    if (group == -1.0 && !realMinusOne) {
                        EXPECT_TRUE(std::isnan(block)) << symbols[q] << " month " << month.month;
                    } else {
                        // Both readers parse the same characters of the same file, so exact
                        // equality is right and no tolerance is needed.
                        EXPECT_EQ(block, group) << symbols[q] << " month " << month.month;
                    }
                }
            }
        }
    }
    EXPECT_EQ(all.months[1].values[0][*blockQuantityIndex("Hw")], -1.0);
    // Kr belongs to none of the groups compared above, hence a check of its own.
    EXPECT_EQ(all.months[0].values[0][*blockQuantityIndex("Kr")], 0.0);

    // One month: the reading stops once its polygons are found; a month the
    // file lacks gives no month and tells how far the file goes.
    const BlockReadResult one = readOutputBlocks(out, {nodes, 1, '.'});
    ASSERT_EQ(one.months.size(), 1u);
    EXPECT_EQ(one.months[0].month, 1);
    // The file goes on to month 2, so a last month of 1 shows that the reading did stop early.
    EXPECT_EQ(one.lastMonth, 1);
    const BlockReadResult none = readOutputBlocks(out, {nodes, 7, '.'});
    // A month that is not in the file is an empty result, not an error; lastMonth lets the caller
    // say why.
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.months.empty());
    EXPECT_EQ(none.lastMonth, 2);

    // A file cut in its last block: that polygon is missing and noted, the rest stands.
    test::writeText(out, text.substr(0, text.size() - 700));
    const BlockReadResult cut = readOutputBlocks(out, {nodes, 2, '.'});
    ASSERT_TRUE(cut.ok()) << cut.error;
    ASSERT_EQ(cut.months.size(), 1u);
    // The flags follow the order of the requested nodes: 11 and 12 are whole, 13 was cut. Its
    // values are still there to index but are NaN.
    EXPECT_EQ(cut.months[0].present, (std::vector<char>{1, 1, 0}));
    EXPECT_TRUE(std::isnan(cut.months[0].values[2][0]));
    ASSERT_EQ(cut.notes.size(), 1u);
    EXPECT_NE(cut.notes[0].find("polygon(s) 13"), std::string::npos) << cut.notes[0];

    // A value neither separator reads stops the reading with the file and line.
    std::string damaged = text;
    // The text searched for is 8 characters long, so the change starts right at the value of the
    // first block. Ten characters replace ten, which keeps the rest of the line in its columns;
    // the bad number is then the sole cause of the failure.
    damaged.replace(damaged.find("  Dw  = ") + 8, 10, "  1.2x+00 ");
    test::writeText(out, damaged);
    const BlockReadResult bad = readOutputBlocks(out, {nodes, std::nullopt, '.'});
    EXPECT_FALSE(bad.ok());
    // The message quotes the value without the blanks around it.
    EXPECT_NE(bad.error.find("'1.2x+00' is not a valid floating point value (line 22 of"), std::string::npos)
        << bad.error;
}

}  // namespace
}  // namespace terravel
