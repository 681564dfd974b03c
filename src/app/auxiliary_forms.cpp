/*
 * Builds the program's small text and picture windows and decides what each shows when it is
 * opened. Fixed texts and the example picture are put in place once, in the constructors; the
 * symbol window then switches between its texts by visibility, while the warning window gathers
 * its lines later through addLine. The symbol, example, warning and exit windows are brought up
 * through openInsideScreen. The exit window only reports the user's choice by a signal and leaves
 * ending the program to the receiver.
 */
#include "app/auxiliary_forms.h"

#include <QCloseEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPixmap>
#include <QVBoxLayout>

#include <QApplication>

#include "app/help_texts.h"
#include "app/map_painter.h"
#include "app/window_placement.h"
#include "editing/warning_lines.h"
#include "maps/example_network.h"
#include "maps/network_map.h"

namespace terravel::app {

namespace {

// The parent owns the memo, so callers keep plain pointers and never delete it. A fixed-width font
// without wrapping keeps columns set with spaces aligned; windows with running sentences switch
// wrapping on afterwards.
QPlainTextEdit* readOnlyText(QWidget* parent, const char* name, const QString& text) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(name);
    memo->setReadOnly(true);
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setPlainText(text);
    return memo;
}

}  // namespace

// All three memos are filled here and share one layout, so showSymbols has to choose among them:
// shown directly, the new window would display all three at once.
TSymbolsForm::TSymbolsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("SymbolsForm");
    setWindowTitle("Terravel input/output symbols");
    auto* layout = new QVBoxLayout(this);
    InputSymbolsMemo = readOnlyText(this, "InputSymbolsMemo", inputSymbolsText());
    OutputSymbolsMemo = readOnlyText(this, "OutputSymbolsMemo", outputSymbolsText());
    KrMemo = readOnlyText(this, "KrMemo", rotationKeyText());
    layout->addWidget(InputSymbolsMemo);
    layout->addWidget(OutputSymbolsMemo);
    layout->addWidget(KrMemo);
    SymbolsCloseButton = new QPushButton("Close", this);
    SymbolsCloseButton->setObjectName("SymbolsCloseButton");
    layout->addWidget(SymbolsCloseButton, 0, Qt::AlignRight);
    // Close only hides the window; the filled memos stay ready for the next showSymbols.
    connect(SymbolsCloseButton, &QPushButton::clicked, this, &QWidget::hide);
    resize(760, 520);
}

void TSymbolsForm::showSymbols() {
    // The three conditions exclude each other, so exactly one memo is visible: "KrHelp" gives
    // false, false, true. Hidden memos take no room in the layout, which leaves it all to the
    // visible one.
    InputSymbolsMemo->setVisible(mode_ == "Input");
    OutputSymbolsMemo->setVisible(mode_ == "Output");
    KrMemo->setVisible(mode_ != "Input" && mode_ != "Output");
    openInsideScreen(this, QApplication::activeWindow());
}

TExampleForm::TExampleForm(QWidget* parent) : TBaseForm(parent) {
    setObjectName("ExampleForm");
    setWindowTitle("Terravel: example for guided nodal network");
    ExampleImage = new QLabel(this);
    ExampleImage->setObjectName("ExampleImage");
    setCentralWidget(ExampleImage);
    // The example network of the help text, drawn as the network map draws any network.
    picture_ = paintPicture(maps::drawNetworkMap(maps::exampleNetwork()).picture);
    // The label gets a pixmap made from the image; the QImage itself stays in picture_ for
    // picture() to hand out.
    ExampleImage->setPixmap(QPixmap::fromImage(picture_));
    // These counts are typed in, not computed: a change to maps::exampleNetwork must be repeated
    // here.
    setStatusText("9 internal and 12 external nodes on 5 rows and 7 columns of grid lines");
}

TNodalHelpForm::TNodalHelpForm(TExampleForm& example, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("NodalHelpForm");
    setWindowTitle("Polygonal network help");
    auto* layout = new QVBoxLayout(this);
    NodalHelp_Memo = readOnlyText(this, "NodalHelp_Memo", networkHelpText());
    layout->addWidget(NodalHelp_Memo);
    SeeNetwork_Button = new QPushButton("Example of network", this);
    SeeNetwork_Button->setObjectName("SeeNetwork_Button");
    layout->addWidget(SeeNetwork_Button, 0, Qt::AlignLeft);
    // With `example` as the context object, Qt drops the connection when that form is destroyed,
    // so the captured reference is not used after its end.
    connect(SeeNetwork_Button, &QPushButton::clicked, &example, [this, &example] { openInsideScreen(&example, this); });
    resize(700, 360);
}

TMappingForm::TMappingForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("MappingForm");
    setWindowTitle("Mapping help");
    auto* layout = new QVBoxLayout(this);
    Mapping_Memo = readOnlyText(this, "Mapping_Memo", mappingHelpText());
    layout->addWidget(Mapping_Memo);
    resize(700, 300);
}

TWarningForm::TWarningForm(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName("WarningForm");
    setWindowTitle("Warning");
    auto* layout = new QVBoxLayout(this);
    WarningMemo = readOnlyText(this, "WarningMemo", {});
    // The lines are long sentences: they wrap rather than run out of sight.
    WarningMemo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(WarningMemo);
    resize(760, 360);
}

// Each line goes into lines_, the full record, and straight into the memo, so an open window
// follows along with repeats still uncollapsed.
void TWarningForm::addLine(const QString& line) {
    lines_.push_back(line.toStdString());
    WarningMemo->appendPlainText(line);
}

void TWarningForm::clearLines() {
    lines_.clear();
    WarningMemo->clear();
}

// Replaces the raw lines in the memo with the collapsed ones. lines_ stays whole, so a later call
// counts repeats over everything added since clearLines.
void TWarningForm::showLines() {
    QStringList text;
    for (const std::string& line : editing::collapseRepeatedLines(lines_)) text << QString::fromStdString(line);
    WarningMemo->setPlainText(text.join('\n'));
    WarningMemo->moveCursor(QTextCursor::Start);
    WarningMemo->ensureCursorVisible();
    openInsideScreen(this, QApplication::activeWindow());
}

TCloseForm::TCloseForm(QWidget* parent) : TBaseForm(parent) {
    setObjectName("CloseForm");
    setWindowTitle("Terravel exit");
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    Finish_Memo = readOnlyText(central, "Finish_Memo", exitText());
    Finish_Memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->addWidget(Finish_Memo);
    Finish_Button = new QPushButton("Finish", central);
    Finish_Button->setObjectName("Finish_Button");
    layout->addWidget(Finish_Button, 0, Qt::AlignRight);
    setCentralWidget(central);
    connect(Finish_Button, &QPushButton::clicked, this, &TCloseForm::finished);
    resize(420, 220);
}

void TCloseForm::showExit() {
    openInsideScreen(this, nullptr);
    setStatusText("Click on the Finish button to end the program.");
}

// The Finish button emits finished() without passing here. A receiver that answers it by closing
// this window causes a second finished(), so receivers must bear a repeat.
void TCloseForm::closeEvent(QCloseEvent* event) {
    event->accept();
    emit finished();
}

}  // namespace terravel::app
