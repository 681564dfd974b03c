#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QShowEvent>
#include <QVBoxLayout>

#include <fstream>
#include <sstream>

#include "app/help_texts.h"
#include "app/main_form_texts.h"
#include "checks/check_messages.h"
#include "checks/group_checks.h"
#include "checks/network_check.h"
#include "engine/output_files.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/number_forms.h"

namespace terravel::app {

namespace fs = std::filesystem;
using namespace texts;

namespace {

const char* inputFilter = "Input files (*.inp)";

QString qs(const std::string& text) { return QString::fromStdString(text); }
QString qs(const fs::path& path) { return QString::fromStdString(path.string()); }

bool folderExists(const fs::path& folder) {
    std::error_code error;
    return !folder.empty() && fs::is_directory(folder, error);
}

fs::path absolutePath(const std::string& name) {
    std::error_code error;
    fs::path path = fs::absolute(fs::path(name), error);
    return error ? fs::path(name) : path.lexically_normal();
}

bool fileExists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

// The input tabs edit one block of monthly values at a time.
void editAsOneBlock(TDataMod& data) {
    data.general.NrOfSeasons = 1;
    data.general.Ts[0] = 1.0;
    data.general.CalcIndex = 1;
}

}  // namespace

TMainForm::TMainForm(fs::path startFolder, QWidget* parent)
    : TBaseForm(parent), ui_(this), startFolder_(std::move(startFolder)) {
    setObjectName("MainForm");
    setWindowTitle("Terravel: salinity, water table and drainage of irrigated land over a polygonal network");
    QApplication::setApplicationName("Terravel");

    Tabs = new QTabWidget(this);
    Tabs->setObjectName("Tabs");
    setCentralWidget(Tabs);
    IntroSheet = new QWidget(Tabs);
    FigureSheet = new QWidget(Tabs);
    GeneralSheet = new QWidget(Tabs);
    PolygonalSheet = new QWidget(Tabs);
    MonthlySheet = new QWidget(Tabs);
    OutputSheet = new QWidget(Tabs);
    GraphicsSheet = new QWidget(Tabs);
    IntroSheet->setObjectName("IntroSheet");
    FigureSheet->setObjectName("FigureSheet");
    GeneralSheet->setObjectName("GeneralSheet");
    PolygonalSheet->setObjectName("PolygonalSheet");
    MonthlySheet->setObjectName("MonthlySheet");
    OutputSheet->setObjectName("OutputSheet");
    GraphicsSheet->setObjectName("GraphicsSheet");
    Tabs->addTab(IntroSheet, " Intro ");
    Tabs->addTab(FigureSheet, " Figure ");
    Tabs->addTab(GeneralSheet, "General input ");
    Tabs->addTab(PolygonalSheet, "Polygonal input");
    Tabs->addTab(MonthlySheet, "Monthly input");
    Tabs->addTab(OutputSheet, " Output ");
    Tabs->addTab(GraphicsSheet, "Graphics ");

    for (auto [sheet, text] : {std::pair{IntroSheet, introText()}, std::pair{FigureSheet, figureText()}}) {
        auto* layout = new QVBoxLayout(sheet);
        auto* memo = new QPlainTextEdit(text, sheet);
        memo->setReadOnly(true);
        memo->setFont(QFont("Monospace"));
        layout->addWidget(memo);
    }

    buildMenu();
    buildGeneralSheet();
    buildPolygonalSheet();
    buildMonthlySheet();
    buildOutputSheets();

    // The auxiliary windows are created once and live as long as the main window.
    symbolsForm_ = std::make_unique<TSymbolsForm>();
    exampleForm_ = std::make_unique<TExampleForm>();
    nodalHelpForm_ = std::make_unique<TNodalHelpForm>(*exampleForm_);
    mappingForm_ = std::make_unique<TMappingForm>();
    warningForm_ = std::make_unique<TWarningForm>();
    closeForm_ = std::make_unique<TCloseForm>();
    networkForm_ = std::make_unique<TNetworkForm>(data_, ui_);
    connect(closeForm_.get(), &TCloseForm::finished, this, &TMainForm::programFinished);
    // The map is drawn only for a network the network check accepts; the check
    // also puts the neighbours in the clockwise order the outlines follow.
    networkForm_->setNetworkCheck([this] {
        const GroupCode selected = currentGroupCode_ == "Conduct" ? GroupCode::Conduct : GroupCode::Overall;
        return checkNetworkAndConductivities(data_, selected, ui_).accepted;
    });

    runSession_ = std::make_unique<RunSession>(ui_);
    connectRunInterface();
    connect(Tabs, &QTabWidget::currentChanged, this, &TMainForm::tabChanged);

    startUpSettings();
    resize(900, 640);
}

TMainForm::~TMainForm() = default;

void TMainForm::setConnections(Connections connections) {
    connections_ = std::move(connections);
    NetworkGuidance_Radio->setEnabled(static_cast<bool>(connections_.guidedConstruction));
}

WorkFiles TMainForm::workFiles() { return WorkFiles(existingDataFolder(), data_, ui_); }

fs::path TMainForm::existingDataFolder() const {
    return folderExists(dataFolder_) ? dataFolder_ : startFolder_;
}

// --- the run interface ------------------------------------------------------------

void TMainForm::connectRunInterface() {
    QtRunInterface::Hooks hooks;
    hooks.progressLine = [this](const QString& line) {
        Wait_Memo->show();
        Wait_Memo->appendPlainText(line);
        Wait_Memo->repaint();
    };
    hooks.progress = [this](int percent) {
        Progress_Bar->setValue(percent);
        Progress_Bar->repaint();
    };
    hooks.showProgressBar = [this] { Progress_Bar->show(); };
    hooks.warningLine = [this](const QString& line) { warningForm_->addLine(line); };
    hooks.showWarnings = [this] {
        warningForm_->show();
        warningForm_->raise();
    };
    hooks.showErrors = [this](const std::vector<std::string>& lines) {
        lastErrorLines_.insert(lastErrorLines_.end(), lines.begin(), lines.end());
        showErrorLines(lastErrorLines_);
    };
    hooks.returnToInput = [this] {
        // The input of the next month is read into the data set and edited
        // again; from the first month on the step input file is the current one.
        data_.state.StepNr = runSession_->StepNr();
        if (data_.files.StepInputFile.empty()) data_.files.StepInputFile = data_.files.CurrentInputFile;
        Wait_Memo->hide();
        Progress_Bar->hide();
        const fs::path file = inputFileToRead(data_);
        WorkFiles files = workFiles();
        const InputFileResult result = readInputFile(file, files);
        if (!result.ok) {
            ui_.showMessage(result.message);
            return;
        }
        prepareForEditing(files);
        fillGeneralTab();
        dataSetLoaded_ = true;
        outputLoaded_ = false;
        showTab(GeneralSheet);
    };
    ui_.setHooks(std::move(hooks));
}

// --- start-up, hints and the general data --------------------------------------

void TMainForm::startUpSettings() {
    setTabVisible(PolygonalSheet, false);
    setTabVisible(MonthlySheet, false);
    Save_Button->setText("Save general input");
    dataSetLoaded_ = false;
    outputLoaded_ = false;
    networkBeingSetUp_ = false;
    networkSetUpFromPolygonalTab_ = false;
    builtSinceRestart_ = false;
    groupSelectionReached_ = false;
    groupsNormalised_ = false;
    monthlyGroupEditing_ = false;
    firstGeneralShowing_ = true;
    currentGroupCode_ = "None";
    data_.resetToNewDataSet();
    data_.state.StepNr = 0;
    fillGeneralTab();
    TimeStep_ComboBox->setCurrentIndex(0);
    Explanation1_Edit->hide();
    Explanation2_Edit->setText(provisionalValues);
    FileName_Label->hide();
    Output_Memo->hide();
    Tabs->setCurrentWidget(IntroSheet);
}

void TMainForm::showHint(const QString& hint) {
    if (hint.size() <= 70) {
        Explanation1_Edit->hide();
        Explanation2_Edit->setText(hint);
    } else {
        Explanation1_Edit->setText(hint.left(70));
        Explanation1_Edit->show();
        Explanation2_Edit->setText(hint.mid(70));
    }
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        if (watched == NrAdded_Edit) showHint(hintAdded);
        if (watched == NrRemoved_Edit) showHint(hintRemoved);
        if (watched == Scale_Edit) showHint(hintScale);
        if (watched == NrOfMonths_Edit) showHint(hintMonths);
        if (watched == Accuracy_ComboBox) showHint(hintAccuracy);
    }
    return TBaseForm::eventFilter(watched, event);
}

