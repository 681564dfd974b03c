// The main window offscreen, with every question and file dialog answered by
// script: opening, saving into another folder, restart, closing, the rules of
// the general data boxes, and the network map picture.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>

#include "app/main_form.h"
#include "maps/map_data.h"
#include "maps/network_map.h"
#include "model/folder_lock.h"
#include "app_test_support.h"
#include "test_support.h"

namespace terravel::app {
namespace {

namespace fs = std::filesystem;
using terravel::test::TempFolder;
namespace test = terravel::test;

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
        form = std::make_unique<TMainForm>(start.path());
        ui().setScripted(true);
    }
    QtRunInterface& ui() { return form->runInterface(); }

    // Copies the fixture into `folder` and opens it.
    fs::path openValley(const TempFolder& folder) {
        const fs::path file = folder / "valley.inp";
        fs::copy_file(test::fixture("maps/valley.inp"), file);
        ui().scriptFile(QString::fromStdString(file.string()));
        form->openInput();
        return file;
    }

    TempFolder start;
    std::unique_ptr<TMainForm> form;
};

TEST_F(MainFormTest, StartsOnTheIntroWithTheDefaultsAndHiddenInputTabs) {
    EXPECT_EQ(form->Tabs->currentWidget(), form->IntroSheet);
    EXPECT_FALSE(form->Tabs->isTabVisible(form->Tabs->indexOf(form->PolygonalSheet)));
    EXPECT_FALSE(form->Tabs->isTabVisible(form->Tabs->indexOf(form->MonthlySheet)));
    EXPECT_EQ(form->Save_Button->text(), "Save general input");
    EXPECT_EQ(form->TotNrOfPoly_Edit->text(), "5");
    EXPECT_EQ(form->Scale_Edit->text(), "10000");
    EXPECT_EQ(form->NrOfMonths_Edit->text(), "10");
    EXPECT_EQ(form->Explanation2_Edit->text(), "Provisional values are shown. Move mouse over edit boxes for hints.");
    EXPECT_EQ(form->currentGroupCode(), "None");
    form->showTab(form->GeneralSheet);
    EXPECT_EQ(form->statusText().toStdString(),
              "Enter data or use \"Open input\" to see examples in any folder or to edit existing files. Thereafter "
              "use \"Save general input\".");
}

TEST_F(MainFormTest, BoxesRefuseBadValuesAndKeepTheStoredOnes) {
    form->NrOfMonths_Edit->setText("100");
    form->NrOfMonths_EditExit();
    EXPECT_EQ(ui().messages.back(), "The number of years for calculations must be less than 100");
    EXPECT_EQ(form->data().general.NrOfMonths, 10);
    form->NrOfMonths_Edit->setText("x");
    form->NrOfMonths_EditExit();
    EXPECT_EQ(ui().messages.back(), "The number of years is not a true integer");
    EXPECT_EQ(form->NrOfMonths_Edit->text(), "10");
    form->NrOfMonths_Edit->setText("0");
    form->NrOfMonths_EditExit();
    EXPECT_EQ(ui().messages.back(), "The number of years must be at least 1.");
    form->NrOfMonths_Edit->setText("24");
    form->NrOfMonths_EditExit();
    EXPECT_EQ(form->data().general.NrOfMonths, 24);

    form->NrAdded_Edit->setText("2.5");
    form->NrAdded_EditExit();
    EXPECT_EQ(ui().messages.back(), "The Nr to be added is not a true integer");
    EXPECT_EQ(form->NrAdded_Edit->text(), "0");
    form->NrRemoved_Edit->setText("-1");
    form->NrRemoved_EditExit();
    EXPECT_EQ(ui().messages.back(), "Negative values are not permitted.");
    form->Scale_Edit->setText(" 0025000");
    form->Scale_EditExit();
    EXPECT_EQ(form->Scale_Edit->text(), "25000");
    EXPECT_EQ(form->data().general.Scale, 25000);
    form->Accuracy_ComboBox->setCurrentIndex(2);
    form->Accuracy_ComboBoxChange();
    EXPECT_EQ(form->data().general.Accuracy, 3);
}

TEST_F(MainFormTest, LongHintsAreSplitOverBothExplanationLines) {
    form->show();
    const QString longHint(
        "Accuracy level (1-3, 3 is the most accurate) for calculating ground water flow, usually level 1 is amply "
        "sufficient");
    form->showHint(longHint);
    EXPECT_EQ(form->Explanation1_Edit->text(), longHint.left(70));
    EXPECT_FALSE(form->Explanation1_Edit->isHidden());
    EXPECT_EQ(form->Explanation2_Edit->text(), longHint.mid(70));
    form->showHint("short");
    EXPECT_TRUE(form->Explanation1_Edit->isHidden());
    EXPECT_EQ(form->Explanation2_Edit->text(), "short");
}

