// The main window offscreen, every question and file dialog answered by
// script: what the window shows of the workflow at start-up, after opening,
// during and after a run, after Restart and when it closes; and the faults a
// new user met in the window that only the window can show (dialog owners,
// windows inside the screen, the wait panel's place, the warnings window).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include "app/auxiliary_forms.h"
#include "app/network_form.h"
#include "app/window_placement.h"
#include "app_test_support.h"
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

int workFilesIn(const fs::path& folder) {
    int count = 0;
    for (int i = 0; i < WorkFileCount; ++i)
        if (fs::exists(folder / std::string(workFileName(workFileByIndex(i))))) ++count;
    return count;
}

bool saidAnything(const std::vector<std::string>& said, const std::string& text) {
    return std::find(said.begin(), said.end(), text) != said.end();
}

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() {
        gui_test::application();
        auto scripted = std::make_unique<ScriptedRunInterface>();
        ui = scripted.get();
        form = std::make_unique<TMainForm>(start.path(), std::move(scripted));
        tester = std::make_unique<MainFormTester>(*form);
    }

    // Copies a data set into `folder` and opens it with "Open input".
    fs::path open(const fs::path& source, const TempFolder& folder) {
        const fs::path file = folder / source.filename();
        if (!fs::exists(file)) fs::copy_file(source, file);
        ui->scriptFile(file);
        tester->openInputButton()->click();
        return file;
    }
    fs::path threeMonths(const TempFolder& folder) {
        std::vector<std::string> lines = test::readLines(test::sourcePath("examples/guided_example.inp"));
        lines[2] = "3 1 1  99";
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        test::writeText(folder / "series.inp", text);
        return folder / "series.inp";
    }

    TempFolder start;
    ScriptedRunInterface* ui = nullptr;
    std::unique_ptr<TMainForm> form;
    std::unique_ptr<MainFormTester> tester;
};

TEST_F(MainFormTest, StartsOnTheIntroWithTheDefaults) {
    EXPECT_EQ(tester->currentTab(), MainTab::Intro);
    EXPECT_FALSE(tester->tabVisible(MainTab::Polygonal));
    EXPECT_FALSE(tester->tabVisible(MainTab::Monthly));
    for (MainTab tab : {MainTab::Intro, MainTab::Figure, MainTab::General, MainTab::Output, MainTab::Graphics})
        EXPECT_TRUE(tester->tabVisible(tab));
    EXPECT_EQ(tester->saveButton()->text(), "Save general input");
    EXPECT_EQ(tester->total()->text(), "5");
    EXPECT_EQ(tester->scale()->text(), "10000");
    EXPECT_EQ(tester->months()->text(), "10");
    EXPECT_EQ(tester->explanation2()->text(), texts::ProvisionalValues);
    // The status line is never blank, and fits the tab on show.
    EXPECT_EQ(form->statusText(), texts::StatusIntro);
    tester->clickTab(MainTab::General);
    EXPECT_EQ(form->statusText(), texts::StatusNotLoaded);
    tester->clickTab(MainTab::Output);
    EXPECT_EQ(form->statusText(), texts::StatusNoOutput);
    EXPECT_FALSE(tester->outputGoToInput()->isEnabled());
    tester->clickTab(MainTab::Graphics);
    EXPECT_EQ(form->statusText(), texts::StatusGraphics);
    EXPECT_FALSE(tester->graphicsGoToInput()->isEnabled());
}

TEST_F(MainFormTest, BoxesShowWhatTheWorkflowAccepts) {
    tester->months()->setText("100");
    emit tester->months()->editingFinished();
    EXPECT_EQ(ui->messages.back(), texts::MonthsTooMany);
    EXPECT_EQ(form->data().general.NrOfMonths, 10);
    tester->months()->setText("x");
    emit tester->months()->editingFinished();
    EXPECT_EQ(tester->months()->text(), "10");
    tester->added()->setText("2.5");
    emit tester->added()->editingFinished();
    EXPECT_EQ(ui->messages.back(), texts::AddedNotInteger);
    EXPECT_EQ(tester->added()->text(), "0");
    tester->scale()->setText(" 0025000");
    emit tester->scale()->editingFinished();
    EXPECT_EQ(tester->scale()->text(), "25000");
    EXPECT_EQ(form->data().general.Scale, 25000);
    tester->accuracy()->setCurrentIndex(2);
    emit tester->accuracy()->activated(2);
    EXPECT_EQ(form->data().general.Accuracy, 3);
    // The accuracy hint is longer than a line: it is split at a blank.
    EXPECT_FALSE(tester->explanation1()->isHidden());
    EXPECT_TRUE(tester->explanation1()->text().endsWith("ground"));
    EXPECT_TRUE(tester->explanation2()->text().startsWith("water flow"));
}