bool TMainForm::readIntegerBox(QLineEdit* box, long long& value) {
    const auto parsed = parseInteger(box->text().toStdString());
    if (!parsed) return false;
    value = *parsed;
    return true;
}

void TMainForm::typingInNumberBox(bool removed) {
    Save_Button->setText("Save general input");
    setStatusText(statusNotLoadedText);
    if (removed || dataSetLoaded_) {
        setTabVisible(PolygonalSheet, false);
        setTabVisible(MonthlySheet, false);
    }
}

void TMainForm::NrAdded_EditExit() {
    long long value = 0;
    if (!readIntegerBox(NrAdded_Edit, value) || value > 1000000) {
        ui_.showMessage("The Nr to be added is not a true integer");
        NrAdded_Edit->setText("0");
        return;
    }
    NrAdded_Edit->setText(QString::number(value));
    if (dataSetLoaded_) {
        if (value < 0) {
            ui_.showMessage("Negative values are not permitted.");
            return;
        }
        setTabVisible(PolygonalSheet, value == 0);
        setTabVisible(MonthlySheet, value == 0);
    }
    data_.general.NrAdded = static_cast<int>(value);
    Save_Button->setText("Save general input");
    setStatusText(statusNotLoadedText);
}

void TMainForm::NrRemoved_EditExit() {
    long long value = 0;
    if (!readIntegerBox(NrRemoved_Edit, value) || value > 1000000) {
        ui_.showMessage("The Nr to be removed is not a true integer");
        NrRemoved_Edit->setText("0");
        return;
    }
    if (value < 0) {
        ui_.showMessage("Negative values are not permitted.");
        return;
    }
    data_.general.NrRemoved = static_cast<int>(value);
    Save_Button->setText("Save general input");
    setStatusText(statusNotLoadedText);
}

