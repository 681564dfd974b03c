// The guided network window, offscreen, every question answered by script:
// the example network through all five steps, "Yes" to the review and back
// to step 1 with every entry kept, then "No" into the Overall grid; "Back",
// a refused step, and closing the window before acceptance.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include "app/connections.h"
#include "app_test_support.h"
#include "editing/editor_texts.h"
#include "editing/workflow_texts.h"
#include "main_form_tester.h"
#include "maps/guided_messages.h"
#include "scripted_run_interface.h"
#include "test_support.h"

namespace terravel::app {
namespace {

namespace fs = std::filesystem;
namespace said = terravel::guided_messages;
using editing::MainTab;
using terravel::test::TempFolder;
using T = MainFormTester;

class GuidedFormTest : public ::testing::Test {
protected:
    GuidedFormTest() {
        gui_test::application();
        auto scripted = std::make_unique<ScriptedRunInterface>();
        ui = scripted.get();
        form = std::make_unique<TMainForm>(start.path(), std::move(scripted));
        form->setConnections(coreConnections());
        tester = std::make_unique<MainFormTester>(*form);
    }

    // A new data set's general input saved, then "Network guidance required".
    TGuidedForm& openGuidedWindow() {
        tester->clickTab(MainTab::General);
        tester->saveButton()->click();
        TGroupEditorTab& tab = tester->polygonal();
        T::networkGuidance(tab)->setChecked(true);
        T::networkOK(tab)->click();
        TGuidedForm* guided = T::guidedForm();
        if (!guided) throw std::runtime_error("the guided window did not open");
        return *guided;
    }
    // The step whose area is on show (0: none).
    static int stepShown(TGuidedForm& guided) {
        int shown = -1;
        for (int step = 0; step <= 5; ++step)
            if (!T::guidedStep(guided, step)->isHidden()) {
                EXPECT_EQ(shown, -1) << "two step areas shown";
                shown = step;
            }
        return shown;
    }
    static QAbstractItemModel& grid(TGuidedForm& guided, int step) { return *T::guidedGrid(guided, step)->model(); }
    // Values typed into the grid of a step, row 1 first.
    static void fill(TGuidedForm& guided, int step, const QStringList& values) {
        QAbstractItemModel& model = grid(guided, step);
        ASSERT_EQ(model.rowCount(), values.size());
        for (int r = 0; r < values.size(); ++r) EXPECT_TRUE(model.setData(model.index(r, 1), values[r], Qt::EditRole));
    }
    static QStringList column(TGuidedForm& guided, int step, int c) {
        QStringList cells;
        QAbstractItemModel& model = grid(guided, step);
        for (int r = 0; r < model.rowCount(); ++r) cells << model.index(r, c).data().toString();
        return cells;
    }
    // The example network of the example window, step by step; each OK passes.
    void buildExample(TGuidedForm& guided) {
        T::rowsBox(guided)->setText("5");
        T::columnsBox(guided)->setText("7");
        T::guidedOK(guided, 1)->click();
        ASSERT_EQ(stepShown(guided), 2);
        fill(guided, 2, {"5", "7", "5", "3", "1"});
        T::guidedOK(guided, 2)->click();
        ASSERT_EQ(stepShown(guided), 3);
        fill(guided, 3, {"2", "4", "5", "6", "8"});
        T::guidedOK(guided, 3)->click();
        ASSERT_EQ(stepShown(guided), 4);
        fill(guided, 4, {"1", "3", "5", "6", "7", "8", "9"});
        T::guidedOK(guided, 4)->click();
        ASSERT_EQ(stepShown(guided), 5);
        fill(guided, 5, {"3", "1", "3", "5", "6"});
        T::guidedOK(guided, 5)->click();
    }
    std::vector<std::string> saidSince(size_t from) const {
        return {ui->messages.begin() + static_cast<long>(from), ui->messages.end()};
    }

    TempFolder start;
    ScriptedRunInterface* ui = nullptr;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<MainFormTester> tester;
};

TEST_F(GuidedFormTest, TheExampleThroughAllStepsReviewedOnceThenAcceptedIntoTheOverallGrid) {
    form->show();
    tester->clickTab(MainTab::General);
    tester->title1()->clear();  // the construction gives titles where none are given
    tester->title2()->clear();
    TGuidedForm& guided = openGuidedWindow();
    EXPECT_EQ(guided.windowTitle(), "Terravel: guided nodal network input");
    EXPECT_TRUE(guided.isVisible());
    EXPECT_FALSE(form->isEnabled());  // the main window waits for the guided window
    EXPECT_TRUE(T::networkCancel(tester->polygonal())->isHidden());
    EXPECT_EQ(stepShown(guided), 1);

    size_t from = ui->messages.size();
    ui->scriptAnswers({true});  // review the network
    buildExample(guided);
    EXPECT_EQ(saidSince(from), std::vector<std::string>{said::identified(9, 12)});
    EXPECT_EQ(ui->questions.back(), said::reviewQuestion);
    EXPECT_TRUE(form->networkForm().isVisible());
    EXPECT_EQ(tester->title1()->text(), QString(said::defaultTitle1.data()));

    // Back at step 1 with every entry as it was; the grids keep theirs too.
    EXPECT_EQ(stepShown(guided), 1);
    EXPECT_FALSE(form->isEnabled());
    EXPECT_EQ(T::rowsBox(guided)->text(), "5");
    EXPECT_EQ(T::columnsBox(guided)->text(), "7");
    EXPECT_EQ(column(guided, 4, 0), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));  // the column numbers
    EXPECT_EQ(column(guided, 5, 1), (QStringList{"3", "1", "3", "5", "6"}));
    EXPECT_EQ(form->data().general.TotNrOfPoly, 5);

