// The group editors in the window, offscreen, every question answered by
// script: a new network from an empty data set to the network map, adding
// and removing polygons, the drainage and areas cascades with their
// messages; and the grid as a user of grid editors handles it (keys, copy,
// paste, undo, the explanation lines, the fill-column window, the fixed
// columns, the annual-calculation note).
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include "app_test_support.h"
#include "checks/check_messages.h"
#include "editing/editor_texts.h"
#include "editing/workflow_texts.h"
#include "main_form_tester.h"
#include "scripted_run_interface.h"
#include "test_support.h"

namespace terravel::app {
namespace {

namespace fs = std::filesystem;
using editing::MainTab;
using terravel::test::TempFolder;
namespace test = terravel::test;
namespace texts = editing::texts;
using Said = std::vector<std::string>;

class GroupEditorTest : public ::testing::Test {
protected:
    GroupEditorTest() {
        gui_test::application();
        auto scripted = std::make_unique<ScriptedRunInterface>();
        ui = scripted.get();
        form = std::make_unique<TMainForm>(start.path(), std::move(scripted));
        tester = std::make_unique<MainFormTester>(*form);
    }

    TGroupEditorTab& polygonal() { return tester->polygonal(); }
    TGroupEditorTab& monthly() { return tester->monthly(); }
    static TGridView& view(TGroupEditorTab& tab) { return *MainFormTester::grid(tab); }
    static TGroupGridModel& model(TGroupEditorTab& tab) { return *MainFormTester::gridModel(tab); }

    // Copies the guided example into a folder of its own and opens it.
    void openGuidedExample() {
        const fs::path file = data / "guided_example.inp";
        fs::copy_file(test::sourcePath("examples/guided_example.inp"), file);
        ui->scriptFile(file);
        tester->openInputButton()->click();
        ASSERT_TRUE(form->workflow().dataSetLoaded());
    }
    // "GO" on a group from its tab.
    void go(GroupCode group) {
        TGroupEditorTab& tab = isPolygonalGroup(group) ? polygonal() : monthly();
        tester->clickTab(isPolygonalGroup(group) ? MainTab::Polygonal : MainTab::Monthly);
        MainFormTester::checkGroup(tab, group);
        MainFormTester::go(tab)->click();
    }
    void save(TGroupEditorTab& tab) { MainFormTester::saveGroup(tab)->click(); }
    // The messages said since the last call.
    Said said() {
        Said result(ui->messages.begin() + static_cast<long>(seen_), ui->messages.end());
        seen_ = ui->messages.size();
        return result;
    }