void TMainForm::Scale_EditExit() {
    long long value = 0;
    if (!readIntegerBox(Scale_Edit, value) || value > 2000000000LL) {
        ui_.showMessage("The Scale is not a true integer");
        return;
    }
    Scale_Edit->setText(QString::number(value));
    if (value < 0) {
        ui_.showMessage("Negative values are not permitted.");
        return;
    }
    data_.general.Scale = static_cast<int>(value);
}

void TMainForm::NrOfMonths_EditExit() {
    long long value = 0;
    if (!readIntegerBox(NrOfMonths_Edit, value)) {
        ui_.showMessage("The number of years is not a true integer");
        NrOfMonths_Edit->setText(QString::number(data_.general.NrOfMonths));
        return;
    }
    if (value >= 100) {
        ui_.showMessage("The number of years for calculations must be less than 100");
        return;
    }
    if (value < 1) {
        ui_.showMessage("The number of years must be at least 1.");
        return;
    }
    data_.general.NrOfMonths = static_cast<int>(value);
}

void TMainForm::Accuracy_ComboBoxChange() { data_.general.Accuracy = Accuracy_ComboBox->currentIndex() + 1; }

void TMainForm::Title_EditExit() {
    data_.general.Title1 = Title1_Edit->text().toStdString();
    data_.general.Title2 = Title2_Edit->text().toStdString();
}

void TMainForm::fillGeneralTab() {
    const GeneralData& g = data_.general;
    Title1_Edit->setText(qs(g.Title1));
    Title2_Edit->setText(qs(g.Title2));
    TotNrOfPoly_Edit->setText(QString::number(g.TotNrOfPoly));
    NrAdded_Edit->setText("0");
    NrRemoved_Edit->setText("0");
    Scale_Edit->setText(QString::number(g.Scale));
    NrOfMonths_Edit->setText(QString::number(g.NrOfMonths));
    Accuracy_ComboBox->setCurrentIndex(std::clamp(g.Accuracy, 1, 3) - 1);
}

// --- tabs ------------------------------------------------------------------------

void TMainForm::setTabVisible(QWidget* page, bool visible) { Tabs->setTabVisible(Tabs->indexOf(page), visible); }

void TMainForm::showTab(QWidget* page) {
    const int before = Tabs->currentIndex();
    setTabVisible(page, true);
    if (Tabs->currentWidget() != page)
        Tabs->setCurrentWidget(page);
    else if (Tabs->currentIndex() == before)
        tabChanged(Tabs->indexOf(page));  // already current: show it again
}

void TMainForm::tabChanged(int index) {
    QWidget* page = Tabs->widget(index);
    if (page == IntroSheet) setStatusText("Use the Input tabsheet to continue");
    if (page == FigureSheet) setStatusText("The figure gives explanations of symbols used in the input tabsheet");
    if (page == GeneralSheet) generalTabShown();
    if (page == PolygonalSheet) polygonalTabShown();
    if (page == MonthlySheet) monthlyTabShown();
}

void TMainForm::setOpenInputEnabled(bool enabled) {
    OpenInput_Button->setEnabled(enabled);
    OpenInput_Action->setEnabled(enabled);
}

void TMainForm::statusLoaded() { setStatusText(statusLoadedText); }
void TMainForm::statusNotLoaded() { setStatusText(statusNotLoadedText); }

void TMainForm::generalTabShown() {
    data_.state.NetworkChanging = false;
    networkSetUpFromPolygonalTab_ = false;
    Progress_Bar->hide();
    const bool stepwiseRunning = data_.state.Stepwise && data_.state.StepNr > 0 && !data_.state.StepwiseEnded;
    if (!stepwiseRunning) data_.state.StepNr = 0;
    if (dataSetLoaded_) {
        Explanation2_Edit->clear();
        Save_Button->setText("Save all/calculate");
        NrRemoved_Edit->setEnabled(true);
        setTabVisible(PolygonalSheet, true);
        setTabVisible(MonthlySheet, true);
        statusLoaded();
    } else {
        Save_Button->setText("Save general input");
        statusNotLoaded();
        NrRemoved_Edit->setEnabled(false);
        setTabVisible(PolygonalSheet, false);
        setTabVisible(MonthlySheet, false);
    }
    if (!dataSetLoaded_ && !outputLoaded_) {
        if (!builtSinceRestart_ && !firstGeneralShowing_ && !restarting_) {
            // A data set that was abandoned is cleared away.
            restart();
            return;
        }
        if (!builtSinceRestart_) data_.state.Stepwise = false;
    }
    firstGeneralShowing_ = false;
    setOpenInputEnabled(!data_.state.Stepwise || data_.state.StepNr == 0 || data_.state.StepwiseEnded);
    const bool locked = data_.state.Stepwise && data_.state.StepNr > 0;
    for (QWidget* w : std::initializer_list<QWidget*>{NrAdded_Edit, NrRemoved_Edit, Scale_Edit, NrOfMonths_Edit,
                                                       Accuracy_ComboBox})
        w->setEnabled(!locked && (w != NrRemoved_Edit || dataSetLoaded_));
}

