// The guided construction step by step, as the guided window and the command
// line drive it: the step checks and their messages, the completion with its
// work files and data module, the network check on the result, the review
// question with both answers, "Back" and closing the window.
#include <gtest/gtest.h>

#include <functional>

#include "checks/network_check.h"
#include "maps/guided_construction.h"
#include "maps/guided_messages.h"
#include "model/model_messages.h"
#include "model/work_files.h"
#include "test_support.h"

namespace terravel::maps {
namespace {

namespace fs = std::filesystem;
namespace gm = guided_messages;

// The text of the boxes and grid cells of the five steps; the example of the
// example window unless changed.
struct StepValues {
    // Everything is kept as text because the confirm calls take the raw entries, so cases can feed
    // in blanks, decimal commas or words. `nodes`, `Y` and `firstX` have one entry per grid row,
    // `X` one per grid column.
    std::string rows = "5", columns = "7";
    std::vector<std::string> nodes = {"5", "7", "5", "3", "1"};
    std::vector<std::string> Y = {"2", "4", "5", "6", "8"};
    std::vector<std::string> X = {"1", "3", "5", "6", "7", "8", "9"};
    // These are X-coordinates, not column numbers: 3 stands for the second column, since X runs 1,
    // 3, 5. Row 1 with 5 nodes therefore covers X = 3, 5, 6, 7 and 8.
    std::vector<std::string> firstX = {"3", "1", "3", "5", "6"};
};

// Equal lists of n values "v".
std::vector<std::string> repeated(int n, const std::string& v) { return std::vector<std::string>(static_cast<size_t>(n), v); }
// The texts "1" to "n", for grids with a spacing of 1. A coordinate then equals its row or column
// number, which keeps the first X-coordinates of such cases easy to read.
std::vector<std::string> counting(int n) {
    std::vector<std::string> values;
    for (int i = 1; i <= n; ++i) values.push_back(std::to_string(i));
    return values;
}

// One construction with its own folder, data set and scripted user interface. `construction` works
// on `data` and `ui` of the same object, so these are declared before it: they exist when it is
// built and outlive it.
struct Guided {
    test::TempFolder folder;
    TDataMod data;
    TextRunInterface ui;
    GuidedConstruction construction{data, ui};