TEST_F(MainFormTest, OpenInputFillsTheGeneralTabAndWritesTheWorkFiles) {
    TempFolder data;
    openValley(data);
    ASSERT_TRUE(form->dataSetLoaded());
    EXPECT_EQ(form->dataFolder(), data.path());
    EXPECT_EQ(workFilesIn(data.path()), WorkFileCount);
    EXPECT_EQ(workFilesIn(start.path()), 0);
    EXPECT_EQ(form->Title1_Edit->text(), "Three polygons in a valley");
    EXPECT_EQ(form->TotNrOfPoly_Edit->text(), "7");
    EXPECT_EQ(form->NrOfMonths_Edit->text(), "12");
    EXPECT_EQ(form->Accuracy_ComboBox->currentText(), "2");
    EXPECT_EQ(form->FileName_Label->text(), "valley.inp");
    EXPECT_EQ(form->Save_Button->text(), "Save all/calculate");
    EXPECT_TRUE(form->Tabs->isTabVisible(form->Tabs->indexOf(form->PolygonalSheet)));

    // The polygonal tab opens on its group list; GO edits a group.
    form->showTab(form->PolygonalSheet);
    EXPECT_EQ(form->polygonalState(), TabState::ToGroupSelection);
    EXPECT_EQ(form->statusText().toStdString(),
              "Select the data group to be edited. To save all data or perform calculations use \"Save/calculate\" "
              "on the General Input tabsheet");
    form->PolyGo_ButtonClick();
    EXPECT_EQ(form->polygonalState(), TabState::ToGroupEditing);
    EXPECT_EQ(form->currentGroupCode(), "Overall");
    EXPECT_FALSE(form->OpenInput_Button->isEnabled());
    EXPECT_FALSE(form->Tabs->isTabVisible(form->Tabs->indexOf(form->GeneralSheet)));
    form->CancelGroup_ButtonClick();
    EXPECT_EQ(form->polygonalState(), TabState::ToGroupSelection);

    // Opening another file asks first; "No" keeps the data set.
    ui().scriptAnswers({false});
    form->openInput();
    EXPECT_EQ(ui().questions.back(), "By opening an input file the present data will not be saved. Is that OK?");
    EXPECT_TRUE(form->dataSetLoaded());
}

TEST_F(MainFormTest, CancelledOrMissingFilesAreReported) {
    ui().scriptFile("");
    form->openInput();
    EXPECT_EQ(ui().messages.back(), "No input file was selected");
    EXPECT_FALSE(form->dataSetLoaded());
    ui().scriptFile(QString::fromStdString((start / "none.inp").string()));
    form->openInput();
    EXPECT_EQ(ui().messages.back(), "File does not exist, please select another one,");
    EXPECT_FALSE(form->dataSetLoaded());
}

TEST_F(MainFormTest, SaveAllIntoAnotherFolderMovesTheWorkFiles) {
    TempFolder first, parent;
    // A dot in the folder name is no dot in the file name.
    const fs::path second = parent / "run.2";
    fs::create_directory(second);
    openValley(first);
    ASSERT_TRUE(form->dataSetLoaded());
    // A name with two dots is refused and the dialog comes back.
    ui().scriptFile(QString::fromStdString((second / "a.b.inp").string()));
    ui().scriptFile(QString::fromStdString((second / "saved").string()));
    ui().scriptAnswers({false});  // no calculation
    form->saveAllCalculate();
    EXPECT_TRUE(saidAnything(ui().messages,
                             "The number of dots (.) in the file name should not be greater than 1. Please adjust."));
    EXPECT_TRUE(fs::exists(second / "saved.inp"));
    EXPECT_TRUE(fs::exists(second / "savedInput.txt"));
    EXPECT_FALSE(fs::exists(second / "a.b.inp"));
    EXPECT_EQ(workFilesIn(second), WorkFileCount);
    EXPECT_EQ(workFilesIn(first.path()), 0);
    EXPECT_EQ(form->dataFolder(), second);
    EXPECT_EQ(ui().questions.back(),
              "The data were saved as  saved.inp and  savedInput.txt  The latter gives a record of input data.  A "
              "cross check will be done during calculations.  Do you wish to do the calculations?");
    // The saved file reads back as the same data set.
    const auto lines = test::readLines(second / "saved.inp");
    ASSERT_GT(lines.size(), 8u);
    EXPECT_EQ(lines[0], "Three polygons in a valley");

    // Saving over an existing file asks; "No" saves nothing.
    ui().scriptFile(QString::fromStdString((second / "saved.inp").string()));
    ui().scriptAnswers({false});
    form->saveAllCalculate();
    EXPECT_EQ(ui().questions.back(), "The file already exists, overwrite?");
    EXPECT_EQ(ui().messages.back(), "The input data were not saved");
}

