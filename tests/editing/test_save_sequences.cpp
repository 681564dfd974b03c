// "Save group" of a loaded data set, as a table of cases: the marks before,
// the group and the cells typed, the messages, the group shown next and the
// marks after; then the two long cascades walked through, and Cancel group.
#include <gtest/gtest.h>

#include <optional>

#include "checks/check_messages.h"
#include "editing/editor_texts.h"
#include "editing/workflow_texts.h"
#include "editor_fixture.h"
#include "model/model_messages.h"

namespace terravel::test {
namespace {

namespace fs = std::filesystem;
namespace texts = editing::texts;
namespace msg = messages;
using editing::EditorMarks;
using editing::SaveResult;

// One cell as a user fills it: the node number counted from 1, the column by its header text, and
// the raw text. The text may be unreadable on purpose, as "1.o" in the leaching row.
struct Typed {
    int node;
    const char* column;
    const char* text;
};

// Each argument is a pointer to a member, and the flag it points to is set on a fresh EditorMarks.
// Flags not named keep their defaults, so marksOf({Drain}) differs from EditorMarks{} in
// drainageChanged alone.
EditorMarks marksOf(std::initializer_list<bool EditorMarks::*> set) {
    EditorMarks marks;
    for (auto mark : set) marks.*mark = true;
    return marks;
}

// Pointers to members, not values: they name a flag without an object, so marksOf can apply them
// to any EditorMarks. The short names keep a table row to a line or two.
constexpr auto Drain = &EditorMarks::drainageChanged;
constexpr auto Aquifer = &EditorMarks::aquiferChanged;
constexpr auto Inflow = &EditorMarks::inflowChanged;
constexpr auto AreasMark = &EditorMarks::areasChanged;
constexpr auto Second = &EditorMarks::secondPass;
constexpr auto Internal = &EditorMarks::internalSaved;
constexpr auto Keep = &EditorMarks::keepBuffer;

// Rows fill this by position, so a new or moved field shifts the meaning of every row below. An
// empty {} reads differently by place: default marks, no cells typed, no message, or no group
// shown next.
struct Case {
    const char* name;
    EditorMarks before;
    GroupCode group;
    std::vector<Typed> cells;
    std::vector<std::string> messages;
    std::optional<GroupCode> next;  // the group shown afterwards; nothing: its group list
    // Compared as a whole, so a mark that the save should have cleared fails the row just as a
    // missing one does.
    EditorMarks after;
    SaveResult result;
};

// A string_view does not turn into a std::string by itself, so the constants from messages need
// this to stand in a list of strings; those from texts go in directly.
std::string str(std::string_view text) { return std::string(text); }

const std::vector<Case>& cases() {
    using G = GroupCode;
    // A cascade is tested link by link: the marks before place the editor in the middle of it.
    // With areasChanged alone, the climate save only shows the grid again and adds secondPass;
    // with both marks it saves, drops secondPass and leads on to Surfdrain. The last link,
    // Storeff, clears both and shows no further group. A refused row names its own group as the
    // next one, since its grid stays open.
    static const std::vector<Case> table{
        {"total porosity saved", {}, G::Totpor, {{1, "Ptr", "0.5"}}, {texts::TotporSaved}, {}, {}, SaveResult::Saved},
        {"total porosity out of range", {}, G::Totpor, {{1, "Ptr", "0.95"}}, {str(msg::TPRange)}, G::Totpor, {},
         SaveResult::Refused},
        {"leaching unreadable", {}, G::Leaching, {{2, "Flx", "1.o"}}, {texts::InvalidEntries}, G::Leaching, {},
         SaveResult::Refused},
        {"storativity warning", {}, G::Effpor, {{5, "Psq", "0.02"}},
         {str(msg::EPStorativityWarning), texts::EffporSaved}, {}, {}, SaveResult::Saved},
        {"critical depth negative", {}, G::Critdepth, {{1, "Dc", "-1"}}, {str(msg::NegativeValues)}, G::Critdepth,
         {}, SaveResult::Refused},
        {"heads", {}, G::Hydhead, {{1, "Hw", "8"}}, {texts::HydheadSaved}, {}, {}, SaveResult::Saved},
        {"overall unchanged", {}, G::Overall, {}, {texts::OverallSaved}, {}, {}, SaveResult::Saved},
        {"overall index changed", {}, G::Overall, {{9, "K i/e", "2"}}, {texts::KieChangedOutsideNetworkChange},
         G::Overall, {}, SaveResult::Refused},
        {"network unchanged", {}, G::Network, {}, {texts::NetworkSaved}, {}, {}, SaveResult::Saved},
        {"network not mutual", {}, G::Network, {{1, "Side 1", "9"}}, {}, G::Network, {}, SaveResult::Refused},
        // The aquifer cascade: Internal -> Conduct -> Resist -> Hydhead.
        {"aquifer type raised", {}, G::Internal, {{1, "Aq. type", "1"}}, {texts::InternalSavedAquifer}, G::Conduct,
         marksOf({Aquifer, Internal}), SaveResult::Saved},
        {"internal without a change", {}, G::Internal, {}, {texts::InternalSaved}, {}, marksOf({Internal}),
         SaveResult::Saved},
        {"conductivity in the cascade", marksOf({Aquifer}), G::Conduct, {}, {texts::ConductSavedAquifer}, G::Resist,
         marksOf({Aquifer}), SaveResult::Saved},
        {"resistance ends the cascade", marksOf({Aquifer}), G::Resist, {}, {texts::ResistSavedAquifer}, G::Hydhead,
         {}, SaveResult::Saved},
        {"resistance negative", {}, G::Resist, {{5, "Kvert", "-0.01"}}, {texts::ResistNegative}, G::Resist, {},
         SaveResult::Refused},
        // The drainage cascade: Agricult -> Drainage -> Saltdeep -> Welldis -> Reuse.
        {"drainage index raised", {}, G::Agricult, {{3, "Kd", "1"}}, {texts::AgricultSavedDrainage}, G::Drainage,
         marksOf({Drain}), SaveResult::Saved},
        {"drainage index half", {}, G::Agricult, {{3, "Kd", "0.5"}}, {str(msg::AGDrainageIndex)}, G::Agricult, {},
         SaveResult::Refused},
        {"drainage in the cascade", marksOf({Drain}), G::Drainage, {}, {texts::DrainageSavedDrainage}, G::Saltdeep,
         marksOf({Drain}), SaveResult::Saved},
        {"drainage negative", {}, G::Drainage, {{1, "QH1", "-0.1"}}, {str(msg::NegativeValues)}, G::Drainage, {},
         SaveResult::Refused},
        {"subsoil in the cascade", marksOf({Drain}), G::Saltdeep, {}, {texts::SaltdeepSavedDrainage}, G::Welldis,
         marksOf({Drain}), SaveResult::Saved},
        {"wells in the cascade", marksOf({Drain}), G::Welldis, {}, {texts::WelldisSavedDrainage}, G::Reuse,
         marksOf({Drain}), SaveResult::Saved},
        {"wells changed", {}, G::Welldis, {{1, "Gw", "0.05"}}, {std::string(messages::PumpingChanged), texts::WelldisSaved},
         {}, {}, SaveResult::Saved},
        {"re-use ends the cascade", marksOf({Drain, Keep}), G::Reuse, {}, {texts::ReuseSaved}, {}, {},
         SaveResult::Saved},
        {"re-use fraction above 1", {}, G::Reuse, {{8, "Fw", "1.5"}}, {str(msg::RUWells)}, G::Reuse, {},
         SaveResult::Refused},
        // A rising inflow: the grid comes back with the salinity to give.
        {"inflow rises", {}, G::Qinflow, {{1, "Qinf", "0.2"}}, {}, G::Qinflow, marksOf({Inflow}),
         SaveResult::ShownAgain},
        {"inflow saved", {}, G::Qinflow, {{8, "Cinf", "6"}}, {texts::QinflowSaved}, {}, {}, SaveResult::Saved},
        // The areas cascade.
        {"areas summing above 1", {}, G::Areas, {{1, "Area A", "0.8"}}, {str(msg::ARSum)}, G::Areas,
         marksOf({AreasMark}), SaveResult::Refused},
        {"areas saved", {}, G::Areas, {{1, "Area A", "0.6"}}, {texts::AreasSaved}, {}, {}, SaveResult::Saved},
        {"areas saved in the cascade", marksOf({AreasMark, Second}), G::Areas, {}, {texts::AreasSavedCascade},
         G::Climate, marksOf({AreasMark}), SaveResult::Saved},
        {"climate first press", marksOf({AreasMark}), G::Climate, {}, {}, G::Climate, marksOf({AreasMark, Second}),
         SaveResult::ShownAgain},
        {"climate second press", marksOf({AreasMark, Second}), G::Climate, {}, {texts::ClimateSavedCascade},
         G::Surfdrain, marksOf({AreasMark}), SaveResult::Saved},
        {"surface drainage second press", marksOf({AreasMark, Second}), G::Surfdrain, {},
         {texts::SurfdrainSavedCascade}, G::Irrigation, marksOf({AreasMark}), SaveResult::Saved},
        {"irrigation second press", marksOf({AreasMark, Second}), G::Irrigation, {}, {texts::IrrigationSavedCascade},
         G::Storeff, marksOf({AreasMark}), SaveResult::Saved},
        {"storage ends the cascade", marksOf({AreasMark, Second}), G::Storeff, {}, {texts::StoreffSavedCascade}, {},
         {}, SaveResult::Saved},
        {"climate", {}, G::Climate, {{1, "Rain", "0.04"}}, {texts::ClimateSaved}, {}, {}, SaveResult::Saved},
        {"climate negative", {}, G::Climate, {{1, "EpA", "-0.1"}}, {str(msg::MNOther)}, G::Climate, {},
         SaveResult::Refused},
        {"storage efficiency", {}, G::Storeff, {}, {texts::StoreffSaved}, {}, {}, SaveResult::Saved},
        {"external levels below the bottom", {}, G::Exthead, {{12, "Hw", "-25"}}, {str(msg::EHLevels)}, G::Exthead,
         {}, SaveResult::Refused},
        {"external levels", {}, G::Exthead, {{12, "Hw", "8.2"}}, {texts::ExtheadSaved}, {}, {}, SaveResult::Saved},
        {"external salinity", {}, G::Extsal, {{10, "Cq", "2.5"}}, {texts::ExtsalSaved}, {}, {}, SaveResult::Saved},
    };
    return table;
}

// The guided example opened, its polygonal tab shown.
class GuidedExample : public ::testing::Test {
protected:
    // Opens the example anew for each test, so an edit in one test cannot reach another. The work
    // files (Name02, Name03 and so on) land in folder, where the tests read them back.
    void SetUp() override { s.openExample(sourcePath("examples/guided_example.inp"), folder); }
    TempFolder folder;
    EditorFixture s;
};

// Every row gets its own editor and folder, so rows do not depend on their order. The checks are
// EXPECTs: a failing row does not stop the rows after it, and the trace gives its name.
TEST(SaveSequences, EachGroupSavesChecksAndLeadsOnAsItsRowSays) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        EditorFixture s;
        TempFolder folder;
        s.openExample(sourcePath("examples/guided_example.inp"), folder);
        s.go(c.group);
        // Marks are put in directly, without saving the groups that would have led here. That is
        // how a row can start at, say, Reuse with drainageChanged already set.
        s.editor.marks() = c.before;
        for (const Typed& typed : c.cells) s.type(typed.node, typed.column, typed.text);
        // said() hands over the messages gathered since its last call. Calling it here drops those
        // from opening and typing, so the next call holds the messages of the save alone.
        s.said();
        const editing::EditorOutcome outcome = s.editor.saveGroup();
        const std::vector<std::string> said = s.said();
        // The refused network row has an empty message list that is no expectation; for it, some
        // message is enough. All other rows must match their list exactly, in order, and an empty
        // list there means silence.
        if (c.group != GroupCode::Network || c.result == SaveResult::Saved) EXPECT_EQ(said, c.messages);
        else EXPECT_FALSE(said.empty());  // the network check names its fault
        EXPECT_EQ(outcome.save, c.result);
        EXPECT_EQ(s.editor.group(), c.next);
        // The grid exists exactly as long as a group is shown: a null grid with a group still
        // open, or the reverse, fails here.
        EXPECT_EQ(s.editor.grid() != nullptr, c.next.has_value());
        EXPECT_EQ(s.editor.marks(), c.after);
        // With no next group, the tab that holds the saved group must be back at its list: the
        // polygonal tab after Internal, the monthly one after Climate. When a group does follow,
        // the tab state is not looked at here.
        if (!c.next) {
            const editing::TabState state = isPolygonalGroup(c.group) ? s.workflow.polygonalState() : s.workflow.monthlyState();
            EXPECT_EQ(state, editing::TabState::ToGroupSelection);
        }
    }
}