    // Empty titles are what lead the completion to fill in the default ones. A test that wants a
    // title kept sets it after this constructor and before the run.
    Guided() {
        // A new data set in the window: the titles are what the user left in the boxes.
        data.general.Title1.clear();
        data.general.Title2.clear();
    }
    // The steps from step 1 with these values, up to the first refusal or through step 5.
    GuidedOutcome run(const StepValues& v) {
        // After a review answered with "Yes" the construction already stands at step 1, so a
        // second run goes on from there without showing it again. At a later step the first
        // confirmation would not pass, and the run would end there.
        if (construction.step() == GuidedStep::None) construction.show();
        GuidedOutcome outcome = construction.confirmRowsAndColumns(v.rows, v.columns);
        if (outcome.passed) outcome = construction.confirmNodesPerRow(v.nodes);
        if (outcome.passed) outcome = construction.confirmYCoordinates(v.Y);
        if (outcome.passed) outcome = construction.confirmXCoordinates(v.X);
        // The last step is the one that gets the folder, as passing it completes the network and
        // writes the work files. The outcome returned is that of the last step tried, so its
        // refusal and step tell where the run ended.
        if (outcome.passed) outcome = construction.confirmFirstX(v.firstX, folder.path());
        return outcome;
    }
    std::vector<std::string> lines(WorkFile file) const { return test::readLines(folder / std::string(workFileName(file))); }
    bool exists(WorkFile file) const { return fs::exists(folder / std::string(workFileName(file))); }
    // `side` counts from 1 and `position` from 0, while the result is a node number counting from
    // 1. So neighbour(4, 2) is the node on side 2 of node 5. What direction a side stands for
    // depends on whether the network check has run, as it reorders them.
    int neighbour(int position, int side) const {
        return data.network.Neighbour[static_cast<size_t>(side - 1)][static_cast<size_t>(position)];
    }
};

// Both limits are inclusive, so 3 and 59 pass while 2 and 60 are refused, for rows and columns
// alike. A refusal must leave the construction at step 1 and give its message exactly once.
TEST(GuidedConstruction, StepOneTakesThreeToFiftyNineGridLines) {
    struct Case {
        std::string rows, columns;
        std::string refusal;  // empty: passed
    };
    // Surrounding blanks and a plus sign are accepted, but "5.0" is not an integer here even
    // though its value is whole. "-5" is a proper integer and so gets the limit message instead. A
    // number too long for an integer is refused as not being one, so it cannot wrap round into the
    // valid range.
    const Case cases[] = {
        {"3", "3", ""},
        {"59", "59", ""},
        {" 7 ", "+4", ""},
        {"2", "7", std::string(gm::tooFewGridLines)},
        {"5", "2", std::string(gm::tooFewGridLines)},
        {"60", "7", std::string(gm::tooManyGridLines)},
        {"5", "60", std::string(gm::tooManyGridLines)},
        {"60", "2", std::string(gm::tooFewGridLines)},  // the lower limit is checked first
        {"-5", "7", std::string(gm::tooFewGridLines)},
        {"5.0", "7", gm::notAnInteger("The number of rows", "5.0")},
        {"", "7", "The number of rows must be a whole number; nothing was given."},
        {"5", "seven", "The number of columns must be a whole number; \"seven\" is not one."},
        {"99999999999999999999", "7", gm::notAnInteger("The number of rows", "99999999999999999999")},
    };
    // A fresh construction for each case, so that the step and the list of messages cannot carry
    // over from the case before.
    for (const Case& c : cases) {
        Guided guided;
        guided.construction.show();
        const GuidedOutcome outcome = guided.construction.confirmRowsAndColumns(c.rows, c.columns);
        const std::string what = c.rows + " x " + c.columns;
        EXPECT_EQ(outcome.passed, c.refusal.empty()) << what;
        EXPECT_EQ(outcome.refusal, c.refusal) << what;
        if (c.refusal.empty()) {
            EXPECT_EQ(outcome.step, GuidedStep::NodesPerRow) << what;
            // The next step asks for one node count per grid row, so its grid has as many lines as
            // the rows just confirmed.
            EXPECT_EQ(outcome.gridRows, guided.construction.rows()) << what;
            EXPECT_TRUE(guided.ui.messages.empty()) << what;
        } else {
            EXPECT_EQ(outcome.step, GuidedStep::RowsAndColumns) << what;
            EXPECT_EQ(guided.construction.step(), GuidedStep::RowsAndColumns) << what;
            EXPECT_EQ(guided.ui.messages, std::vector<std::string>{c.refusal}) << what;
        }
    }
}

// Each case changes the example in a few cells and runs from step 1, so the steps before the
// refusing one must accept the unchanged values. This also pins down which message wins when
// several entries are wrong.
TEST(GuidedConstruction, StepsRefuseAtTheirBoundaries) {
    struct Case {
        const char* what;
        std::function<void(StepValues&)> change;
        GuidedStep refusedAt;  // None: all five steps pass
        std::string message;
    };
    // The row end is the column of the first X plus the node count minus 1. Row 4 with 3 nodes
    // starting at X = 7, column 5, ends on column 7 and passes; starting at X = 8, column 6, it
    // would end on column 8 of 7. In "range before equality" row 1 is off the columns and row 2
    // out of range, and the range message wins: the range of all rows is tested before any row is
    // matched to a column.
    const Case cases[] = {
        {"an inner row of 1 or 2 nodes counts as 3", [](StepValues& v) { v.nodes[3] = "1"; v.nodes[2] = "2"; v.firstX[2] = "5"; },
         GuidedStep::None, ""},
        {"first and last rows up to C nodes", [](StepValues& v) { v.nodes[0] = v.nodes[4] = "7"; v.firstX[0] = v.firstX[4] = "1"; },
         GuidedStep::None, ""},
        {"first and last rows with no nodes", [](StepValues& v) { v.nodes[0] = "0"; v.nodes[4] = "-2"; },
         GuidedStep::None, ""},
        {"a row of 8 nodes on 7 columns", [](StepValues& v) { v.nodes[1] = "8"; }, GuidedStep::NodesPerRow,
         gm::tooManyNodes(7)},
        {"the first row too", [](StepValues& v) { v.nodes[0] = "8"; }, GuidedStep::NodesPerRow, gm::tooManyNodes(7)},
        {"a node count that is no integer", [](StepValues& v) { v.nodes[2] = "4.5"; v.nodes[3] = "x"; },
         GuidedStep::NodesPerRow, gm::notAnInteger("The number of nodes of row 3", "4.5")},
        {"a missing cell", [](StepValues& v) { v.nodes.pop_back(); }, GuidedStep::NodesPerRow,
         gm::notAnInteger("The number of nodes of row 5", "")},
        {"Y with a decimal comma", [](StepValues& v) { v.Y[2] = "4,5"; }, GuidedStep::None, ""},
        {"Y = 2, 4, 4", [](StepValues& v) { v.Y[2] = "4"; }, GuidedStep::YCoordinates, std::string(gm::yNotIncreasing)},
        {"Y decreasing", [](StepValues& v) { v.Y[4] = "1"; }, GuidedStep::YCoordinates, std::string(gm::yNotIncreasing)},
        {"Y no number", [](StepValues& v) { v.Y[1] = "4 cm"; v.Y[2] = "4"; }, GuidedStep::YCoordinates,
         std::string(gm::yNotReal)},
        {"X equal", [](StepValues& v) { v.X[3] = "5"; }, GuidedStep::XCoordinates, std::string(gm::xNotIncreasing)},
        {"X empty", [](StepValues& v) { v.X[6] = ""; }, GuidedStep::XCoordinates, std::string(gm::xNotReal)},
        {"first X no number", [](StepValues& v) { v.firstX[0] = "three"; }, GuidedStep::FirstX,
         std::string(gm::firstXNotReal)},
        {"first X below the first column", [](StepValues& v) { v.firstX[1] = "0.99"; }, GuidedStep::FirstX,
         std::string(gm::firstXOutOfRange)},
        {"first X beyond the last column", [](StepValues& v) { v.firstX[4] = "9.01"; }, GuidedStep::FirstX,
         std::string(gm::firstXOutOfRange)},
        {"first X on the last column", [](StepValues& v) { v.firstX[4] = "9"; }, GuidedStep::None, ""},
        {"first X between two columns", [](StepValues& v) { v.firstX[2] = "4"; }, GuidedStep::FirstX,
         std::string(gm::firstXNotOnColumn)},
        {"range before equality", [](StepValues& v) { v.firstX[0] = "4"; v.firstX[1] = "10"; }, GuidedStep::FirstX,
         std::string(gm::firstXOutOfRange)},
        {"a row ending on the last column", [](StepValues& v) { v.firstX[3] = "7"; }, GuidedStep::None, ""},
        {"a row ending beyond the last column", [](StepValues& v) { v.firstX[3] = "8"; }, GuidedStep::FirstX,
         gm::rowBeyondLastColumn(4, 6, 3, 3, 7)},
        {"an inner row of 1 node counted as 3", [](StepValues& v) { v.nodes[3] = "1"; v.firstX[3] = "8"; },
         GuidedStep::FirstX, gm::rowBeyondLastColumn(4, 6, 3, 1, 7)},
        {"the first row beyond the last column", [](StepValues& v) { v.nodes[0] = "7"; }, GuidedStep::FirstX,
         gm::rowBeyondLastColumn(1, 2, 7, 7, 7)},
    };
    for (const Case& c : cases) {
        Guided guided;
        StepValues values;
        c.change(values);
        const GuidedOutcome outcome = guided.run(values);
        // None serves as the mark for a case that passes, so it must be sorted out before the
        // checks below, which expect a refusal and its message.
        if (c.refusedAt == GuidedStep::None) {
            EXPECT_TRUE(outcome.passed) << c.what << ": " << outcome.refusal;
            EXPECT_EQ(outcome.followUp, GuidedFollowUp::ShowNetworkMap) << c.what;
            continue;
        }
        EXPECT_FALSE(outcome.passed) << c.what;
        EXPECT_EQ(outcome.refusal, c.message) << c.what;
        EXPECT_EQ(outcome.step, c.refusedAt) << c.what;
        EXPECT_EQ(outcome.followUp, GuidedFollowUp::ShowStep) << c.what;
        EXPECT_EQ(guided.ui.messages, std::vector<std::string>{c.message}) << c.what;
        // Holds for a refusal at step 5 too, although that step already has the folder: its checks
        // come before any writing.
        EXPECT_FALSE(guided.exists(WorkFile::Name0)) << c.what;
    }
    // The message names the row and tells what to change.
    EXPECT_EQ(gm::rowBeyondLastColumn(4, 6, 3, 1, 7),
              "The last node of row 4 would lie beyond the last column: the row starts on column 6 of 7 and has 3 "
              "nodes (a row between the first and the last has at least 3). Please adjust the first X-coordinate "
              "or the number of nodes of row 4.");
}

// Follows the example through all five steps, the network check and the review in the order the
// window uses them. The order matters to the expected values, because the check rearranges the
// neighbours that the review then writes to the blank network file.
TEST(GuidedConstruction, TheExampleIsBuiltWrittenAndAccepted) {
    Guided guided;
    // A count left from earlier data, which the completion must replace by 21.
    guided.data.general.TotNrOfPoly = 5;
    guided.construction.show();
    const StepValues v;
    // Each "OK" prepares the grid of the next step: R, R, C, R rows.
    GuidedOutcome outcome = guided.construction.confirmRowsAndColumns(v.rows, v.columns);
    EXPECT_EQ(outcome.step, GuidedStep::NodesPerRow);
    EXPECT_EQ(outcome.gridRows, 5);
    outcome = guided.construction.confirmNodesPerRow(v.nodes);
    EXPECT_EQ(outcome.step, GuidedStep::YCoordinates);
    EXPECT_EQ(outcome.gridRows, 5);
    outcome = guided.construction.confirmYCoordinates(v.Y);
    EXPECT_EQ(outcome.step, GuidedStep::XCoordinates);
    // This grid has a line for each column, 7, where the other grids have one for each of the 5
    // rows.
    EXPECT_EQ(outcome.gridRows, 7);
    outcome = guided.construction.confirmXCoordinates(v.X);
    EXPECT_EQ(outcome.step, GuidedStep::FirstX);
    EXPECT_EQ(outcome.gridRows, 5);
    outcome = guided.construction.confirmFirstX(v.firstX, guided.folder.path());

    EXPECT_TRUE(outcome.passed);
    EXPECT_TRUE(outcome.filesComplete);
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::ShowNetworkMap);
    // After step 5 no step is shown, as the network map takes over until the review.
    EXPECT_EQ(outcome.step, GuidedStep::None);
    EXPECT_TRUE(outcome.title1Set);
    EXPECT_TRUE(outcome.title2Set);
    EXPECT_EQ(guided.ui.messages, std::vector<std::string>{"Terravel has identified 9 internal polygons and 12 external polygons."});