TEST_F(MainFormTest, RunsAnExampleMonthByMonthAndShowsTheOutputFile) {
    TempFolder data;
    const fs::path file = data / "guided_example.inp";
    fs::copy_file(test::sourcePath("examples/guided_example.inp"), file);
    ui().scriptFile(QString::fromStdString(file.string()));
    form->openInput();
    ASSERT_TRUE(form->dataSetLoaded());

    // Month 1, then on to month 2: the input of the month is edited again.
    ui().scriptAnswers({true});
    form->calculate();
    EXPECT_TRUE(saidAnything(ui().progressLines, " Checking data "));
    EXPECT_TRUE(saidAnything(ui().questions, "Do you wish to continue with the next month Nr 2"));
    EXPECT_EQ(form->runSession().StepNr(), 2);
    EXPECT_EQ(form->Tabs->currentWidget(), form->GeneralSheet);
    EXPECT_TRUE(form->dataSetLoaded());
    EXPECT_FALSE(form->OpenInput_Button->isEnabled());  // inputs are locked during the series

    // Month 2, then the series is discontinued: the output tab shows the output file.
    ui().scriptAnswers({false});
    form->calculate();
    EXPECT_TRUE(saidAnything(ui().questions, "Do you wish to continue with the next month Nr 3"));
    EXPECT_EQ(form->Tabs->currentWidget(), form->OutputSheet);
    ASSERT_TRUE(fs::exists(data / "guided_example.out"));
    const auto outLines = test::readLines(data / "guided_example.out");
    ASSERT_FALSE(outLines.empty());
    EXPECT_FALSE(form->Output_Memo->isHidden());
    EXPECT_TRUE(form->Output_Memo->toPlainText().startsWith(QString::fromStdString(outLines.front())));
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_FALSE(fs::exists(start / "error.lst"));
    EXPECT_EQ(ui().lastProgress, 80);

    // The work files are gone, but the network map of the output tab is still drawn.
    const size_t messagesBefore = ui().messages.size();
    form->showNetworkMap();
    EXPECT_EQ(ui().messages.size(), messagesBefore);
}

TEST_F(MainFormTest, OpeningInputDuringTheThirdMonthInterruptsTheSeries) {
    TempFolder data;
    const fs::path file = data / "guided_example.inp";
    fs::copy_file(test::sourcePath("examples/guided_example.inp"), file);
    ui().scriptFile(QString::fromStdString(file.string()));
    form->openInput();
    ui().scriptAnswers({true});
    form->calculate();
    ui().scriptAnswers({true});
    form->calculate();
    ASSERT_EQ(form->data().state.StepNr, 3);
    const fs::path other = data / "other.inp";
    fs::copy_file(test::fixture("maps/valley.inp"), other);
    ui().scriptAnswers({true});
    ui().scriptFile(QString::fromStdString(other.string()));
    form->openInput();
    EXPECT_EQ(ui().questions.back(),
              "By opening an input file the annual calculations will be interrupted and the present data will not "
              "be saved.  Is that OK?");
    EXPECT_EQ(form->data().state.StepNr, 0);
    EXPECT_EQ(form->runSession().StepNr(), 0);
    EXPECT_EQ(form->Title1_Edit->text(), "Three polygons in a valley");
}

TEST_F(MainFormTest, AFaultyFileIsNotCalculated) {
    TempFolder data;
    openValley(data);  // opens, but fails the full input check
    ASSERT_TRUE(form->dataSetLoaded());
    form->calculate();
    const QString text = form->Output_Memo->toPlainText();
    EXPECT_EQ(form->Tabs->currentWidget(), form->OutputSheet);
    EXPECT_TRUE(text.contains("THE FOLLOWING ERRORS WERE FOUND IN:"));
    EXPECT_TRUE(text.endsWith("\n CALCULATIONS COULD NOT BE DONE\n Please correct the input"));
    EXPECT_FALSE(fs::exists(data / "valley.out"));
    EXPECT_FALSE(fs::exists(start / "error.lst"));
}