    // The grid as the window shows it: a column by its label, a row by the
    // node number in its first cell.
    static int column(TGroupEditorTab& tab, const QString& label) {
        for (int c = 0; c < model(tab).columnCount(); ++c)
            if (model(tab).headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().split('\n').front() == label) return c;
        ADD_FAILURE() << "no column " << label.toStdString();
        return 0;
    }
    static int row(TGroupEditorTab& tab, int node) {
        for (int r = 0; r < model(tab).rowCount(); ++r)
            if (cell(tab, r, 0) == QString::number(node)) return r;
        ADD_FAILURE() << "no row of node " << node;
        return 0;
    }
    static QString cell(TGroupEditorTab& tab, int r, int c) { return model(tab).index(r, c).data().toString().trimmed(); }
    static QString cell(TGroupEditorTab& tab, int node, const QString& label) {
        return cell(tab, row(tab, node), column(tab, label));
    }
    // A value typed into a cell: what the cell editor hands the model.
    static void type(TGroupEditorTab& tab, int node, const QString& label, const QString& text) {
        EXPECT_TRUE(model(tab).setData(model(tab).index(row(tab, node), column(tab, label)), text, Qt::EditRole))
            << label.toStdString() << " of node " << node;
    }
    // A block copied from a spreadsheet, pasted with Ctrl+V at cell (r, c).
    static void paste(TGroupEditorTab& tab, int r, int c, const QString& text) {
        QApplication::clipboard()->setText(text);
        view(tab).setCurrentIndex(model(tab).index(r, c));
        QTest::keyClick(&view(tab), Qt::Key_V, Qt::ControlModifier);
    }
    // The cell editor open in the grid, if any (one that was closed is hidden).
    static QLineEdit* openEditor(TGroupEditorTab& tab) {
        for (QLineEdit* editor : view(tab).viewport()->findChildren<QLineEdit*>())
            if (!editor->isHidden()) return editor;
        return nullptr;
    }
    // Typing `text` into the current cell, as a user does, then `key`. After
    // Tab the next cell is already being typed in.
    static void typeKeys(TGroupEditorTab& tab, const QString& text, Qt::Key key) {
        QString rest = text;
        if (!openEditor(tab)) {
            QTest::keyClick(&view(tab), text.front().toLatin1());
            rest = text.mid(1);
        }
        QLineEdit* editor = openEditor(tab);
        ASSERT_NE(editor, nullptr);
        QTest::keyClicks(editor, rest);
        QTest::keyClick(editor, key);
        QApplication::processEvents();
    }
    // The pointer over the label of column `c`, and away from it.
    static void pointAtLabel(TGroupEditorTab& tab, int c) {
        QHeaderView* header = view(tab).horizontalHeader();
        const QPointF at(header->sectionViewportPosition(c) + 5, 5);
        QMouseEvent move(QEvent::MouseMove, at, header->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(header->viewport(), &move);
    }
    static void leaveLabels(TGroupEditorTab& tab) {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(view(tab).horizontalHeader()->viewport(), &leave);
    }

    TempFolder start;
    TempFolder data;
    ScriptedRunInterface* ui = nullptr;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<MainFormTester> tester;

private:
    size_t seen_ = 0;
};

// --- a new network, adding and removing polygons -------------------------------------------

TEST_F(GroupEditorTest, ANewNetworkFromAnEmptyDataSetToTheNetworkMap) {
    tester->clickTab(MainTab::General);
    tester->total()->setText("5");
    tester->saveButton()->click();
    TGroupEditorTab& tab = polygonal();
    EXPECT_EQ(tester->currentTab(), MainTab::Polygonal);
    ASSERT_FALSE(MainFormTester::networkChoice(tab)->isHidden());
    EXPECT_TRUE(MainFormTester::groupList(tab)->isHidden());
    MainFormTester::networkAvailable(tab)->click();
    EXPECT_EQ(MainFormTester::networkAvailable(tab)->text(), "Network map is available");
    MainFormTester::networkOK(tab)->click();
    EXPECT_EQ(said(), (Said{texts::GeneralInputSaved, texts::EnterOverall}));
    EXPECT_TRUE(MainFormTester::networkChoice(tab)->isHidden());
    ASSERT_FALSE(MainFormTester::editingPanel(tab)->isHidden());
    EXPECT_EQ(MainFormTester::groupCaption(tab)->text(), "Overall system geometry");
    ASSERT_EQ(model(tab).rowCount(), 5);
    EXPECT_EQ(cell(tab, 4, 0), "5");  // the nodes numbered, the values empty
    EXPECT_EQ(cell(tab, 0, 1), "");
    EXPECT_EQ(model(tab).headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(), "K i/e\nindex");

    // The overall data pasted from a spreadsheet: one internal polygon, four external ones.
    paste(tab, 0, 0, "1\t5\t5\t-20\t1\r\n2\t6\t10\t-20\t2\r\n3\t10\t4\t-20\t2\r\n4\t4\t0\t-20\t2\r\n5\t0\t6\t-20\t2\r\n");
    EXPECT_EQ(cell(tab, 4, 2), "6");
    save(tab);
    EXPECT_EQ(said(), Said{texts::OverallSavedEnterRelations});
    EXPECT_FALSE(form->workflow().dataSetLoaded());
    EXPECT_EQ(form->editor().groupCodeText(), "Finished");
    ASSERT_EQ(model(tab).rowCount(), 1);
    ASSERT_EQ(model(tab).columnCount(), 7);
    EXPECT_EQ(model(tab).headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), "Side 1");  // no unit row