    // The data set holds what the work files were read back into.
    const TDataMod& data = guided.data;
    // The inner rows have 7, 5 and 3 nodes. Without their two end nodes that leaves 5 + 3 + 1 = 9
    // internal polygons; the other 12 of the 21 nodes form the boundary.
    EXPECT_EQ(data.general.NrOfIntPoly, 9);
    EXPECT_EQ(data.general.NrOfExtPoly, 12);
    EXPECT_EQ(data.general.TotNrOfPoly, 21);
    EXPECT_EQ(data.general.NrAdded, 0);
    EXPECT_EQ(data.general.Title1, gm::defaultTitle1);
    EXPECT_EQ(data.general.Title2, gm::defaultTitle2);
    EXPECT_EQ(data.network.NrOfSides, std::vector<int>(9, 4));
    // The internal nodes come first, sorted by X and within the same X by Y, followed by the
    // external nodes sorted the same way. Node 5 is thus the fifth entry, (6, 5), and node 10 is
    // the first external one, (1, 4).
    const std::vector<double> X = {3, 5, 5, 6, 6, 6, 7, 7, 8, 1, 3, 3, 5, 5, 6, 6, 7, 7, 8, 8, 9};
    const std::vector<double> Y = {4, 4, 5, 4, 5, 6, 4, 5, 4, 4, 2, 5, 2, 6, 2, 8, 2, 6, 2, 5, 4};
    EXPECT_EQ(data.geometry.X, X);
    EXPECT_EQ(data.geometry.Y, Y);
    EXPECT_EQ(data.geometry.BL, std::vector<double>(21, 0.0));
    EXPECT_EQ(data.geometry.Node[20], 21);
    // Positions count from 0, so position 8 is node 9, the last internal one, and position 9 is
    // node 10, the first external one.
    EXPECT_EQ(data.geometry.Kie[8], KieInternal);
    EXPECT_EQ(data.geometry.Kie[9], KieExternal);
    // Node 5 at (6, 5): sides 1 to 4 west, north, east, south, with conductivities 0.
    EXPECT_EQ((std::vector<int>{guided.neighbour(4, 1), guided.neighbour(4, 2), guided.neighbour(4, 3), guided.neighbour(4, 4)}),
              (std::vector<int>{3, 6, 8, 4}));
    EXPECT_EQ(data.network.Kaq[0][4], 0.0);
    EXPECT_EQ(data.network.Dtop[8], 0.0);