// Whatever is refused is not written, and a refused grid shows the user's values again.
TEST_F(GuidedExample, ARefusedSaveLeavesTheWorkFileAndShowsTheValuesAgain) {
    // The whole file is kept as text, so a change to any value in it would show, not just one to
    // node 1.
    const std::string totpor = readText(folder / "Name04");
    s.go(GroupCode::Totpor);
    s.type(1, "Ptr", "0.95");
    s.editor.saveGroup();
    EXPECT_EQ(readText(folder / "Name04"), totpor);
    EXPECT_EQ(s.cell(1, "Ptr"), "0.95");

    const std::string leaching = readText(folder / "Name06");
    s.go(GroupCode::Leaching);
    s.type(1, "Flr", "0.6");
    // One unreadable cell holds back the whole grid, so the readable 0.6 in node 1 is not written
    // either.
    s.type(2, "Flx", "x");
    s.editor.saveGroup();
    EXPECT_EQ(readText(folder / "Name06"), leaching);
    // Neither checked nor saved: the grid stays as typed.
    EXPECT_EQ(s.cell(1, "Flr"), "0.6");
    EXPECT_EQ(s.cell(2, "Flx"), "x");
    // This message would mean that the range check ran although a cell could not be read.
    EXPECT_FALSE(s.user.said(str(msg::LERange)));
}

