/*
 * Tests the work files that hold a data set between reading and saving: one file per data group,
 * loaded into and saved from the shared session.data. Most tests open the three-polygon fixture,
 * change the data in memory or overwrite one file, call one operation and compare files, arrays
 * and messages. The recurring rule is that -1 stands for a value that does not apply or has not
 * been given. Which values apply follows from other groups, so the order of loading matters in
 * several tests.
 */
#include <gtest/gtest.h>

#include "model/model_messages.h"
#include "model/work_files.h"
#include "session.h"

using namespace terravel;
using test::Session;
using test::tokensOf;

namespace {

// ASSERT leaves this helper only; the calling test goes on after a failure.
void openMain(Session& session) {
    const InputFileResult result = session.open(test::fixture("model/three_polygons.inp"));
    ASSERT_TRUE(result.ok) << result.message;
}

// Files holding one value per internal polygon on every line.
const WorkFile internalFiles[] = {WorkFile::Name02, WorkFile::Name04, WorkFile::Name05, WorkFile::Name06, WorkFile::Name07,
                                  WorkFile::Name08, WorkFile::Name09, WorkFile::Name10, WorkFile::Name11, WorkFile::Name12,
                                  WorkFile::Name13, WorkFile::Name15, WorkFile::Name16, WorkFile::Name17, WorkFile::Name18,
                                  WorkFile::Name19, WorkFile::Name20};

// Turns a line into values, so that comparisons do not depend on column widths. A token that is no
// number makes std::stod throw, which fails the test.
std::vector<double> numbers(const std::string& line) {
    std::vector<double> values;
    for (const auto& token : tokensOf(line)) values.push_back(std::stod(token));
    return values;
}

}  // namespace

TEST(WorkFiles, RefusedGeneralDataLeaveName0Untouched) {
    Session session;
    openMain(session);
    const std::string before = test::readText(session.files.pathOf(WorkFile::Name0));
    struct Case {
        const char* what;
        // The lambdas in the table capture nothing, so they convert to plain function pointers.
        void (*spoil)(GeneralData&);
    };
    const Case cases[] = {
        {"no months", [](GeneralData& g) { g.NrOfMonths = 0; }},
        {"negative NrAdded", [](GeneralData& g) { g.NrAdded = -1; }},
        {"negative NrRemoved", [](GeneralData& g) { g.NrRemoved = -1; }},
        {"CalcIndex 2", [](GeneralData& g) { g.CalcIndex = 2; }},
        {"Accuracy 0", [](GeneralData& g) { g.Accuracy = 0; }},
        {"Accuracy 4", [](GeneralData& g) { g.Accuracy = 4; }},
    };
    for (const Case& c : cases) {
        // Each case spoils one field of otherwise valid data. The copy is put back at the end of
        // the round, or the next case would fail for the wrong reason.
        const GeneralData good = session.data.general;
        c.spoil(session.data.general);
        session.ui.messages.clear();
        EXPECT_FALSE(session.files.writeGeneralData()) << c.what;
        EXPECT_EQ(session.ui.messages, std::vector<std::string>{messages::InputError}) << c.what;
        EXPECT_EQ(test::readText(session.files.pathOf(WorkFile::Name0)), before) << c.what;
        session.data.general = good;
    }
    // The same call succeeds with valid data, so the refusals above come from the spoilt fields.
    session.data.general.Title1 = "Changed";
    EXPECT_TRUE(session.files.writeGeneralData());
    EXPECT_EQ(session.lines(WorkFile::Name0)[0], "Changed");
}