    const auto name0 = guided.lines(WorkFile::Name0);
    ASSERT_EQ(name0.size(), 7u);
    EXPECT_EQ(name0[0], gm::defaultTitle1);
    // The line starts with the total, internal and external number of polygons. The line after it
    // gives the number of sides of each internal polygon.
    EXPECT_EQ(name0[4], "21 9 12   1");
    EXPECT_EQ(name0[5], "4 4 4 4 4 4 4 4 4 ");
    const auto name01 = guided.lines(WorkFile::Name01);
    ASSERT_EQ(name01.size(), 10u);
    EXPECT_EQ(name01[0], "    1    2    3    4    5    6    7    8    9");
    EXPECT_EQ(name01[2], "    3.00    5.00    5.00    6.00    6.00    6.00    7.00    7.00    8.00");
    EXPECT_EQ(name01[9], " 2  2  2  2  2  2  2  2  2  2  2  2 ");
    const auto name03 = guided.lines(WorkFile::Name03);
    ASSERT_EQ(name03.size(), 11u);
    // Node 5 with its neighbours 3, 6, 8 and 4 in the order west, north, east, south, each
    // followed by two zeros. The same line is compared again after the review, when both the order
    // and the fillers have changed.
    EXPECT_EQ(name03[4], "  5    3     0       0      6     0       0      8     0       0      4     0       0  ");