TEST_F(GuidedExample, TheResistanceTypedIsTheKvertLineOfTheInputFile) {
    s.go(GroupCode::Resist);
    s.type(5, "Kvert", "0.037");
    ASSERT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    const std::vector<std::string> network = readLines(folder / "Name03");
    // Has to stop the test if it fails, because the next line indexes the tenth line.
    ASSERT_EQ(network.size(), 11u);
    EXPECT_NE(network[9].find("0.04"), std::string::npos) << network[9];  // Kvert is written 8 : 2
    // The file rounds 0.037 to 0.04, but the data in memory keep the typed value. Arrays count
    // from 0, so node 5 is index 4.
    EXPECT_EQ(s.data.network.Kvert[4], 0.037);
}

// A side whose neighbour stays keeps its conductivities, wherever the check
// puts it; a new neighbour gets -1 (to be given in the Conduct group).
TEST_F(GuidedExample, NeighbourRelationsKeepTheConductivitiesOfTheirNeighbours) {
    s.go(GroupCode::Conduct);
    s.editor.setCell(s.row(5), s.column("Kaq"), "11");  // node 5, side to node 3
    ASSERT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    // Nothing is typed here: saving the network is enough to reorder the sides, and the
    // conductivity of 11 has to move along with neighbour 3.
    s.go(GroupCode::Network);
    ASSERT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    // The neighbours are now in clockwise order from the north; 3 lies south-west of 5.
    const NetworkRelations& net = s.data.network;
    // Finds the side by its neighbour, since its position may have changed. The arrays are indexed
    // by side, then node, both from 0, while Neighbour holds node numbers from 1. The sides not
    // leading to 3 keep the 8 they had.
    for (int k = 0; k < net.NrOfSides[4]; ++k) {
        const double expected = net.Neighbour[static_cast<size_t>(k)][4] == 3 ? 11.0 : 8.0;
        EXPECT_EQ(net.Kaq[static_cast<size_t>(k)][4], expected) << "side " << k + 1;
    }
}