TEST_F(MainFormTest, OpenInputFillsTheGeneralTabAndShowsTheInputTabs) {
    TempFolder data;
    open(test::fixture("maps/valley.inp"), data);
    ASSERT_TRUE(form->workflow().dataSetLoaded());
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_EQ(tester->title1()->text(), "Three polygons in a valley");
    EXPECT_EQ(tester->total()->text(), "7");
    EXPECT_EQ(tester->months()->text(), "12");
    EXPECT_EQ(tester->accuracy()->currentText(), "2");
    EXPECT_EQ(tester->fileName()->text(), "valley.inp");
    EXPECT_EQ(tester->saveButton()->text(), "Save all/calculate");
    EXPECT_TRUE(tester->tabVisible(MainTab::Polygonal));
    EXPECT_TRUE(tester->tabVisible(MainTab::Monthly));
    EXPECT_TRUE(tester->waitPanel()->isHidden());

    // The polygonal tab opens on its group list; GO edits a group, alone on show.
    tester->clickTab(MainTab::Polygonal);
    TGroupEditorTab& polygonal = tester->polygonal();
    EXPECT_FALSE(MainFormTester::groupList(polygonal)->isHidden());
    EXPECT_EQ(form->statusText(), texts::StatusGroupSelection);
    MainFormTester::checkGroup(polygonal, GroupCode::Internal);
    MainFormTester::go(polygonal)->click();
    EXPECT_FALSE(MainFormTester::editingPanel(polygonal)->isHidden());
    EXPECT_EQ(MainFormTester::groupCaption(polygonal)->text(), "Internal system properties");
    EXPECT_FALSE(tester->tabVisible(MainTab::General));
    EXPECT_FALSE(tester->openInputAction()->isEnabled());
    // "Cancel group" brings every tab back, Intro and Figure too.
    MainFormTester::cancelGroup(polygonal)->click();
    for (int t = 0; t < editing::MainTabCount; ++t) EXPECT_TRUE(tester->tabVisible(static_cast<MainTab>(t))) << t;
}

TEST_F(MainFormTest, RunsMonthByMonthWithAMovingProgressBarAndShowsTheOutput) {
    TempFolder data;
    open(threeMonths(data), data);
    ui->scriptNextMonth(NextMonth::Continue);
    tester->calculateButton()->click();
    EXPECT_TRUE(saidAnything(ui->progressLines, " Checking data "));
    EXPECT_EQ(tester->currentTab(), MainTab::General);
    EXPECT_FALSE(tester->openInputButton()->isEnabled());  // inputs are locked during the series
    EXPECT_EQ(tester->progressBar()->format(), "Month 1 of 3");
    EXPECT_EQ(tester->progressBar()->value(), 33);

    // The rest of the series without stopping: the output tab shows the output file.
    ui->scriptNextMonth(NextMonth::AllRemaining);
    tester->calculateButton()->click();
    EXPECT_EQ(tester->currentTab(), MainTab::Output);
    EXPECT_EQ(tester->progressBar()->format(), "Month 3 of 3");
    const auto outLines = test::readLines(data / "series.out");
    ASSERT_FALSE(outLines.empty());
    EXPECT_FALSE(tester->outputText()->isHidden());
    EXPECT_TRUE(tester->outputText()->toPlainText().startsWith(QString::fromStdString(outLines.front())));
    EXPECT_TRUE(tester->outputGoToInput()->isEnabled());
    EXPECT_EQ(form->statusText(), texts::StatusOutput);
    EXPECT_TRUE(tester->waitPanel()->isHidden());
    EXPECT_TRUE(tester->waitPanel()->toPlainText().isEmpty());
}