TEST(WorkFiles, LoadingSetsValuesThatDoNotApplyToMinusOne) {
    Session session;
    openMain(session);
    // Values present in the file for a polygon without drains (position 1).
    test::writeText(session.files.pathOf(WorkFile::Name09), "1.8  1.7  1.9\n0.002 0.002 0.002\n0.001 0.001 0.001\n");
    // Kd of this data set is 1 0 1, so the second polygon has no drains. Its values 1.7, 0.002 and
    // 0.001 in the file must give way to -1, while 1.9 of the third is kept.
    ASSERT_TRUE(session.files.loadPolygonalGroup(WorkFile::Name09, 3));
    for (int v = 0; v < 3; ++v) EXPECT_EQ(session.data.polyBuffer.Slot[v][1], -1.0);
    EXPECT_DOUBLE_EQ(session.data.polyBuffer.Slot[0][2], 1.9);

    test::writeText(session.files.pathOf(WorkFile::Name17), "0.02  0  0\n0.1  0.3  0\n");
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name17, 2));
    // The second line of Name17 goes by the drains: 0.3 is dropped because Kd of that polygon is
    // 0.
    EXPECT_EQ(session.data.monthBuffer.Value[1][0][1], -1.0);
    EXPECT_DOUBLE_EQ(session.data.monthBuffer.Value[1][0][0], 0.1);

    // A text value in a monthly file loads as 0 without stopping the load.
    test::writeText(session.files.pathOf(WorkFile::Name15), "0.05  abc  0.06\n0.15 -1 0.14\n0.12 0.12 -1\n-1 0.08 0.08\n");
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name15, 4));
    EXPECT_EQ(session.data.monthBuffer.Value[0][0][1], 0.0);
    EXPECT_DOUBLE_EQ(session.data.monthBuffer.Value[0][0][2], 0.06);
    EXPECT_DOUBLE_EQ(session.data.monthBuffer.Value[3][0][2], 0.08);

    ASSERT_TRUE(session.files.loadPolygonalGroup(WorkFile::Name02, 4));
    // Loading Name02 and Name08 also sets the index arrays from the fourth line of each file.
    EXPECT_EQ(session.data.index.Ksc, (std::vector<int>{1, 0, 0}));
    ASSERT_TRUE(session.files.loadPolygonalGroup(WorkFile::Name08, 4));
    EXPECT_EQ(session.data.index.Krf, (std::vector<int>{1, 1, 0}));  // the file's Krf line is kept
}

TEST(WorkFiles, SavingMonthlyGroupsMarksValuesThatDoNotApply) {
    Session session;
    openMain(session);
    TDataMod& data = session.data;
    ASSERT_TRUE(session.files.loadPolygonalGroup(WorkFile::Name08, 4));
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name18, 4));  // A = 0.6 0 0.3, B = 0.4 0.5 0
    // monthBuffer is shared by the monthly groups, so the group to be changed and saved must be
    // the last one loaded. A and B of Name18 have to be loaded before it, as they decide which
    // climate values apply.
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name15, 4));
    data.monthBuffer.Value[1][0][1] = 0.3;  // EpA where A = 0
    // The first polygon has A + B = 0.6 + 0.4 = 1, which leaves no U land, so 0.3 must be saved as
    // -1.000.
    data.monthBuffer.Value[3][0][0] = 0.3;  // EpU where A + B = 1 and Kf = 0
    ASSERT_TRUE(session.files.saveMonthlyGroup(WorkFile::Name15, 4));
    const auto climate = session.lines(WorkFile::Name15);
    ASSERT_EQ(climate.size(), 4u);
    EXPECT_EQ(climate[1], "     0.150    -1.000     0.140");
    EXPECT_EQ(climate[3], "    -1.000     0.080     0.080");

    // Frd of a polygon without drains, Fw of a polygon without wells.
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name17, 2));  // Gw = 0.02 0 0
    ASSERT_TRUE(session.files.saveMonthlyGroup(WorkFile::Name17, 2));
    // The third polygon has drains, so its 0 is a real value and stays 0.000; -1 marks the second
    // one, which has none.
    EXPECT_EQ(session.lines(WorkFile::Name17)[1], "   0.100 -1    0.000");
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name20, 2));
    ASSERT_TRUE(session.files.saveMonthlyGroup(WorkFile::Name20, 2));
    // The first line goes by the drains and the second by the wells. With Gw = 0.02 0 0 only the
    // first polygon keeps a value on the second line.
    EXPECT_EQ(session.lines(WorkFile::Name20), (std::vector<std::string>{"   0.010 -1    0.000", "   0.500 -1  -1 "}));
    EXPECT_TRUE(session.ui.messages.empty());

    // A changed pumping asks for a look at the re-use data.
    ASSERT_TRUE(session.files.loadMonthlyGroup(WorkFile::Name17, 2));
    // Gw of the third polygon changes from 0 to 0.05. The save still succeeds and the message
    // comes in addition, whereas the unchanged save above gave none.
    data.monthBuffer.Value[0][0][2] = 0.05;
    ASSERT_TRUE(session.files.saveMonthlyGroup(WorkFile::Name17, 2));
    EXPECT_EQ(session.ui.messages, std::vector<std::string>{messages::PumpingChanged});
}