void TMainForm::setPolygonalState(TabState state) {
    polyState_ = state;
    setTabVisible(PolygonalSheet, true);
    NetworkChoice_Panel->setVisible(state == TabState::ToSetUpNetwork);
    PolyGroups_Panel->setVisible(state == TabState::ToGroupSelection);
    PolyEditing_Panel->setVisible(state == TabState::ToGroupEditing);
    PolyShowMap_Button->setVisible(state != TabState::ToSetUpNetwork && dataSetLoaded_);
    PolyShowSymbols_Button->setEnabled(state == TabState::ToGroupEditing);
    PolyGroupSave_Button->setEnabled(state == TabState::ToGroupEditing);
    switch (state) {
        case TabState::ToSetUpNetwork:
            setOpenInputEnabled(true);
            setTabVisible(MonthlySheet, false);
            setStatusText("Select whether to enter nodal network data independently or to use the guidance menu");
            break;
        case TabState::ToGroupSelection:
            groupSelectionReached_ = true;
            setOpenInputEnabled(true);
            for (QWidget* page : {GeneralSheet, OutputSheet, GraphicsSheet}) setTabVisible(page, true);
            if (dataSetLoaded_) setTabVisible(MonthlySheet, true);
            setStatusText(statusGroupSelection);
            break;
        case TabState::ToGroupEditing:
            setOpenInputEnabled(false);
            for (QWidget* page : {IntroSheet, FigureSheet, GeneralSheet, MonthlySheet, OutputSheet, GraphicsSheet})
                setTabVisible(page, false);
            setStatusText(statusGroupEditing);
            break;
    }
}

void TMainForm::setMonthlyState(TabState state) {
    monthState_ = state;
    MonthGroups_Panel->setVisible(state != TabState::ToGroupEditing);
    MonthEditing_Panel->setVisible(state == TabState::ToGroupEditing);
    MonthShowMap_Button->setVisible(dataSetLoaded_);
    MonthShowSymbols_Button->setEnabled(state == TabState::ToGroupEditing);
    MonthGroupSave_Button->setEnabled(state == TabState::ToGroupEditing);
    monthlyGroupEditing_ = state == TabState::ToGroupEditing;
    if (state == TabState::ToGroupEditing) {
        for (QWidget* page : {IntroSheet, FigureSheet, GeneralSheet, PolygonalSheet, OutputSheet, GraphicsSheet})
            setTabVisible(page, false);
        setStatusText(statusGroupEditing);
    } else {
        for (QWidget* page : {IntroSheet, FigureSheet, GeneralSheet, PolygonalSheet, OutputSheet, GraphicsSheet})
            setTabVisible(page, true);
        setStatusText(statusGroupSelection);
    }
}

void TMainForm::polygonalTabShown() {
    currentTabCode_ = "Polygonal";
    if (dataSetLoaded_ && !data_.addingPolygons() && !data_.removingPolygons() &&
        polyState_ != TabState::ToGroupEditing)
        setPolygonalState(TabState::ToGroupSelection);
    if (!groupSelectionReached_) {
        setPolygonalState(TabState::ToSetUpNetwork);
        PolyFileName_Label->hide();
    }
    if (!dataSetLoaded_) PolyFileName_Label->hide();
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    WorkFiles files = workFiles();
    if (!dataSetLoaded_ || !files.exists(WorkFile::Name02)) return;
    // The first time after start-up or Restart the drainage and aquifer groups
    // are loaded and saved once, which writes their not-applicable values.
    if (groupsNormalised_) return;
    groupsNormalised_ = true;
    auto polygonalGroup = [&](WorkFile file) { return files.loadPolygonalGroup(file, variablesOf(file)); };
    polygonalGroup(WorkFile::Name08);
    if (polygonalGroup(WorkFile::Name09)) files.savePolygonalGroup(WorkFile::Name09, variablesOf(WorkFile::Name09));
    polygonalGroup(WorkFile::Name02);
    if (files.readNetwork(NetworkMode::Started)) files.writeNetwork(false);
    if (polygonalGroup(WorkFile::Name12)) files.savePolygonalGroup(WorkFile::Name12, variablesOf(WorkFile::Name12));
    // The monthly groups are rewritten with all the blocks of the data set.
    // The reuse group is judged by the pumping rates as they stand in the
    // work file once saved (to three decimals), as its editor later sees them,
    // so the pumping group is read back after its save.
    data_.general.NrOfSeasons = std::clamp(data_.state.StoredNrOfSeasons, 1, MaxSeasons);
    const int pumping = variablesOf(WorkFile::Name17);
    if (files.loadMonthlyGroup(WorkFile::Name17, pumping) && files.saveMonthlyGroup(WorkFile::Name17, pumping))
        files.loadMonthlyGroup(WorkFile::Name17, pumping);
    const int reuse = variablesOf(WorkFile::Name20);
    if (files.loadMonthlyGroup(WorkFile::Name20, reuse)) files.saveMonthlyGroup(WorkFile::Name20, reuse);
    editAsOneBlock(data_);
}