// Follows one raised drainage index from Agricult through Drainage and Saltdeep on the polygonal
// tab, then Welldis and Reuse on the monthly tab. Each save must open the next group by itself;
// the test calls go() only once.
TEST_F(GuidedExample, TheDrainageCascadeLeadsThroughBothTabs) {
    s.go(GroupCode::Agricult);
    s.type(3, "Kd", "1");
    s.said();
    s.editor.saveGroup();
    ASSERT_EQ(s.editor.group(), GroupCode::Drainage);
    EXPECT_EQ(s.cell(3, "Dd"), "-1");  // now applicable, and not given
    // The properties of the new drains must be given.
    s.editor.saveGroup();
    // Two saves are collected here: the one of Agricult, and the refused one of Drainage. The -1
    // that stands for "not given" is caught by the ordinary check on negative values, so the
    // cascade cannot pass with properties left open.
    EXPECT_EQ(s.said(), (std::vector<std::string>{texts::AgricultSavedDrainage, str(msg::NegativeValues)}));
    s.type(3, "Dd", "1.8");
    s.type(3, "QH1", "0.005");
    s.type(3, "QH2", "0.002");
    s.editor.saveGroup();
    ASSERT_EQ(s.editor.group(), GroupCode::Saltdeep);
    // A dash with a leading space fills a cell that does not apply. With drains in node 3, Cxa and
    // Cxb take the values instead of Cx.
    EXPECT_EQ(s.cell(3, "Cx"), " -");
    s.type(3, "Cxa", "3");
    s.type(3, "Cxb", "3.5");
    // Here the cascade crosses from one tab to the other. The outcome tells the window which tab
    // to show, and the polygonal tab must be released to its group list while the monthly one goes
    // into editing.
    const editing::EditorOutcome toMonthly = s.editor.saveGroup();
    ASSERT_EQ(s.editor.group(), GroupCode::Welldis);
    EXPECT_EQ(toMonthly.workflow.showTab, editing::MainTab::Monthly);
    EXPECT_EQ(s.workflow.monthlyState(), editing::TabState::ToGroupEditing);
    EXPECT_EQ(s.workflow.polygonalState(), editing::TabState::ToGroupSelection);
    s.type(3, "Frd", "0");
    s.editor.saveGroup();
    ASSERT_EQ(s.editor.group(), GroupCode::Reuse);
    s.type(3, "Gu", "0");
    // Reuse is on the monthly tab, yet its save sends the user back to the polygonal tab, where
    // the cascade began.
    const editing::EditorOutcome back = s.editor.saveGroup();
    EXPECT_FALSE(s.editor.group());
    EXPECT_EQ(back.workflow.showTab, editing::MainTab::Polygonal);
    EXPECT_EQ(s.workflow.polygonalState(), editing::TabState::ToGroupSelection);
    // Covers all saves since the refused one: one message for each group in cascade order, and
    // nothing in between.
    EXPECT_EQ(s.said(), (std::vector<std::string>{texts::DrainageSavedDrainage, texts::SaltdeepSavedDrainage,
                                                  texts::WelldisSavedDrainage, texts::ReuseSaved}));
    EXPECT_EQ(s.editor.marks(), EditorMarks{});
    EXPECT_EQ(s.data.index.Kd[2], 1);
}