TEST(WorkFiles, AddingPolygonsExtendsEveryValueLine) {
    Session session;
    openMain(session);
    GeneralData& g = session.data.general;
    // addPolygons works from counts that are already raised: 7 = 3 + 4 polygons become 10 = 5 + 5,
    // and NrAdded is the difference.
    g.NrAdded = 3;
    g.TotNrOfPoly = 10;
    g.NrOfIntPoly = 5;  // two internal polygons added
    g.NrOfExtPoly = 5;  // one external polygon added
    ASSERT_TRUE(session.files.addPolygons());
    for (WorkFile file : internalFiles)
        for (const auto& line : session.lines(file)) {
            const auto tokens = tokensOf(line);
            ASSERT_EQ(tokens.size(), 5u) << workFileName(file) << ": " << line;
            // The new polygons take the last positions, so the three old values stay in front and
            // the two new ones are -1.
            EXPECT_EQ(tokens[3], "-1");
            EXPECT_EQ(tokens[4], "-1");
        }
    const auto external = session.lines(WorkFile::Name14);
    ASSERT_EQ(external.size(), 2u);
    EXPECT_EQ(external[0], "   4.50   4.00   5.00   4.20 -1 ");
    EXPECT_EQ(external[1], "    9.50    8.00    9.00    8.20 -1 ");
    EXPECT_EQ(session.lines(WorkFile::Name02)[3], "   1   0   0 -1  -1 ");
    // The index arrays in memory grow together with the files, with -1 for an index not yet given.
    EXPECT_EQ(session.data.index.Ksc, (std::vector<int>{1, 0, 0, -1, -1}));
    EXPECT_EQ(session.data.index.Kd, (std::vector<int>{1, 0, 1, -1, -1}));
    EXPECT_EQ(session.data.editor.NrOfIntPolyEdited, 5);
}