void TMainForm::monthlyTabShown() {
    currentTabCode_ = "Seasonal";
    if (!monthlyGroupEditing_) setMonthlyState(TabState::ToGroupSelection);
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    if (!dataSetLoaded_) return;
    WorkFiles files = workFiles();
    files.readGeneralData();
    files.loadPolygonalGroup(WorkFile::Name08, variablesOf(WorkFile::Name08));
    // Loading and saving applies the not-applicable rules to the monthly groups.
    for (WorkFile file : {WorkFile::Name18, WorkFile::Name15, WorkFile::Name16, WorkFile::Name19, WorkFile::Name07}) {
        const int variables = variablesOf(file);
        if (files.loadMonthlyGroup(file, variables)) files.saveMonthlyGroup(file, variables);
    }
    editAsOneBlock(data_);
}

// --- network choice and group lists --------------------------------------------

void TMainForm::NetworkOK_ButtonClick() {
    networkBeingSetUp_ = true;
    if (NetworkGuidance_Radio->isChecked() && !networkSetUpFromPolygonalTab_ && connections_.guidedConstruction) {
        setTabVisible(MonthlySheet, true);
        NrAdded_Edit->setText("0");
        dataSetLoaded_ = false;
        connections_.guidedConstruction(*this);
        return;
    }
    if (!data_.addingPolygons())
        ui_.showMessage(
            "Please enter node numbers,  coordinates,  aquifer bottom levels, and internal/exernal (Ki/e) indices in "
            "the following overall system geometry data group");
    NrAdded_Edit->setText("0");
    currentGroupCode_ = "Overall";
    PolyGroupCaption_Label->setText(qs(std::string(groupInfo(GroupCode::Overall).caption)));
    setPolygonalState(TabState::ToGroupEditing);
}

void TMainForm::PolyGo_ButtonClick() {
    for (QRadioButton* radio : PolyGroup_Radios) {
        if (!radio->isChecked()) continue;
        const auto code = static_cast<GroupCode>(radio->property("groupCode").toInt());
        currentGroupCode_ = qs(std::string(groupInfo(code).name));
        PolyGroupCaption_Label->setText(radio->text());
        setPolygonalState(TabState::ToGroupEditing);
        return;
    }
}

void TMainForm::MonthGo_ButtonClick() {
    for (QRadioButton* radio : MonthGroup_Radios) {
        if (!radio->isChecked()) continue;
        const auto code = static_cast<GroupCode>(radio->property("groupCode").toInt());
        MonthGroupCaption_Label->setText(qs(std::string(groupInfo(code).caption)));
        setMonthlyState(TabState::ToGroupEditing);
        return;
    }
}

void TMainForm::networkCompleted() {
    dataSetLoaded_ = true;
    builtSinceRestart_ = true;
    networkBeingSetUp_ = false;
    networkSetUpFromPolygonalTab_ = false;
}

void TMainForm::CancelGroup_ButtonClick() {
    // Leaves the group without saving it and returns to the group list.
    currentGroupCode_ = "None";
    if (Tabs->currentWidget() == MonthlySheet)
        setMonthlyState(TabState::ToGroupSelection);
    else
        setPolygonalState(groupSelectionReached_ || dataSetLoaded_ ? TabState::ToGroupSelection
                                                                   : TabState::ToSetUpNetwork);
}

void TMainForm::GroupListCancel_ButtonClick() {
    if (networkBeingSetUp_) {
        if (!ui_.confirm("By using the cancel button Terravel will abandon further network construction.  Is that "
                         "OK?"))
            return;
        ui_.showMessage("The setup of the nodal network is abandoned");
        startUpSettings();
        showTab(GeneralSheet);
        return;
    }
    ui_.showMessage("The program will jump to the general input tabsheet.");
    setTabVisible(PolygonalSheet, false);
    TotNrOfPoly_Edit->setText(QString::number(data_.general.TotNrOfPoly));
    NrAdded_Edit->setText("0");
    NrRemoved_Edit->setText("0");
    if (data_.state.NetworkChanging) {
        data_.state.NetworkChanging = false;
        showTab(GeneralSheet);
        monthlyTabShown();
    } else {
        showTab(GeneralSheet);
    }
}

// --- open, save, restart ----------------------------------------------------------

void TMainForm::deleteWorkFilesIn(const fs::path& folder) {
    if (!folderExists(folder)) return;
    WorkFiles(folder, data_, ui_).deleteAll();
}

void TMainForm::pauseForWaitPanel(const QString& line) {
    Wait_Memo->show();
    Wait_Memo->appendPlainText(line);
    Wait_Memo->repaint();
    ui_.pause(500);
}

void TMainForm::showFileName(const QString& name) {
    for (QLabel* label : {FileName_Label, PolyFileName_Label, MonthFileName_Label}) {
        label->setText(name);
        label->show();
    }
}