    // The network map's check accepts the network and leaves the neighbours
    // of every internal polygon north, east, south, west.
    const NetworkCheckResult check = checkNetworkAndConductivities(guided.data, GroupCode::Overall, guided.ui);
    // The check changes the data set as well as judging it: the sides of node 5 go from 3, 6, 8, 4
    // to 6, 8, 4, 3.
    EXPECT_TRUE(check.accepted);
    EXPECT_EQ((std::vector<int>{guided.neighbour(4, 1), guided.neighbour(4, 2), guided.neighbour(4, 3), guided.neighbour(4, 4)}),
              (std::vector<int>{6, 8, 4, 3}));

    // "No" to the review: accepted, and the blank set of group files.
    guided.ui.scriptAnswers({false});
    // Drops the message about the identified polygons, so that the comparison below sees just what
    // the review says.
    guided.ui.messages.clear();
    outcome = guided.construction.review(guided.folder.path());
    EXPECT_EQ(guided.ui.questions, std::vector<std::string>{std::string(gm::reviewQuestion)});
    EXPECT_EQ(guided.ui.messages, std::vector<std::string>{std::string(gm::enterBottomLevels)});
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::HandOverToOverall);
    EXPECT_TRUE(outcome.filesComplete);
    EXPECT_TRUE(guided.construction.accepted());
    EXPECT_EQ(guided.data.editor.NrOfIntPolyEdited, 9);
    EXPECT_EQ(guided.data.editor.NrOfExtPolyEdited, 12);
    EXPECT_EQ(guided.data.general.TotNrOfPoly, 21);
    // One -1 for each of the 9 internal polygons, marking values the user still has to enter. The
    // string must match to the blank, since whole lines are compared.
    const std::string nine(" -1  -1  -1  -1  -1  -1  -1  -1  -1 ");
    EXPECT_EQ(guided.lines(WorkFile::Name02), std::vector<std::string>(4, nine));
    EXPECT_EQ(guided.lines(WorkFile::Name14).size(), 2u);
    EXPECT_EQ(guided.lines(WorkFile::Name20), std::vector<std::string>(2, nine));
    // The network file keeps the neighbours in their checked order, with -1 for the conductivities.
    const auto blankNetwork = guided.lines(WorkFile::Name03);
    ASSERT_EQ(blankNetwork.size(), 11u);
    // Node 5 again, now with the neighbours north, east, south, west as the check left them. Had
    // the review written the order from the construction, the line would begin with neighbour 3
    // instead of 6.
    EXPECT_EQ(blankNetwork[4], "    5    6 -1  -1     8 -1  -1     4 -1  -1     3 -1  -1 ");
    EXPECT_EQ(blankNetwork[9], nine);
}