TEST(WorkFiles, RemovingPolygonsDropsTheirValues) {
    Session session;
    openMain(session);
    // The lines are copied now because removePolygons rewrites the same files.
    const std::vector<std::vector<std::string>> before = [&] {
        std::vector<std::vector<std::string>> lines;
        for (WorkFile file : internalFiles) lines.push_back(session.lines(file));
        return lines;
    }();
    TDataMod& data = session.data;
    // The old total goes with the marks in Kie, which sit at the old positions: internal polygons
    // first, then external ones, hence 3 + 2 for node 13. The general counts already hold the
    // numbers after removal, 5 = 2 + 3.
    data.editor.TotNrOfPolyBeforeRemoval = 7;
    data.general.NrRemoved = 2;
    data.geometry.Kie[1] = KieRemove;      // internal node 2
    data.geometry.Kie[3 + 2] = KieRemove;  // external node 13
    data.general.TotNrOfPoly = 5;
    data.general.NrOfIntPoly = 2;
    data.general.NrOfExtPoly = 3;
    ASSERT_TRUE(session.files.removePolygons());

    for (size_t f = 0; f < std::size(internalFiles); ++f) {
        const auto after = session.lines(internalFiles[f]);
        ASSERT_EQ(after.size(), before[f].size());
        for (size_t l = 0; l < after.size(); ++l) {
            const auto old = numbers(before[f][l]);
            // Position 1 was removed, so the values at positions 0 and 2 remain, in that order.
            EXPECT_EQ(numbers(after[l]), (std::vector<double>{old[0], old[2]})) << workFileName(internalFiles[f]);
        }
    }
    EXPECT_EQ(numbers(session.lines(WorkFile::Name14)[0]), (std::vector<double>{4.5, 4.0, 4.2}));
    const auto network = session.lines(WorkFile::Name03);
    // Two polygon lines are left, followed by the Kvert line and the Dtop line.
    ASSERT_EQ(network.size(), 4u);
    EXPECT_EQ(tokensOf(network[0])[0], "1");
    EXPECT_EQ(tokensOf(network[1])[0], "3");
    EXPECT_EQ(network[2], "   0.050  -1.000");
    EXPECT_EQ(data.network.NrOfSides, (std::vector<int>{4, 4}));
    // The former third polygon has moved up to position 1, and its fourth side still leads to node
    // 14.
    EXPECT_EQ(data.network.Neighbour[3][1], 14);
    EXPECT_EQ(data.index.Kd, (std::vector<int>{1, 1}));
    EXPECT_EQ(data.editor.NrOfIntPolyEdited, 2);
    EXPECT_EQ(data.editor.NrOfExtPolyEdited, 3);

    // The geometry leaves the removed polygons out.
    ASSERT_TRUE(session.files.writeGeometry());
    EXPECT_FALSE(data.editor.RemovalMismatch);
    const auto geometry = session.lines(WorkFile::Name01);
    EXPECT_EQ(geometry[0], "    1    3");
    EXPECT_EQ(geometry[1], "   11   12   14");
    // Two polygons are marked in Kie but only one is announced. The geometry is written all the
    // same, and the difference shows up in RemovalMismatch.
    data.general.NrRemoved = 1;
    ASSERT_TRUE(session.files.writeGeometry());
    EXPECT_TRUE(data.editor.RemovalMismatch);
}

TEST(WorkFiles, NetworkModes) {
    Session session;
    openMain(session);
    test::writeText(session.files.pathOf(WorkFile::Name03),
                    "1  2 5 0.5  11 5 0.5  12 4 0.4  13 6 0.6\n"
                    "2  1 5 0.7  3 5 0.7  11 4.5 0.7  12 4.5 0.7\n"
                    "3  2 5 0.8  11 5.5 0.8  12 5.5 0.8  14 6 0.8\n"
                    "0.05 0.06 0.07\n2.5 2.6 2.7\n");
    // Polygons 2 and 3 are phreatic, yet the file gives them values such as 0.7. This mode hands
    // them over as they stand.
    ASSERT_TRUE(session.files.readNetwork(NetworkRead::AsStored));
    EXPECT_DOUBLE_EQ(session.data.network.Ktop[0][1], 0.7);
    EXPECT_DOUBLE_EQ(session.data.network.Kvert[1], 0.06);
    // The same file is read again; now the values of the phreatic polygons become -1 in memory,
    // while those of the first polygon are kept.
    ASSERT_TRUE(session.files.readNetwork(NetworkRead::PhreaticMarked));
    for (int p : {1, 2}) {
        for (int s = 0; s < 4; ++s) EXPECT_EQ(session.data.network.Ktop[s][p], -1.0);
        EXPECT_EQ(session.data.network.Kvert[p], -1.0);
        EXPECT_EQ(session.data.network.Dtop[p], -1.0);
    }
    EXPECT_DOUBLE_EQ(session.data.network.Ktop[3][0], 0.6);

    std::filesystem::remove(session.files.pathOf(WorkFile::Name03));
    EXPECT_FALSE(session.files.readNetwork(NetworkRead::PhreaticMarked));
    EXPECT_EQ(session.ui.messages.back(), messages::TemporaryNotOpened);
}