void TMainForm::openInput(bool forCalculation) {
    deleteWorkFilesIn(startFolder_);
    deleteWorkFilesIn(dataFolder_);
    NrRemoved_Edit->setEnabled(true);
    DataSetState& state = data_.state;
    if (state.Stepwise && state.StepNr > 1 && !state.StepwiseEnded) {
        if (!ui_.confirm("By opening an input file the annual calculations will be interrupted and the present data "
                         "will not be saved.  Is that OK?"))
            return;
    } else if (dataSetLoaded_ && !forCalculation) {
        if (!ui_.confirm("By opening an input file the present data will not be saved. Is that OK?")) return;
    }
    const auto chosen = ui_.chooseOpenFile("Open input", inputFilter, qs(existingDataFolder()));
    if (!chosen) {
        NrRemoved_Edit->setEnabled(false);
        dataSetLoaded_ = false;
        ui_.showMessage("No input file was selected");
        return;
    }
    const fs::path file = absolutePath(chosen->toStdString());
    data_.files.InputFileOpened = file;
    dataFolder_ = file.parent_path();
    lastSavedFile_.clear();
    data_.files.CurrentInputFile.clear();
    if (!fileExists(file)) {
        NrRemoved_Edit->setEnabled(false);
        dataSetLoaded_ = false;
        ui_.showMessage("File does not exist, please select another one,");
        return;
    }
    state.StepNr = 0;
    state.StepwiseEnded = false;
    runSession_->reset();
    WorkFiles files(dataFolder_, data_, ui_);
    const InputFileResult result = readInputFile(file, files);
    if (!result.ok) {
        ui_.showMessage(result.message);
        files.deleteAll();
        NrRemoved_Edit->setEnabled(false);
        dataSetLoaded_ = false;
        return;
    }
    data_.general.NrAdded = 0;
    data_.general.NrRemoved = 0;
    if (!forCalculation) {
        pauseForWaitPanel(" Retrieving data");
        prepareForEditing(files);
        fillGeneralTab();
    }
    showFileName(qs(file.filename()));
    outputLoaded_ = false;
    Save_Button->setText("Save all/calculate");
    statusLoaded();
    dataSetLoaded_ = true;
    groupsNormalised_ = false;
    setTabVisible(PolygonalSheet, true);
    setTabVisible(MonthlySheet, true);
    Output_Memo->hide();
    warningForm_->hide();
    Wait_Memo->hide();
    FirstAid_Button->hide();
    GeneralData_GroupBox->setEnabled(true);
    for (QWidget* w : std::initializer_list<QWidget*>{NrAdded_Edit, NrRemoved_Edit, Scale_Edit, NrOfMonths_Edit,
                                                       Accuracy_ComboBox})
        w->setEnabled(true);
    networkForm_->hide();
}

void TMainForm::saveButtonClick() {
    if (Save_Button->text() == "Save general input")
        saveGeneralInput();
    else
        saveAllCalculate();
}

void TMainForm::saveGeneralInput() {
    Title_EditExit();
    if (!dataSetLoaded_) {
        long long total = 0, added = 0, removed = 0, scale = 0, months = 0;
        if (!readIntegerBox(TotNrOfPoly_Edit, total) || !readIntegerBox(NrAdded_Edit, added) ||
            !readIntegerBox(NrRemoved_Edit, removed) || !readIntegerBox(Scale_Edit, scale) ||
            !readIntegerBox(NrOfMonths_Edit, months)) {
            ui_.showMessage("There is an input error. Please check.");
            return;
        }
        auto clampInt = [](long long v) { return static_cast<int>(std::clamp<long long>(v, -1000000, 2000000000)); };
        data_.general.TotNrOfPoly = clampInt(total);
        data_.general.NrAdded = clampInt(added);
        data_.general.NrRemoved = clampInt(removed);
        data_.general.Scale = clampInt(scale);
        data_.general.NrOfMonths = clampInt(months);
        data_.general.Accuracy = Accuracy_ComboBox->currentIndex() + 1;
    }
    if (!checkPolygonCount(data_, ui_)) return;
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    WorkFiles files = workFiles();
    if (!files.writeGeneralData()) return;
    ui_.showMessage(
        "The general input data were saved. Please continue to the next phase: polygonal (nodal) network "
        "construction");
    firstGeneralShowing_ = true;
    if (dataSetLoaded_) setPolygonalState(TabState::ToGroupSelection);
    Save_Button->setText("Save all/calculate");
    statusLoaded();
    if (dataSetLoaded_ && data_.general.NrAdded > 0) {
        networkBeingSetUp_ = true;
        currentGroupCode_ = "Overall";
        PolyGroupCaption_Label->setText(qs(std::string(groupInfo(GroupCode::Overall).caption)));
        setPolygonalState(TabState::ToGroupEditing);
        ui_.showMessage(
            "You wish to add polygons.  Please complete the additional data at the bottom of the following overall "
            "data group table and adjust the internal/external (Ki/e) index where needed to obtain proper nodal "
            "network relations.");
    } else if (dataSetLoaded_ && data_.general.NrRemoved > 0) {
        networkBeingSetUp_ = true;
        data_.state.NetworkChanging = true;
        data_.state.TotNrOfPolyBeforeRemoval = data_.general.TotNrOfPoly;
        currentGroupCode_ = "Overall";
        PolyGroupCaption_Label->setText(qs(std::string(groupInfo(GroupCode::Overall).caption)));
        setPolygonalState(TabState::ToGroupEditing);
        ui_.showMessage(
            "You wish to remove polygons.  Enter the value -1 in the last (Ki/e index) column of the following "
            "overall data group table precisely on the lines of the node numbers to be removed.  Also, adjust the "
            "internal/external node settings (1 resp.2) where required");
    }
    setTabVisible(PolygonalSheet, true);
    Tabs->setCurrentWidget(PolygonalSheet);
}