    // The neighbours typed in: west, east, north, south.
    view(tab).setCurrentIndex(model(tab).index(0, 1));
    typeKeys(tab, "5", Qt::Key_Tab);
    typeKeys(tab, "3", Qt::Key_Tab);
    typeKeys(tab, "2", Qt::Key_Tab);
    typeKeys(tab, "4", Qt::Key_Return);
    EXPECT_EQ(cell(tab, 0, 4), "4");
    save(tab);
    EXPECT_EQ(said(), Said{texts::RelationsSavedGraphicCheck});
    EXPECT_TRUE(form->networkForm().isVisible());
    EXPECT_TRUE(form->workflow().dataSetLoaded());
    EXPECT_FALSE(MainFormTester::groupList(tab)->isHidden());
    EXPECT_TRUE(MainFormTester::editingPanel(tab)->isHidden());
    EXPECT_TRUE(tester->tabVisible(MainTab::Monthly));
    EXPECT_EQ(tester->total()->text(), "5");
    EXPECT_TRUE(fs::exists(start / "Name04"));  // the blank set of group files
    // The conductivities wait for the aquifer types.
    go(GroupCode::Conduct);
    EXPECT_EQ(said(), Said{texts::EditInternalFirst});
    EXPECT_EQ(MainFormTester::groupCaption(tab)->text(), "Internal system properties");
}

TEST_F(GroupEditorTest, AddingTwoPolygons) {
    // The five polygons of a new network, as above, but typed through the model.
    tester->clickTab(MainTab::General);
    tester->saveButton()->click();
    TGroupEditorTab& tab = polygonal();
    MainFormTester::networkOK(tab)->click();
    paste(tab, 0, 0, "1\t5\t5\t-20\t1\n2\t6\t10\t-20\t2\n3\t10\t4\t-20\t2\n4\t4\t0\t-20\t2\n5\t0\t6\t-20\t2\n");
    save(tab);
    paste(tab, 0, 1, "2\t3\t4\t5\n");
    save(tab);
    ASSERT_TRUE(form->workflow().dataSetLoaded());
    form->networkForm().hide();
    said();

    tester->clickTab(MainTab::General);
    tester->added()->clear();
    QTest::keyClicks(tester->added(), "2");
    emit tester->added()->editingFinished();
    EXPECT_EQ(tester->saveButton()->text(), "Save general input");
    tester->saveButton()->click();
    EXPECT_EQ(said(), (Said{texts::GeneralInputSaved, texts::AddPolygons}));
    EXPECT_EQ(tester->currentTab(), MainTab::Polygonal);
    ASSERT_EQ(MainFormTester::groupCaption(tab)->text(), "Overall system geometry");
    ASSERT_EQ(model(tab).rowCount(), 7);
    EXPECT_EQ(cell(tab, 5, 0), "");  // the rows of the new polygons are empty
    paste(tab, 5, 0, "6\t10\t9\t-20\t2\n7\t0\t1\t-20\t2\n");
    save(tab);
    EXPECT_EQ(said(), Said{texts::OverallCheckedEnterRelations});
    ASSERT_EQ(form->editor().groupCodeText(), "Finished");
    ASSERT_EQ(model(tab).columnCount(), 7);  // six sides for the added polygons
    // Node 1 now borders six polygons, clockwise.
    paste(tab, 0, 1, "2\t6\t3\t4\t7\t5");
    save(tab);
    EXPECT_EQ(said(), (Said{texts::RelationsSavedGraphicCheck, texts::PolygonsAdded}));
    EXPECT_TRUE(form->networkForm().isVisible());
    EXPECT_EQ(form->data().general.TotNrOfPoly, 7);
    EXPECT_EQ(form->data().general.NrOfExtPoly, 6);
    EXPECT_EQ(tester->total()->text(), "7");
    EXPECT_EQ(tester->added()->text(), "0");
    EXPECT_FALSE(MainFormTester::showMap(tab)->isHidden());
    EXPECT_FALSE(MainFormTester::groupList(tab)->isHidden());
}

TEST_F(GroupEditorTest, RemovingOnePolygon) {
    openGuidedExample();
    tester->clickTab(MainTab::General);
    tester->removed()->clear();
    QTest::keyClicks(tester->removed(), "1");
    emit tester->removed()->editingFinished();
    said();
    tester->saveButton()->click();
    EXPECT_EQ(said(), (Said{texts::GeneralInputSaved, texts::RemovePolygons}));
    TGroupEditorTab& tab = polygonal();
    ASSERT_EQ(MainFormTester::groupCaption(tab)->text(), "Overall system geometry");
    // The Ki/e column explains the -1.
    pointAtLabel(tab, 4);
    EXPECT_EQ((MainFormTester::explanation2(tab)->text()).toStdString(), editing::KieRemovingExplanation);
    // External polygon 21 goes; polygon 9, its neighbour, keeps three sides.
    type(tab, 21, "K i/e", "-1");
    save(tab);
    EXPECT_EQ(said(), Said{texts::PolygonsRemoved});
    ASSERT_EQ(form->editor().groupCodeText(), "Finished");
    EXPECT_EQ(form->data().general.TotNrOfPoly, 20);
    const int r = row(tab, 9);
    paste(tab, r, column(tab, "Side 1"), "7\t20\t19");
    view(tab).setCurrentIndex(model(tab).index(r, column(tab, "Side 4")));
    QTest::keyClick(&view(tab), Qt::Key_Delete);
    EXPECT_EQ(cell(tab, r, column(tab, "Side 4")), "");
    save(tab);
    EXPECT_EQ(said(), Said{texts::RelationsSavedGraphicCheck});
    EXPECT_TRUE(form->networkForm().isVisible());
    EXPECT_EQ(form->data().network.NrOfSides[8], 3);
    EXPECT_EQ(tester->total()->text(), "20");
    EXPECT_EQ(tester->removed()->text(), "0");
    EXPECT_FALSE(MainFormTester::groupList(tab)->isHidden());
}

TEST_F(GroupEditorTest, CancelDuringANewNetworkAsksBeforeAbandoningIt) {
    tester->clickTab(MainTab::General);
    tester->saveButton()->click();
    TGroupEditorTab& tab = polygonal();
    MainFormTester::networkOK(tab)->click();
    paste(tab, 0, 0, "1\t5\t5\t-20\t1\n");
    said();
    // "No": the grid stays as typed.
    ui->scriptAnswers({false});
    MainFormTester::cancelGroup(tab)->click();
    EXPECT_EQ(ui->questions.back(), texts::AskAbandonNetwork);
    EXPECT_TRUE(said().empty());
    ASSERT_FALSE(MainFormTester::editingPanel(tab)->isHidden());
    EXPECT_EQ(cell(tab, 0, 1), "5");
    // "Yes": back to the start, nothing kept.
    ui->scriptAnswers({true});
    MainFormTester::cancelGroup(tab)->click();
    EXPECT_EQ(said(), Said{texts::NetworkAbandoned});
    EXPECT_EQ(tester->currentTab(), MainTab::General);
    EXPECT_FALSE(tester->tabVisible(MainTab::Polygonal));
    EXPECT_EQ(form->editor().groupCodeText(), "None");
}

TEST_F(GroupEditorTest, CancelGroupLeavesTheStoredValuesInBothTabs) {
    openGuidedExample();
    struct Case {
        GroupCode group;
        QString label;
    };
    for (const Case& c : {Case{GroupCode::Internal, "SL"}, Case{GroupCode::Climate, "Rain"}}) {
        SCOPED_TRACE(c.label.toStdString());
        go(c.group);
        TGroupEditorTab& tab = isPolygonalGroup(c.group) ? polygonal() : monthly();
        const QString stored = cell(tab, 1, c.label);
        said();
        type(tab, 1, c.label, "123");
        MainFormTester::cancelGroup(tab)->click();
        EXPECT_EQ(said(), Said{texts::GroupNotSaved});
        EXPECT_TRUE(MainFormTester::editingPanel(tab)->isHidden());
        EXPECT_FALSE(MainFormTester::groupList(tab)->isHidden());
        EXPECT_EQ(form->editor().groupCodeText(), "None");
        // The next "GO" shows the stored value, not the one typed.
        go(c.group);
        EXPECT_EQ(cell(tab, 1, c.label), stored);
        MainFormTester::cancelGroup(tab)->click();
    }
}

// --- the cascades ----------------------------------------------------------------------------------

TEST_F(GroupEditorTest, TheDrainageCascadeLeadsThroughBothTabs) {
    openGuidedExample();
    go(GroupCode::Agricult);
    TGroupEditorTab& poly = polygonal();
    EXPECT_EQ(model(poly).columnCount(), 2);
    EXPECT_TRUE(MainFormTester::comment(poly)->text().contains("Subsurface drainage"));
    said();
    type(poly, 3, "Kd", "1");
    save(poly);
    ASSERT_EQ(MainFormTester::groupCaption(poly)->text(), "Subs. dr. system properties");
    EXPECT_EQ(cell(poly, 3, "Dd"), "-1");  // now applicable, and not given
    type(poly, 3, "Dd", "1.8");
    type(poly, 3, "QH1", "0.005");
    type(poly, 3, "QH2", "0.002");
    save(poly);
    ASSERT_EQ(MainFormTester::groupCaption(poly)->text(), "Initial salinity subsoil");
    EXPECT_EQ(cell(poly, 3, "Cx"), "-");
    type(poly, 3, "Cxa", "3");
    type(poly, 3, "Cxb", "3.5");
    save(poly);
    // The monthly tab takes over, alone on show.
    EXPECT_EQ(tester->currentTab(), MainTab::Monthly);
    EXPECT_FALSE(tester->tabVisible(MainTab::Polygonal));
    TGroupEditorTab& month = monthly();
    ASSERT_EQ(MainFormTester::groupCaption(month)->text(), "Well discharge, drainage control");
    type(month, 3, "Frd", "0");
    save(month);
    ASSERT_EQ(MainFormTester::groupCaption(month)->text(), "Re-use of drain and well water");
    type(month, 3, "Gu", "0");
    save(month);
    EXPECT_EQ(said(), (Said{texts::AgricultSavedDrainage, texts::DrainageSavedDrainage, texts::SaltdeepSavedDrainage,
                            texts::WelldisSavedDrainage, texts::ReuseSaved}));
    // Back on the polygonal tab's group list.
    EXPECT_EQ(tester->currentTab(), MainTab::Polygonal);
    EXPECT_FALSE(MainFormTester::groupList(poly)->isHidden());
    EXPECT_EQ(form->editor().marks(), editing::EditorMarks{});
}

TEST_F(GroupEditorTest, TheAreasCascadeNeedsTwoPressesInEachDependentGroup) {
    openGuidedExample();
    go(GroupCode::Areas);
    TGroupEditorTab& tab = monthly();
    said();
    // Node 6 had no irrigated land: now 0.7 + 0.5 is too much.
    type(tab, 6, "Area A", "0.7");
    type(tab, 6, "Area B", "0.5");
    type(tab, 6, "Rice A", "0");
    type(tab, 6, "Rice B", "0");
    save(tab);
    EXPECT_EQ(said(), Said{std::string(messages::ARSum)});
    ASSERT_EQ(MainFormTester::groupCaption(tab)->text(), "Irrigated area fractions and rice crop");
    EXPECT_EQ(cell(tab, 6, "Area B"), "0.5");  // stored as refused, shown again
    type(tab, 6, "Area B", "0.2");
    save(tab);
    EXPECT_EQ(said(), Said{texts::AreasSavedCascade});

    struct Step {
        QString caption;
        std::vector<std::pair<QString, QString>> cells;  // of node 6
        const char* message;
    };
    const Step steps[] = {
        {"Rainfall and crop evaporation", {{"EpA", "0.15"}, {"EpB", "0.12"}}, texts::ClimateSavedCascade},
        {"Surface inflow/outflow/drainage", {{"SdA", "0.01"}, {"SdB", "0.01"}}, texts::SurfdrainSavedCascade},
        {"Irrigation and field applications",
         {{"Lc", "0.02"}, {"Ci", "1"}, {"IaA", "0.2"}, {"IaB", "0.18"}},
         texts::IrrigationSavedCascade},
        {"Storage/irrigation efficiency", {{"FsA", "0.8"}, {"FsB", "0.8"}}, texts::StoreffSavedCascade},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption.toStdString());
        ASSERT_EQ(MainFormTester::groupCaption(tab)->text(), step.caption);
        // The first press shows the group again, its cells following the new areas.
        save(tab);
        EXPECT_TRUE(said().empty());
        ASSERT_EQ(MainFormTester::groupCaption(tab)->text(), step.caption);
        EXPECT_NE(cell(tab, 6, step.cells.front().first), "-");
        for (const auto& [label, text] : step.cells) type(tab, 6, label, text);
        save(tab);
        EXPECT_EQ(said(), Said{step.message});
    }
    EXPECT_FALSE(MainFormTester::groupList(tab)->isHidden());
    EXPECT_EQ(form->editor().marks(), editing::EditorMarks{});
}

// --- the grid in the hands of a user -------------------------------------------------------------

TEST_F(GroupEditorTest, KeysMoveCopyPasteUndoAndRedo) {
    openGuidedExample();
    go(GroupCode::Internal);
    TGroupEditorTab& tab = polygonal();
    TGridView& grid = view(tab);
    const int SL = column(tab, "SL"), Dr = column(tab, "Dr");
    ASSERT_EQ(grid.currentIndex(), model(tab).index(0, SL));  // the first cell to type in

    // Enter takes the typed value and moves down; Tab moves right.
    typeKeys(tab, "7.5", Qt::Key_Return);
    EXPECT_EQ(cell(tab, 0, SL), "7.5");
    EXPECT_EQ(grid.currentIndex(), model(tab).index(1, SL));
    typeKeys(tab, "7,25", Qt::Key_Tab);
    EXPECT_EQ(cell(tab, 1, SL), "7,25");
    EXPECT_EQ(grid.currentIndex().column(), Dr);
    ASSERT_NE(openEditor(tab), nullptr);  // Dr is being typed in: Escape leaves it
    QTest::keyClick(openEditor(tab), Qt::Key_Escape);
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(grid.currentIndex(), model(tab).index(2, Dr));

    // Ctrl+C copies the selected cells as tab-separated lines.
    grid.selectionModel()->select(QItemSelection(model(tab).index(0, SL), model(tab).index(1, Dr)),
                                  QItemSelectionModel::ClearAndSelect);
    QTest::keyClick(&grid, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "7.5\t1\n7,25\t1\n");
    // Ctrl+Shift+End selects from the current cell to the last one, as in a spreadsheet.
    grid.setCurrentIndex(model(tab).index(1, Dr));
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
    const int last = model(tab).rowCount() - 1, right = model(tab).columnCount() - 1;
    EXPECT_EQ(grid.currentIndex(), model(tab).index(last, right));
    EXPECT_EQ(grid.selectionModel()->selectedIndexes().size(), last * (right - Dr + 1));

    // Ctrl+V spreads a block from its top left cell; a letter is dropped.
    paste(tab, 4, SL, "1.5\t2.5\r\n3.5\t4x5\r\n");
    EXPECT_EQ(cell(tab, 4, SL), "1.5");
    EXPECT_EQ(cell(tab, 5, Dr), "45");
    // Ctrl+Z undoes the whole paste, Ctrl+Y brings it back; then the typing is undone.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(tab, 4, SL), "8.9");
    EXPECT_EQ(cell(tab, 5, Dr), "1");
    QTest::keyClick(&grid, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(cell(tab, 5, Dr), "45");
    for (int i = 0; i < 3; ++i) QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(tab, 0, SL), "9.6");

    // A block that does not fit says so.
    said();
    paste(tab, 8, column(tab, "Aq. type"), "1\t2\n");
    EXPECT_EQ(said(), Said{texts::PasteIncompatible});

    // A value typed and not yet entered is saved with the group.
    QTest::keyClick(&grid, Qt::Key_Z, Qt::ControlModifier);
    grid.setCurrentIndex(model(tab).index(0, Dr));
    QTest::keyClick(&grid, '2');
    save(tab);
    EXPECT_EQ(said(), Said{texts::InternalSaved});
    EXPECT_EQ(form->data().polyBuffer.Slot[1][0], 2.0);
}

TEST_F(GroupEditorTest, LabelsExplainTheirColumnAndTheFillWindowFillsThem) {
    openGuidedExample();
    go(GroupCode::Internal);
    TGroupEditorTab& tab = polygonal();
    EXPECT_EQ(MainFormTester::explanation2(tab)->text(), texts::MoveMouseOverSymbol);
    EXPECT_TRUE(MainFormTester::explanation1(tab)->isHidden());
    // A long explanation is split at a blank over both lines.
    pointAtLabel(tab, column(tab, "Dt"));
    EXPECT_FALSE(MainFormTester::explanation1(tab)->isHidden());
    EXPECT_EQ(MainFormTester::explanation1(tab)->text(), "Thickness of the transition zone (m) where flow can be intermediate");
    EXPECT_TRUE(MainFormTester::explanation2(tab)->text().startsWith("between vertical"));
    pointAtLabel(tab, column(tab, "SL"));
    EXPECT_TRUE(MainFormTester::explanation1(tab)->isHidden());
    EXPECT_EQ(MainFormTester::explanation2(tab)->text(), "Level of the soil surface (m)");
    leaveLabels(tab);
    EXPECT_EQ(MainFormTester::explanation2(tab)->text(), texts::MoveMouseOverSymbol);
    EXPECT_TRUE(MainFormTester::explanation1(tab)->isHidden());

    // More than two internal polygons: the fill panel shows.
    ASSERT_FALSE(MainFormTester::fillPanel(tab)->isHidden());
    MainFormTester::fillButton(tab)->click();
    TFillColumnForm& fill = MainFormTester::fillForm(tab);
    ASSERT_TRUE(fill.isVisible());
    EXPECT_EQ(fill.windowTitle(), texts::FillCaption);
    QAbstractItemModel* small = MainFormTester::fillGrid(fill)->model();
    ASSERT_EQ(small->columnCount(), 5);
    EXPECT_EQ(small->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "Nodes");
    EXPECT_EQ(small->index(0, 0).data().toString(), "All");
    small->setData(small->index(0, 2), "1.2", Qt::EditRole);  // Dr
    MainFormTester::fillOK(fill)->click();
    EXPECT_FALSE(fill.isVisible());
    for (int r = 0; r < model(tab).rowCount(); ++r) EXPECT_EQ(cell(tab, r, column(tab, "Dr")), "1.2");
    EXPECT_EQ(cell(tab, 0, column(tab, "SL")), "9.6");
    // One step of the edit history.
    QTest::keyClick(&view(tab), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(cell(tab, 0, column(tab, "Dr")), "1");
}

TEST_F(GroupEditorTest, TheNodeColumnsStayInViewWhileTheGridScrollsSideways) {
    openGuidedExample();
    form->show();
    go(GroupCode::Climate);
    TGroupEditorTab& tab = monthly();
    TGridView& grid = view(tab);
    QTableView* fixed = MainFormTester::fixedColumns(grid);
    EXPECT_FALSE(fixed->isVisible());  // nothing to keep in view yet
    grid.setFixedWidth(260);
    QApplication::processEvents();
    grid.setCurrentIndex(model(tab).index(0, column(tab, "EpU")));
    QApplication::processEvents();
    ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_FALSE(fixed->isColumnHidden(0));
    EXPECT_FALSE(fixed->isColumnHidden(1));  // the season column too
    EXPECT_TRUE(fixed->isColumnHidden(2));
    // The cell to the left of the fixed columns is scrolled out from under them.
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Left);
    QTest::keyClick(&grid, Qt::Key_Left);
    QApplication::processEvents();
    EXPECT_GE(grid.visualRect(grid.currentIndex()).left(), grid.columnWidth(0) + grid.columnWidth(1));
}

TEST_F(GroupEditorTest, TheAnnualNoteShowsDuringAStepwiseSeries) {
    std::vector<std::string> lines = test::readLines(test::sourcePath("examples/guided_example.inp"));
    lines[2] = "3 1 1  99";
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    test::writeText(data / "series.inp", text);
    ui->scriptFile(data / "series.inp");
    tester->openInputButton()->click();
    go(GroupCode::Overall);
    EXPECT_TRUE(MainFormTester::annualNote(polygonal())->isHidden());
    MainFormTester::cancelGroup(polygonal())->click();
    ui->scriptNextMonth(NextMonth::Continue);
    tester->calculateButton()->click();
    go(GroupCode::Internal);
    EXPECT_FALSE(MainFormTester::annualNote(polygonal())->isHidden());
    EXPECT_EQ(MainFormTester::annualNote(polygonal())->text(), "For annual calculations\nthese data cannot be changed");
    MainFormTester::cancelGroup(polygonal())->click();
    go(GroupCode::Totpor);
    EXPECT_TRUE(MainFormTester::annualNote(polygonal())->isHidden());
}

}  // namespace
}  // namespace terravel::app