TEST_F(GuidedExample, TheAreasCascadeNeedsTwoPressesInEachDependentGroup) {
    s.go(GroupCode::Areas);
    // Node 6 had no irrigated land: now 0.7 + 0.5 is too much.
    s.type(6, "Area A", "0.7");
    s.type(6, "Area B", "0.5");
    s.type(6, "Rice A", "0");
    s.type(6, "Rice B", "0");
    s.said();
    s.editor.saveGroup();
    EXPECT_EQ(s.said(), std::vector<std::string>{str(msg::ARSum)});
    ASSERT_EQ(s.editor.group(), GroupCode::Areas);
    // The refusal still sets the mark, and it is this mark that turns the next accepted save into
    // the start of the cascade. The table row that saves 0.6 at once, without a refusal before it,
    // ends at the group list.
    EXPECT_TRUE(s.editor.marks().areasChanged);
    EXPECT_EQ(s.cell(6, "Area B"), "0.5");  // stored as refused, shown again
    // Unlike a refused porosity, refused areas are already in the work file: the 0.7 is there
    // although the sum was 1.2.
    EXPECT_NE(readText(folder / "Name18").find("0.700"), std::string::npos);
    // The sum is now 0.7 + 0.2 = 0.9, which passes.
    s.type(6, "Area B", "0.2");
    s.editor.saveGroup();
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::AreasSavedCascade});

    // One dependent group: the cells to fill between its two presses, and the message of the
    // second press.
    struct Step {
        GroupCode group;
        std::vector<Typed> cells;
        const char* message;
    };
    // Listed in the order in which the cascade opens the groups; the loop does not open any
    // itself. The cells give node 6 the values for its new A and B land.
    const Step steps[] = {
        {GroupCode::Climate, {{6, "EpA", "0.15"}, {6, "EpB", "0.12"}}, texts::ClimateSavedCascade},
        {GroupCode::Surfdrain, {{6, "SdA", "0.01"}, {6, "SdB", "0.01"}}, texts::SurfdrainSavedCascade},
        {GroupCode::Irrigation,
         {{6, "Lc", "0.02"}, {6, "Ci", "1"}, {6, "IaA", "0.2"}, {6, "IaB", "0.18"}},
         texts::IrrigationSavedCascade},
        {GroupCode::Storeff, {{6, "FsA", "0.8"}, {6, "FsB", "0.8"}}, texts::StoreffSavedCascade},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(groupName(step.group));
        // Stops the test at once if another group is open, as the cells below would then be typed
        // into the wrong grid.
        ASSERT_EQ(s.editor.group(), step.group);
        // The first press only shows the group again.
        EXPECT_EQ(s.editor.saveGroup().save, SaveResult::ShownAgain);
        EXPECT_TRUE(s.said().empty());
        ASSERT_EQ(s.editor.group(), step.group);
        for (const Typed& typed : step.cells) s.type(typed.node, typed.column, typed.text);
        // The second press saves and also uses up secondPass, so the next group again asks for two
        // presses.
        EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
        EXPECT_EQ(s.said(), std::vector<std::string>{step.message});
    }
    EXPECT_FALSE(s.editor.group());
    EXPECT_EQ(s.editor.marks(), EditorMarks{});
}