void TMainForm::saveAllCalculate() {
    Title_EditExit();
    if (!folderExists(dataFolder_)) dataFolder_ = startFolder_;
    if (!workFiles().writeGeneralData()) return;

    // The data set so far lives in the data folder: that of the file last
    // saved or opened, or the start folder for a new data set.
    fs::path target;
    DataSetState& state = data_.state;
    for (;;) {
        ui_.showMessage("Please determine file and folder name for saving the data");
        const auto chosen = ui_.chooseSaveFile("Save input", inputFilter, qs(existingDataFolder()), "inp");
        if (!chosen) {
            ui_.showMessage("The input data were not saved");
            return;
        }
        target = absolutePath(chosen->toStdString());
        target.replace_extension(".inp");
        if (fileExists(target) && !ui_.confirm("The file already exists, overwrite?")) {
            ui_.showMessage("The input data were not saved");
            return;
        }
        const std::string name = target.filename().string();
        if (std::count(name.begin(), name.end(), '.') > 1) {
            ui_.showMessage("The number of dots (.) in the file name should not be greater than 1. Please adjust.");
            continue;
        }
        warningForm_->hide();
        if (state.StepNr <= 0) seriesInputFile_ = data_.files.InputFileOpened;
        if (state.Stepwise && state.StepNr >= 2) {
            const fs::path seriesFolder = seriesInputFile_.has_parent_path() ? seriesInputFile_.parent_path()
                                                                              : startFolder_;
            std::error_code error;
            if (!fs::equivalent(seriesFolder, target.parent_path(), error)) {
                if (fileExists(target)) fs::remove(target, error);
                ui_.showMessage(
                    " During calculations with annual input changes, the data-path cannot be changed. Please save "
                    "the input file in " +
                    seriesFolder.string());
                continue;
            }
        }
        break;
    }

    pauseForWaitPanel(" Saving the data");
    const fs::path chosenFolder = target.parent_path();
    const fs::path oldFolder = dataFolder_;
    dataFolder_ = chosenFolder;
    std::error_code error;
    if (folderExists(oldFolder) && !fs::equivalent(oldFolder, chosenFolder, error)) {
        moveWorkFiles(oldFolder, chosenFolder);
        deleteWorkFilesIn(oldFolder);
    }
    WorkFiles files(dataFolder_, data_, ui_);
    if (!files.exists(WorkFile::Name0)) {
        ui_.showMessage("Input file could not be saved due to missing temporary files");
        return;
    }
    const InputFileResult written = writeInputFile(target, files);
    if (!written.ok) {
        ui_.showMessage(written.message);
        return;
    }
    const InputFileResult record = writeInputRecord(target, files);
    if (!record.ok) ui_.showMessage(record.message);
    lastSavedFile_ = target;
    data_.files.CurrentInputFile = target;
    if (state.StepNr <= 0) seriesInputFile_ = target;
    showFileName(qs(target.filename()));
    networkBeingSetUp_ = false;
    networkSetUpFromPolygonalTab_ = false;

    const std::string stem = target.stem().string();
    const bool calculate = ui_.confirm("The data were saved as  " + stem + ".inp and  " + stem +
                                       "Input.txt  The latter gives a record" + " of input data.  A cross check will "
                                       "be done" + " during calculations.  Do you wish to do the" + " calculations?");
    if (!calculate) {
        Wait_Memo->hide();
        return;
    }
    if (state.Stepwise && state.StepNr > 0) {
        data_.files.StepInputFile = target;
        data_.files.CurrentInputFile = seriesInputFile_;
    }
    runModel();
}

void TMainForm::calculate() {
    const bool usable = dataSetLoaded_ && !data_.files.InputFileOpened.empty() && !data_.state.NetworkChanging;
    if (!usable) {
        if (!ui_.confirm("You will be asked to open an existing input file to do the calculations with. The current "
                         "input data will not be saved.  Do you wish to do the calculations?"))
            return;
        openInput(true);
        if (!dataSetLoaded_) return;
        if (data_.state.Stepwise && data_.state.StepNr > 0) {
            data_.files.StepInputFile = data_.files.InputFileOpened;
            data_.files.CurrentInputFile = seriesInputFile_;
        } else {
            data_.files.CurrentInputFile = data_.files.InputFileOpened;
        }
    }
    runModel();
}

RunOutcome TMainForm::runModel() {
    RunRequest request;
    request.inputFile = data_.files.CurrentInputFile.empty() ? data_.files.InputFileOpened
                                                             : data_.files.CurrentInputFile;
    request.stepInputFile = data_.files.StepInputFile;
    request.workingFolder = startFolder_;
    request.mode = RunMode::AsInputFile;
    data_.files.CurrentInputFile = request.inputFile;
    // The edit buffers are not needed during a run.
    data_.polyBuffer = PolygonalBuffer{};
    data_.monthBuffer = MonthlyBuffer{};
    lastErrorLines_.clear();
    warningForm_->clearLines();
    Wait_Memo->clear();
    Wait_Memo->show();
    Progress_Bar->setValue(0);
    const RunOutcome outcome = runSession_->run(request);
    data_.state.StepNr = runSession_->StepNr();
    data_.state.StepwiseEnded = runSession_->stepwiseEnded();
    if (outcome == RunOutcome::Discontinued) deleteWorkFilesIn(dataFolder_);
    if (outcome != RunOutcome::MonthCompleted) showRunOutcome(outcome);
    return outcome;
}