// After "No" to the next month the work files are gone, but the network map
// of the output tab is still drawn, from the network held in memory.
TEST_F(MainFormTest, TheMapIsDrawnAfterADiscontinuedSeries) {
    TempFolder data;
    open(threeMonths(data), data);
    ui->scriptNextMonth(NextMonth::Discontinue);
    tester->calculateButton()->click();
    ASSERT_EQ(tester->currentTab(), MainTab::Output);
    EXPECT_EQ(workFilesIn(data.path()), 0);
    const size_t messagesBefore = ui->messages.size();
    tester->outputShowMap()->click();
    EXPECT_EQ(ui->messages.size(), messagesBefore);
    EXPECT_TRUE(form->networkForm().isVisible());
}

TEST_F(MainFormTest, AFaultyFileShowsItsErrorsInTheOutputTab) {
    TempFolder data;
    open(test::fixture("maps/valley.inp"), data);  // opens, but fails the full input check
    tester->calculateButton()->click();
    const QString text = tester->outputText()->toPlainText();
    EXPECT_EQ(tester->currentTab(), MainTab::Output);
    EXPECT_TRUE(text.contains("THE FOLLOWING ERRORS WERE FOUND IN:"));
    EXPECT_TRUE(text.endsWith("\n CALCULATIONS COULD NOT BE DONE\n Please correct the input"));
}

TEST_F(MainFormTest, RestartShowsANewDataSetWithEveryTabButTheInputTabs) {
    TempFolder data;
    open(test::fixture("maps/valley.inp"), data);
    tester->restartButton()->click();
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_EQ(tester->title1()->text(), "New data file");
    EXPECT_EQ(tester->title2()->text(), "Titles are yet to be given. Please do so.");
    EXPECT_EQ(tester->currentTab(), MainTab::General);
    EXPECT_EQ(tester->saveButton()->text(), "Save general input");
    EXPECT_FALSE(tester->firstAidButton()->isHidden());
    EXPECT_TRUE(tester->tabVisible(MainTab::Intro));
    EXPECT_FALSE(tester->tabVisible(MainTab::Polygonal));
}

TEST_F(MainFormTest, SaveGeneralInputOfANewDataSetShowsTheNetworkChoice) {
    tester->clickTab(MainTab::General);
    tester->added()->setText("16");
    tester->saveButton()->click();
    EXPECT_TRUE(fs::exists(start / "Name0"));
    EXPECT_EQ(ui->messages.back(), texts::GeneralInputSaved);
    EXPECT_EQ(tester->currentTab(), MainTab::Polygonal);
    TGroupEditorTab& polygonal = tester->polygonal();
    EXPECT_FALSE(MainFormTester::networkChoice(polygonal)->isHidden());
    EXPECT_EQ(form->statusText(), texts::StatusSetUpNetwork);
    MainFormTester::networkOK(polygonal)->click();
    EXPECT_FALSE(MainFormTester::editingPanel(polygonal)->isHidden());
    EXPECT_EQ(MainFormTester::groupCaption(polygonal)->text(), "Overall system geometry");
    // Cancel group, then Cancel: the general tab with all tabs but the input tabs.
    MainFormTester::cancelGroup(polygonal)->click();
    MainFormTester::networkCancel(polygonal)->click();
    EXPECT_EQ(tester->currentTab(), MainTab::General);
    for (MainTab tab : {MainTab::Intro, MainTab::Figure, MainTab::Output, MainTab::Graphics})
        EXPECT_TRUE(tester->tabVisible(tab));
}

TEST_F(MainFormTest, SaveInputOnAFreshStartSaysThereIsNothingToSave) {
    tester->saveInputAction()->trigger();
    EXPECT_EQ(ui->messages, std::vector<std::string>{texts::NothingToSave});
    EXPECT_FALSE(fs::exists(start / "Name0"));
}