// Starts without an input file: one internal polygon, node 7, surrounded by the external nodes 1
// to 4, is set up by hand and then taken through creating, moving, rereading and deleting the
// files.
TEST(WorkFiles, BlankSetDeleteAndMove) {
    Session session;
    TDataMod& data = session.data;
    data.general.TotNrOfPoly = 5;
    data.general.NrOfIntPoly = 1;
    data.general.NrOfExtPoly = 4;
    data.geometry.Node = {7, 1, 2, 3, 4};
    data.network.NrOfSides = {4};
    // One element per internal polygon, so side s of node 7 borders on external node s + 1.
    for (int s = 0; s < 4; ++s) data.network.Neighbour[s] = {s + 1};
    ASSERT_TRUE(session.files.writeGeneralData());
    // A new network: conductivities and aquifer type not given yet.
    ASSERT_TRUE(session.files.writeNetwork(NetworkWrite::NewPolygonsNotGiven));
    EXPECT_EQ(session.lines(WorkFile::Name03),
              (std::vector<std::string>{"7    1   -1.00   -1.00    2   -1.00   -1.00    3   -1.00   -1.00    4   -1.00   -1.00",
                                        "   -1.00", "   -1.0000"}));
    EXPECT_EQ(data.index.Ksc, std::vector<int>{-1});
    // Creates the files still lacking apart from Name01 and writes Name03 anew, with " -1 " in
    // place of the -1.00 fields checked above.
    ASSERT_TRUE(session.files.createBlankSet());
    for (int i = 0; i < WorkFileCount; ++i)
        if (workFileByIndex(i) != WorkFile::Name01) {
            EXPECT_TRUE(session.files.exists(workFileByIndex(i))) << i;
        }
    EXPECT_EQ(session.lines(WorkFile::Name03),
              (std::vector<std::string>{"    7    1 -1  -1     2 -1  -1     3 -1  -1     4 -1  -1 ", " -1 ", " -1 "}));
    // Two lines with one value for each of the four external polygons; the internal groups have a
    // single value per line.
    EXPECT_EQ(session.lines(WorkFile::Name14), (std::vector<std::string>(2, " -1  -1  -1  -1 ")));
    EXPECT_EQ(session.lines(WorkFile::Name15), (std::vector<std::string>(4, " -1 ")));

    test::TempFolder other;
    const auto oldFolder = session.files.folder();
    // After the move the object works in the new folder, so the calls below read and write there.
    ASSERT_TRUE(session.files.moveAllTo(other.path()));
    EXPECT_EQ(session.files.folder(), other.path());
    EXPECT_TRUE(std::filesystem::is_empty(oldFolder));
    // One file fewer than the full set, because Name01 is not written until the geometry is given
    // below.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other.path()), {}), WorkFileCount - 1);
    EXPECT_TRUE(session.files.exists(WorkFile::Name0));

    data.geometry.X = {1, 2, 3, 4, 5};
    data.geometry.Y = data.geometry.BL = data.geometry.X;
    data.geometry.Kie = {1, 2, 2, 2, 2};
    ASSERT_TRUE(session.files.writeGeometry());
    // Clears the shared data in place, so that everything checked next must have come from the
    // files. GeometryRead::WithGeneralData brings back the polygon counts as well.
    data = TDataMod{};
    ASSERT_TRUE(session.files.readGeometry(GeometryRead::WithGeneralData));
    EXPECT_EQ(data.general.NrOfIntPoly, 1);
    EXPECT_EQ(data.geometry.Node, (std::vector<int>{7, 1, 2, 3, 4}));
    EXPECT_EQ(data.network.NrOfSides, std::vector<int>{4});

    session.files.deleteAll();
    EXPECT_TRUE(std::filesystem::is_empty(other.path()));
    session.files.deleteAll();  // nothing there: nothing happens
    // Moving from a folder without work files counts as success.
    EXPECT_TRUE(moveWorkFiles(oldFolder, other.path()));
}