void TMainForm::showRunOutcome(RunOutcome outcome) {
    Wait_Memo->hide();
    Progress_Bar->hide();
    setOpenInputEnabled(true);
    const fs::path out = OutputFileNames::besideInput(data_.files.CurrentInputFile).out;
    // The run's error list and accuracy report are not kept once it is over.
    std::error_code error;
    fs::remove(startFolder_ / messages::ErrorListName, error);
    fs::remove(startFolder_ / "accuracy.err", error);
    if (outcome == RunOutcome::Completed || outcome == RunOutcome::Discontinued) {
        Progress_Bar->setValue(90);
        if (fileExists(out)) showOutputFile(out);
        Progress_Bar->setValue(100);
        return;
    }
    // A run that could not be done: its error lines, and what to do about them.
    std::vector<std::string> lines = lastErrorLines_;
    lines.emplace_back();
    lines.emplace_back(" CALCULATIONS COULD NOT BE DONE");
    if (outcome == RunOutcome::InputErrors) lines.emplace_back(" Please correct the input");
    // A run stopped by a file error made no output: the file of that name is
    // an earlier run's, another run's or even the input, and stays.
    if (outcome != RunOutcome::FileError) fs::remove(out, error);
    showErrorLines(lines);
}

void TMainForm::restart() {
    restarting_ = true;
    startUpSettings();
    data_.general.Title1 = "New data file";
    data_.general.Title2 = "Titles are yet to be given. Please do so.";
    Title1_Edit->setText(qs(data_.general.Title1));
    Title2_Edit->setText(qs(data_.general.Title2));
    deleteWorkFilesIn(dataFolder_);
    statusNotLoaded();
    FirstAid_Button->show();
    firstGeneralShowing_ = true;
    showTab(GeneralSheet);
    restarting_ = false;
}

void TMainForm::returnToInput() {
    setPolygonalState(TabState::ToGroupSelection);
    const bool hadOutput = outputLoaded_;
    outputLoaded_ = false;
    Output_Memo->hide();
    dataSetLoaded_ = false;
    data_.state.StepNr = 0;
    runSession_->reset();
    if (hadOutput) lastOutputFile_.clear();
    ui_.showMessage("Initial standard input will be shown. You may edit this or open an existing input file.");
    firstGeneralShowing_ = false;
    showTab(GeneralSheet);
}

void TMainForm::showOutputFile(const fs::path& outputFile) {
    std::ifstream in(outputFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    Output_Memo->setPlainText(QString::fromLocal8Bit(text.str()));
    Output_Memo->show();
    outputLoaded_ = true;
    lastOutputFile_ = outputFile;
    showTab(OutputSheet);
}

void TMainForm::showErrorLines(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines) text << qs(line);
    Output_Memo->setPlainText(text.join('\n'));
    Output_Memo->show();
    showTab(OutputSheet);
}

void TMainForm::showWaitPanel(bool visible) {
    Wait_Memo->setVisible(visible);
    if (!visible) Progress_Bar->hide();
}

// --- network map and symbols -------------------------------------------------------

void TMainForm::showNetworkMap() {
    // The map is drawn from the work files while they exist; after a stepwise
    // series has ended they are gone, and the network held in memory is drawn.
    WorkFiles files = workFiles();
    if (dataSetLoaded_ && files.exists(WorkFile::Name0) && files.exists(WorkFile::Name01) &&
        files.exists(WorkFile::Name03)) {
        files.readGeometry(true);
        files.readNetwork(NetworkMode::Starting);
    }
    if (data_.general.Title1.empty() && data_.general.Title2.empty()) {
        data_.general.Title1 = "NO TITLES WERE GIVEN.  This is the network map";
        data_.general.Title2 = "Internal nodes are surrounded by polygonal boundaries";
    }
    networkForm_->setColourMap(std::nullopt);
    networkForm_->setDialogFolder(qs(existingDataFolder()));
    networkForm_->openWindow();
}

void TMainForm::showSymbols(const QString& mode) {
    symbolsForm_->setMode(mode);
    symbolsForm_->showSymbols();
}

// --- closing ------------------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* event) {
    // The window does not close by itself: the work files go, the edit buffers
    // are released and the exit window ends the program.
    event->ignore();
    deleteWorkFilesIn(startFolder_);
    deleteWorkFilesIn(dataFolder_);
    data_.polyBuffer = PolygonalBuffer{};
    data_.monthBuffer = MonthlyBuffer{};
    closing_ = true;
    hide();
    for (QWidget* w : std::initializer_list<QWidget*>{symbolsForm_.get(), exampleForm_.get(), nodalHelpForm_.get(),
                                                       mappingForm_.get(), warningForm_.get(), networkForm_.get()})
        w->hide();
    closeForm_->showExit();
}

void TMainForm::showEvent(QShowEvent* event) {
    TBaseForm::showEvent(event);
    if (closing_ && closeForm_->isVisible()) emit programFinished();
}

}  // namespace terravel::app