// A "Yes" to the review has to undo the counts the completion put in the data set, while the
// entries of the steps stay for correction.
TEST(GuidedConstruction, ReviewingGoesBackToStepOneWithTheEarlierCounts) {
    Guided guided;
    guided.data.general.TotNrOfPoly = 7;
    guided.data.general.NrAdded = 2;
    ASSERT_TRUE(guided.run(StepValues{}).passed);
    EXPECT_EQ(guided.data.general.TotNrOfPoly, 21);
    EXPECT_EQ(guided.data.general.NrAdded, 0);
    // The total from before the construction is kept aside while the data set already holds 21;
    // the review puts it back below.
    EXPECT_EQ(guided.construction.rememberedTotNrOfPoly(), 7);

    guided.ui.scriptAnswers({true});
    const GuidedOutcome outcome = guided.construction.review(guided.folder.path());
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::ShowStep);
    EXPECT_EQ(outcome.step, GuidedStep::RowsAndColumns);
    EXPECT_EQ(outcome.gridRows, 0);  // the boxes keep their entries
    EXPECT_FALSE(guided.construction.accepted());
    EXPECT_EQ(guided.data.general.TotNrOfPoly, 7);
    EXPECT_EQ(guided.data.general.NrAdded, 2);
    EXPECT_EQ(guided.construction.rows(), 5);
    // The question is asked once per construction.
    EXPECT_EQ(guided.construction.review(guided.folder.path()).step, GuidedStep::RowsAndColumns);
    // The second call of review returned the step shown without asking, so the one scripted answer
    // was enough.
    EXPECT_EQ(guided.ui.questions.size(), 1u);

    // A second pass with fewer rows replaces the network; "No" accepts it.
    StepValues smaller;
    // Three rows, with the 7 columns of the example kept. The middle row gives 7 - 2 = 5 internal
    // nodes. Each needs a node above and below, so the boundary counts 2 + 5 + 5 = 12, although
    // the first and last rows were entered with 1 node.
    smaller.rows = "3";
    smaller.nodes = {"1", "7", "1"};
    smaller.Y = {"1", "2", "3"};
    smaller.firstX = {"1", "1", "1"};
    // Starts from step 1 as the review left it, without a new show, and so proves that a
    // construction can be completed twice.
    ASSERT_TRUE(guided.run(smaller).passed);
    EXPECT_EQ(guided.ui.messages.back(), gm::identified(5, 12));
    guided.ui.scriptAnswers({false});
    EXPECT_EQ(guided.construction.review(guided.folder.path()).followUp, GuidedFollowUp::HandOverToOverall);
    EXPECT_TRUE(guided.construction.accepted());
    EXPECT_EQ(guided.lines(WorkFile::Name02)[0], " -1  -1  -1  -1  -1 ");
}

// "Back" walks up one step at a time without messages or files, and from step 1 it leaves the
// construction. The entries survive leaving.
TEST(GuidedConstruction, BackGoesToTheStepBeforeAndLeavesFromStepOne) {
    Guided guided;
    guided.construction.show();
    const StepValues v;
    guided.construction.confirmRowsAndColumns(v.rows, v.columns);
    guided.construction.confirmNodesPerRow(v.nodes);
    ASSERT_EQ(guided.construction.step(), GuidedStep::YCoordinates);
    // An "OK" of another step than the one shown does nothing.
    EXPECT_FALSE(guided.construction.confirmFirstX(v.firstX, guided.folder.path()).passed);
    EXPECT_EQ(guided.construction.step(), GuidedStep::YCoordinates);

    GuidedOutcome outcome = guided.construction.back();
    EXPECT_EQ(outcome.step, GuidedStep::NodesPerRow);
    // Zero means that no new grid is to be prepared, so the cells keep what the user typed.
    EXPECT_EQ(outcome.gridRows, 0);
    EXPECT_EQ(guided.construction.back().step, GuidedStep::RowsAndColumns);
    outcome = guided.construction.back();
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::LeaveConstruction);
    EXPECT_EQ(outcome.step, GuidedStep::None);
    // With no step shown, a further "Back" must not report leaving a second time.
    outcome = guided.construction.back();
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::ShowStep);
    EXPECT_EQ(outcome.step, GuidedStep::None);
    EXPECT_TRUE(guided.ui.messages.empty());
    EXPECT_FALSE(guided.exists(WorkFile::Name0));
    // Shown again, it starts at step 1 with the values kept.
    EXPECT_EQ(guided.construction.show().step, GuidedStep::RowsAndColumns);
    EXPECT_EQ(guided.construction.rows(), 5);
}