// A run refused because another run holds the folder deletes no file of it.
TEST_F(MainFormTest, ARunRefusedForAFileErrorKeepsTheOutputThere) {
    TempFolder data;
    const fs::path file = data / "guided_example.inp";
    fs::copy_file(test::sourcePath("examples/guided_example.inp"), file);
    test::writeText(data / "guided_example.out", "the output of another run\n");
    ui().scriptFile(QString::fromStdString(file.string()));
    form->openInput();
    ASSERT_TRUE(form->dataSetLoaded());
    FolderLock otherRun;
    ASSERT_TRUE(otherRun.acquire({data.path()}));
    form->calculate();
    EXPECT_TRUE(saidAnything(ui().messages, folderInUseMessage(data.path())));
    EXPECT_EQ(test::readText(data / "guided_example.out"), "the output of another run\n");
}

TEST_F(MainFormTest, RestartAbandonsTheDataSet) {
    TempFolder data;
    openValley(data);
    form->restart();
    EXPECT_FALSE(form->dataSetLoaded());
    EXPECT_EQ(workFilesIn(data.path()), 0);
    EXPECT_EQ(form->Title1_Edit->text(), "New data file");
    EXPECT_EQ(form->Title2_Edit->text(), "Titles are yet to be given. Please do so.");
    EXPECT_EQ(form->Tabs->currentWidget(), form->GeneralSheet);
    EXPECT_EQ(form->Save_Button->text(), "Save general input");
    EXPECT_FALSE(form->FirstAid_Button->isHidden());
}

TEST_F(MainFormTest, ClosingLeavesNoWorkFilesAndShowsTheExitWindow) {
    TempFolder data;
    openValley(data);
    // Work files left in the start folder by an earlier session go too.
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
    form->closeForm().Finish_Button->click();
    EXPECT_TRUE(finished);
    // Closing the exit window by its frame ends the program just as well.
    finished = false;
    form->closeForm().close();
    EXPECT_TRUE(finished);
}

TEST_F(MainFormTest, SaveGeneralInputOfANewDataSetWritesName0AndShowsTheNetworkChoice) {
    form->showTab(form->GeneralSheet);
    form->NrAdded_Edit->setText("16");
    form->saveGeneralInput();
    EXPECT_TRUE(fs::exists(start / "Name0"));
    EXPECT_EQ(ui().messages.back(),
              "The general input data were saved. Please continue to the next phase: polygonal (nodal) network "
              "construction");
    EXPECT_EQ(form->Tabs->currentWidget(), form->PolygonalSheet);
    EXPECT_EQ(form->polygonalState(), TabState::ToSetUpNetwork);
    EXPECT_TRUE(form->NetworkChoice_Panel->isVisibleTo(form.get()));
    EXPECT_EQ(form->statusText().toStdString(),
              "Select whether to enter nodal network data independently or to use the guidance menu");
    form->NetworkOK_ButtonClick();
    EXPECT_EQ(form->polygonalState(), TabState::ToGroupEditing);
    EXPECT_EQ(form->currentGroupCode(), "Overall");
    EXPECT_TRUE(form->networkBeingSetUp());
    // Cancelling the set-up asks first and then starts anew.
    form->CancelGroup_ButtonClick();
    ui().scriptAnswers({true});
    form->GroupListCancel_ButtonClick();
    EXPECT_TRUE(saidAnything(ui().messages, "The setup of the nodal network is abandoned"));
    EXPECT_FALSE(form->networkBeingSetUp());
}

TEST_F(MainFormTest, SymbolListShowsTheTextOfItsMode) {
    const std::pair<QString, int> cases[] = {{"Input", 0}, {"Output", 1}, {"KrHelp", 2}, {"anything", 2}};
    for (const auto& [mode, shown] : cases) {
        form->showSymbols(mode);
        TSymbolsForm& symbols = form->symbolsForm();
        EXPECT_EQ(symbols.InputSymbolsMemo->isVisible(), shown == 0) << mode.toStdString();
        EXPECT_EQ(symbols.OutputSymbolsMemo->isVisible(), shown == 1) << mode.toStdString();
        EXPECT_EQ(symbols.KrMemo->isVisible(), shown == 2) << mode.toStdString();
    }
    EXPECT_TRUE(form->symbolsForm().InputSymbolsMemo->toPlainText().startsWith("LIST OF SYMBOLS OF INPUT DATA"));
    EXPECT_TRUE(form->symbolsForm().OutputSymbolsMemo->toPlainText().startsWith("LIST OF SYMBOLS OF OUTPUT DATA"));
}

}  // namespace
}  // namespace terravel::app