// The wait panel has a place of its own: the general data and the buttons
// stay where they are while it shows.
TEST_F(MainFormTest, TheWaitPanelMovesNothingAside) {
    form->show();
    tester->clickTab(MainTab::General);
    QApplication::processEvents();
    const QRect box = tester->generalDataBox()->geometry();
    const QRect save = tester->saveButton()->geometry();
    tester->general().addWaitLine(" Saving the data");
    QApplication::processEvents();
    EXPECT_FALSE(tester->waitPanel()->isHidden());
    EXPECT_EQ(tester->generalDataBox()->geometry(), box);
    EXPECT_EQ(tester->saveButton()->geometry(), save);
}

TEST_F(MainFormTest, ClosingLeavesNoWorkFilesAndShowsTheExitWindow) {
    TempFolder data;
    open(test::fixture("maps/valley.inp"), data);
    test::writeText(start / "Name05", "1\n");
    form->show();
    bool finished = false;
    QObject::connect(form.get(), &TMainForm::programFinished, [&finished] { finished = true; });
    form->close();
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_EQ(workFilesIn(start.path()), 0);
    EXPECT_TRUE(form->closeForm().isVisible());
    EXPECT_EQ(form->closeForm().statusText(), "Click on the Finish button to end the program.");
    EXPECT_FALSE(finished);
    MainFormTester::finish(form->closeForm())->click();
    EXPECT_TRUE(finished);
    finished = false;
    form->closeForm().close();
    EXPECT_TRUE(finished);
}

TEST_F(MainFormTest, SymbolListShowsTheTextOfItsMode) {
    const std::pair<QString, int> cases[] = {{"Input", 0}, {"Output", 1}, {"KrHelp", 2}, {"anything", 2}};
    for (const auto& [mode, shown] : cases) {
        form->symbolsForm().setMode(mode);
        form->symbolsForm().showSymbols();
        TSymbolsForm& symbols = form->symbolsForm();
        EXPECT_EQ(MainFormTester::inputSymbols(symbols)->isVisible(), shown == 0) << mode.toStdString();
        EXPECT_EQ(MainFormTester::outputSymbols(symbols)->isVisible(), shown == 1) << mode.toStdString();
        EXPECT_EQ(MainFormTester::rotationKey(symbols)->isVisible(), shown == 2) << mode.toStdString();
    }
    EXPECT_TRUE(MainFormTester::inputSymbols(form->symbolsForm())->toPlainText().startsWith("LIST OF SYMBOLS OF INPUT DATA"));
}

// A warning said for every step is shown once with its count, and the
// window opens at its first line.
TEST_F(MainFormTest, TheWarningsWindowShowsARepeatedLineOnce) {
    TWarningForm& warnings = form->warningForm();
    warnings.addLine("First");
    for (int step = 0; step < 30; ++step) warnings.addLine(" The drainage re-use (DRR) is adjusted.");
    warnings.showLines();
    EXPECT_TRUE(warnings.isVisible());
    EXPECT_EQ(MainFormTester::warningText(warnings)->toPlainText(), "First\n The drainage re-use (DRR) is adjusted.   (30 times)");
    EXPECT_EQ(MainFormTester::warningText(warnings)->textCursor().position(), 0);
}

// A window opens inside the screen, however far down its owner stands and
// however tall it would be.
TEST(WindowPlacement, WindowsOpenInsideTheScreen) {
    const QRect screen(0, 0, 1280, 900);
    struct Case {
        QRect wanted, placed;
    };
    const Case cases[] = {
        {QRect(100, 100, 700, 650), QRect(100, 100, 700, 650)},
        {QRect(300, 400, 700, 650), QRect(300, 250, 700, 650)},   // moved up
        {QRect(900, 100, 700, 300), QRect(580, 100, 700, 300)},   // moved left
        {QRect(100, 50, 700, 1200), QRect(100, 0, 700, 900)},     // shrunk
        {QRect(-50, -20, 200, 100), QRect(0, 0, 200, 100)},
    };
    for (const Case& c : cases) EXPECT_EQ(placeInside(c.wanted, screen), c.placed);
}

}  // namespace
}  // namespace terravel::app