TEST(GuidedConstruction, ClosingBeforeAcceptanceAbandonsTheInput) {
    // Completing the steps is not enough to keep the input, and neither is a review answered with
    // "Yes": in both cases closing asks for a restart.
    for (bool reviewed : {false, true}) {
        Guided guided;
        ASSERT_TRUE(guided.run(StepValues{}).passed);
        if (reviewed) {
            guided.ui.scriptAnswers({true});
            guided.construction.review(guided.folder.path());
        }
        const GuidedOutcome outcome = guided.construction.close(guided.folder.path());
        EXPECT_EQ(outcome.followUp, GuidedFollowUp::Restart);
        EXPECT_EQ(guided.ui.messages.back(), gm::notSaved);
        EXPECT_EQ(guided.construction.step(), GuidedStep::None);
    }
    // Closed after acceptance: the Overall group, the files read back and the blank set made again.
    Guided guided;
    ASSERT_TRUE(guided.run(StepValues{}).passed);
    guided.ui.scriptAnswers({false});
    guided.construction.review(guided.folder.path());
    // Damages one of the group files on purpose. Finding its blank values again after closing
    // proves that the set was written anew and not just left in place.
    test::writeText(guided.folder / "Name10", "spoilt\n");
    const GuidedOutcome outcome = guided.construction.close(guided.folder.path());
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::OverallSelected);
    EXPECT_TRUE(outcome.filesComplete);
    EXPECT_EQ(guided.lines(WorkFile::Name10)[0], " -1  -1  -1  -1  -1  -1  -1  -1  -1 ");
    EXPECT_EQ(guided.data.general.NrOfIntPoly, 9);
}

// Passing the steps and completing the files are two separate results. Zero months do not touch
// any step entry, so step 5 passes and the polygons are identified, but the completion then stops
// with the input error before Name01 is written.
TEST(GuidedConstruction, RefusedGeneralDataStopTheCompletion) {
    Guided guided;
    guided.data.general.NrOfMonths = 0;
    const GuidedOutcome outcome = guided.run(StepValues{});
    EXPECT_TRUE(outcome.passed);
    EXPECT_FALSE(outcome.filesComplete);
    EXPECT_EQ(outcome.followUp, GuidedFollowUp::ShowStep);
    EXPECT_EQ(outcome.step, GuidedStep::None);
    EXPECT_EQ(guided.ui.messages, (std::vector<std::string>{gm::identified(9, 12), messages::InputError}));
    EXPECT_FALSE(guided.exists(WorkFile::Name01));
    // No step is shown: "Back" does nothing, no question is asked, and closing abandons the input.
    EXPECT_EQ(guided.construction.back().followUp, GuidedFollowUp::ShowStep);
    EXPECT_EQ(guided.construction.review(guided.folder.path()).step, GuidedStep::None);
    EXPECT_TRUE(guided.ui.questions.empty());
    EXPECT_EQ(guided.construction.close(guided.folder.path()).followUp, GuidedFollowUp::Restart);
}

// The flags tell whether a default title was filled in, not whether a title is present: title 1 is
// there but its flag stays false.
TEST(GuidedConstruction, TitlesGivenAreKept) {
    Guided guided;
    guided.data.general.Title1 = "Nile delta, block 4";
    const GuidedOutcome outcome = guided.run(StepValues{});
    EXPECT_FALSE(outcome.title1Set);
    EXPECT_TRUE(outcome.title2Set);
    const auto name0 = guided.lines(WorkFile::Name0);
    EXPECT_EQ(name0[0], "Nile delta, block 4");
    EXPECT_EQ(name0[1], gm::defaultTitle2);
}