    // Through the steps again with what they hold, and "No": the Overall grid of the network.
    from = ui->messages.size();
    ui->scriptAnswers({false});
    for (int step = 1; step <= 5; ++step) {
        ASSERT_EQ(stepShown(guided), step);
        T::guidedOK(guided, step)->click();
    }
    EXPECT_EQ(saidSince(from),
              (std::vector<std::string>{said::identified(9, 12), std::string(said::enterBottomLevels)}));
    EXPECT_FALSE(guided.isVisible());
    EXPECT_FALSE(form->networkForm().isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_TRUE(form->workflow().dataSetLoaded());
    TGroupEditorTab& tab = tester->polygonal();
    EXPECT_EQ(tester->currentTab(), MainTab::Polygonal);
    ASSERT_FALSE(T::editingPanel(tab)->isHidden());
    EXPECT_EQ(T::groupCaption(tab)->text(), "Overall system geometry");
    ASSERT_EQ(T::gridModel(tab)->rowCount(), 21);
    EXPECT_EQ(T::gridModel(tab)->index(20, 0).data().toString().trimmed(), "21");
    EXPECT_EQ(tester->total()->text(), "21");
    EXPECT_EQ(tester->added()->text(), "0");
    EXPECT_TRUE(fs::exists(start / "Name04"));  // the blank set of group files
}

TEST_F(GuidedFormTest, BackARefusedStepAndClosingBeforeAcceptance) {
    TGuidedForm& guided = openGuidedWindow();
    // A refused step says why and stays.
    T::rowsBox(guided)->setText("60");
    T::columnsBox(guided)->setText("7");
    T::guidedOK(guided, 1)->click();
    EXPECT_EQ(ui->messages.back(), said::tooManyGridLines);
    EXPECT_EQ(stepShown(guided), 1);
    T::rowsBox(guided)->setText("5");
    T::guidedOK(guided, 1)->click();
    ASSERT_EQ(stepShown(guided), 2);
    // A column pasted from a spreadsheet goes down from the current cell.
    T::guidedGrid(guided, 2)->setCurrentIndex(grid(guided, 2).index(0, 1));
    QApplication::clipboard()->setText("5\r\n7\r\n5\r\n3\r\n1\r\n");
    QTest::keyClick(T::guidedGrid(guided, 2), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(column(guided, 2, 1), (QStringList{"5", "7", "5", "3", "1"}));
    // Typed into the last cell, Enter leads on to "OK", which the next Enter presses.
    TGuidedGridView* nodes = T::guidedGrid(guided, 2);
    QApplication::setActiveWindow(&guided);
    nodes->setFocus();
    nodes->setCurrentIndex(grid(guided, 2).index(4, 1));
    QTest::keyClick(nodes, '2');
    QLineEdit* editor = nodes->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the cell takes the text once the editor has closed
    EXPECT_EQ(column(guided, 2, 1).back(), "2");
    EXPECT_TRUE(T::guidedOK(guided, 2)->hasFocus());
    QTest::keyClick(T::guidedOK(guided, 2), Qt::Key_Return);
    EXPECT_EQ(stepShown(guided), 3);
    T::guidedBack(guided)->click();

    // "Back" to step 1, and from there out of the construction: the network choice again.
    EXPECT_EQ(stepShown(guided), 2);
    T::guidedBack(guided)->click();
    EXPECT_EQ(stepShown(guided), 1);
    T::guidedBack(guided)->click();
    EXPECT_FALSE(guided.isVisible());
    EXPECT_TRUE(form->isEnabled());
    TGroupEditorTab& tab = tester->polygonal();
    EXPECT_EQ(tester->currentTab(), MainTab::Polygonal);
    EXPECT_FALSE(T::networkChoice(tab)->isHidden());
    EXPECT_FALSE(T::networkCancel(tab)->isHidden());
    EXPECT_TRUE(T::showMap(tab)->isHidden());

    // Chosen again, the window shows step 1 with what it held; closed, the input is abandoned.
    T::networkOK(tab)->click();
    EXPECT_TRUE(guided.isVisible());
    EXPECT_EQ(stepShown(guided), 1);
    EXPECT_EQ(T::rowsBox(guided)->text(), "5");
    guided.close();
    EXPECT_EQ(ui->messages.back(), said::notSaved);
    EXPECT_FALSE(guided.isVisible());
    EXPECT_TRUE(form->isEnabled());
    EXPECT_EQ(tester->currentTab(), MainTab::General);
    EXPECT_EQ(tester->title1()->text(), editing::texts::NewTitle1);
    EXPECT_FALSE(tester->tabVisible(MainTab::Polygonal));
}

}  // namespace
}  // namespace terravel::app