TEST_F(GuidedExample, AnInflowFromZeroAsksForItsSalinity) {
    s.go(GroupCode::Qinflow);
    s.type(1, "Qinf", "0.2");
    // Only the inflow was typed, so the save comes back with the grid instead of finishing. The
    // salinity then shows -1, and saving with that left in is refused as a negative value.
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::ShownAgain);
    EXPECT_EQ(s.cell(1, "Cinf"), "-1");
    s.editor.saveGroup();  // still not given
    EXPECT_TRUE(s.user.said(str(msg::NegativeValues)));
    s.type(1, "Cinf", "5");
    EXPECT_EQ(s.editor.saveGroup().save, SaveResult::Saved);
    EXPECT_NE(readText(folder / "Name13").find("0.200"), std::string::npos);
}

TEST_F(GuidedExample, CancelGroupLeavesTheGroupUnsaved) {
    // Kept to show that the typed SL of 12 never reaches the work file of the Internal group.
    const std::string internal = readText(folder / "Name02");
    s.go(GroupCode::Internal);
    s.type(1, "SL", "12");
    s.said();
    EXPECT_TRUE(s.editor.cancelGroup().gridClosed);
    EXPECT_EQ(s.said(), std::vector<std::string>{texts::GroupNotSaved});
    EXPECT_EQ(readText(folder / "Name02"), internal);
    EXPECT_EQ(s.workflow.polygonalState(), editing::TabState::ToGroupSelection);
    // After Agricult the buffer stays for the next "GO".
    s.go(GroupCode::Agricult);
    s.type(1, "Kd", "0");
    s.editor.cancelGroup();
    // Cancelling Agricult sets this mark. In the table of cases it is the save of Reuse, at the
    // end of the drainage cascade, that clears it.
    EXPECT_TRUE(s.editor.marks().keepBuffer);
    // The monthly tab likewise.
    s.go(GroupCode::Climate);
    s.editor.cancelGroup();
    EXPECT_EQ(s.said().back(), texts::GroupNotSaved);
    EXPECT_EQ(s.workflow.monthlyState(), editing::TabState::ToGroupSelection);
}

// The note depends on both the group and the progress of the series: Internal is opened before the
// first month, where no note may show, and again after it, where it must.
TEST(SaveSequences, TheAnnualNoteShowsBesideOverallAndInternalDuringASeries) {
    EditorFixture s;
    TempFolder folder;
    s.open(threeMonthExample(folder), folder);
    s.go(GroupCode::Internal);
    EXPECT_FALSE(s.editor.annualNoteShown());
    s.editor.cancelGroup();
    // The answer is laid ready first, because calculate() asks its question while it runs.
    s.user.answerNextMonth(NextMonth::Continue);
    s.workflow.calculate();  // month 1, then back to the input
    // Without a finished first month the loop below would test the same state as before, so the
    // test stops here.
    ASSERT_GE(s.workflow.runSession().StepNr(), 2);
    for (GroupCode group : {GroupCode::Internal, GroupCode::Overall, GroupCode::Totpor}) {
        s.go(group);
        // Totpor is the counter-example: in the same month of the series it must show no note.
        EXPECT_EQ(s.editor.annualNoteShown(), group != GroupCode::Totpor) << groupName(group);
        s.editor.cancelGroup();
    }
}

}  // namespace
}  // namespace terravel::test