// Runs networks of different shapes through the construction and the network check, then compares
// the neighbours with the coordinates themselves. This catches a wrong neighbour that the counts
// alone would not show.
TEST(GuidedConstruction, TheNetworkCheckAcceptsConstructedNetworks) {
    struct Case {
        const char* what;
        StepValues values;
        int internal, external;
    };
    StepValues moved;  // the boundary-moving case
    // Row 2 covers columns 3 to 6 and row 3 columns 1 to 5, so column 2 of row 3 has no node of
    // row 2 above it. Taking just the end nodes off would give 2 + 3 = 5 internal nodes; the
    // expected 4 shows that one of them has gone to the boundary.
    moved.rows = "4";
    moved.columns = "6";
    moved.nodes = {"2", "4", "5", "1"};
    moved.Y = {"1", "2", "3", "4"};
    moved.X = counting(6);
    moved.firstX = {"3", "3", "1", "1"};
    StepValues largest;
    // The largest grid step 1 allows. Its 59 x 59 = 3481 nodes give 57 x 57 = 3249 internal and 4
    // x 57 = 228 external polygons. The 4 corners are left out, as they are next to no internal
    // node.
    largest.rows = largest.columns = "59";
    largest.nodes = repeated(59, "59");
    largest.Y = counting(59);
    largest.X = counting(59);
    largest.firstX = repeated(59, "1");
    StepValues staircase;  // rows shifting right and left, uneven spacing
    staircase.rows = "6";
    staircase.columns = "8";
    staircase.nodes = {"1", "4", "6", "2", "5", "0"};
    staircase.Y = {"0.5", "1.25", "3", "3.5", "7", "9"};
    staircase.X = {"-4", "-1", "0", "2.5", "3", "6", "6.5", "11"};
    staircase.firstX = {"-4", "2.5", "-1", "0", "-4", "11"};
    const Case cases[] = {
        {"example", StepValues{}, 9, 12},
        {"boundary moved", moved, 4, 8},
        {"59 x 59", largest, 57 * 57, 4 * 57},
        {"staircase", staircase, 8, 13},
    };
    for (const Case& c : cases) {
        Guided guided;
        const GuidedOutcome outcome = guided.run(c.values);
        ASSERT_TRUE(outcome.passed) << c.what << ": " << outcome.refusal;
        ASSERT_TRUE(outcome.filesComplete) << c.what;
        EXPECT_EQ(guided.data.general.NrOfIntPoly, c.internal) << c.what;
        EXPECT_EQ(guided.data.general.NrOfExtPoly, c.external) << c.what;
        // Clears the construction's own message, so that a failure below prints the first message
        // of the check.
        guided.ui.messages.clear();
        EXPECT_TRUE(checkNetworkAndConductivities(guided.data, GroupCode::Overall, guided.ui).accepted)
            << c.what << ": " << (guided.ui.messages.empty() ? "" : guided.ui.messages[0]);
        // Neighbours north, east, south, west of every internal polygon.
        const PolygonGeometry& geo = guided.data.geometry;
        // Relies on the check above having put the sides in the order north, east, south, west.
        // Read before the check, side 1 would be the western neighbour and the signs would not
        // match.
        for (int p = 0; p < c.internal; ++p) {
            const auto q = static_cast<size_t>(p);
            // One row per side. A zero asks for exactly the same coordinate, so a neighbour must
            // lie straight in line and not merely in the right direction. For node 5 of the
            // example, at (6, 5), side 1 is node 6 at (6, 6): dx is 0 and dy is positive.
            const int expected[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};  // signs of dx, dy
            for (int side = 1; side <= 4; ++side) {
                const int at = guided.data.positionOfNode(guided.neighbour(p, side), guided.data.general.TotNrOfPoly);
                // Must stop the test before the position is used: cast to size_t, a negative one
                // would index far outside X and Y.
                ASSERT_GE(at, 0) << c.what;
                const double dx = geo.X[static_cast<size_t>(at)] - geo.X[q], dy = geo.Y[static_cast<size_t>(at)] - geo.Y[q];
                // The difference of the two comparisons is the sign of dx: 1, 0 or -1. Distances
                // are left out because the spacing differs from case to case.
                EXPECT_EQ((dx > 0) - (dx < 0), expected[side - 1][0]) << c.what << " node " << p + 1 << " side " << side;
                EXPECT_EQ((dy > 0) - (dy < 0), expected[side - 1][1]) << c.what << " node " << p + 1 << " side " << side;
            }
        }
    }
}

}  // namespace
}  // namespace terravel::maps
