/*
 * Sets up three tabs from stock Qt widgets: one puts an output file or a run's error lines into a
 * read-only text, one carries only a row of buttons, and one shows a text fixed at construction.
 * Clicks leave as signals, and the workflow's news comes in through showView() and showOutput().
 * The tabs keep no state besides their widgets.
 */
#include "app/output_tabs.h"
#include "app/controls.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace terravel::app {

namespace {

const char* leaveOutputHint = "Leave output and return to input";
const char* symbolsHint = "Show the list of symbol explanations";

}  // namespace

TOutputTab::TOutputTab(QWidget* parent) : QWidget(parent) {
    setObjectName("OutputSheet");
    auto* layout = new QVBoxLayout(this);
    Output_Memo = new QPlainTextEdit(this);
    Output_Memo->setObjectName("Output_Memo");
    Output_Memo->setReadOnly(true);
    Output_Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    // A fixed-width font and unwrapped lines keep the columns of the output under each other.
    Output_Memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    Output_Memo->hide();
    layout->addWidget(Output_Memo, 1);
    // While the text is hidden, this stretch takes up the free height and keeps the buttons at the
    // bottom; once the text shows, its stretch of 1 wins over the 0 here.
    layout->addStretch(0);
    auto* buttons = new QHBoxLayout;
    GoToInput_Button = makeButton(this, "OutputGoToInput_Button", "Go to input", leaveOutputHint);
    ShowMap_Button = makeButton(this, "OutputShowMap_Button", "Show network map");
    Symbols_Button = makeButton(this, "OutputSymbols_Button", "Show symbols", symbolsHint);
    MappingHelp_Button = makeButton(this, "MappingHelp_Button", "Mapping help");
    for (QPushButton* b : {GoToInput_Button, ShowMap_Button, Symbols_Button, MappingHelp_Button}) buttons->addWidget(b);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Stays disabled until showView() brings the workflow's mark.
    GoToInput_Button->setEnabled(false);
    connect(GoToInput_Button, &QPushButton::clicked, this, &TOutputTab::goToInputClicked);
    connect(ShowMap_Button, &QPushButton::clicked, this, &TOutputTab::showNetworkMapClicked);
    connect(Symbols_Button, &QPushButton::clicked, this, &TOutputTab::showSymbolsClicked);
    connect(MappingHelp_Button, &QPushButton::clicked, this, &TOutputTab::mappingHelpClicked);
}

void TOutputTab::showView(const editing::WorkflowView& view) { GoToInput_Button->setEnabled(view.goToInputEnabled); }

void TOutputTab::showOutput(const editing::OutputShown& output) {
    if (!output.file.empty()) {
        QFile file(QString::fromStdString(output.file.string()));
        // The whole file is read at once and decoded in the system's local encoding. A file that
        // cannot be opened gives an empty text, which is shown all the same.
        Output_Memo->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString());
        Output_Memo->show();
        return;
    }
    // Reached only without a file, as a file goes before any lines. With no lines either, the text
    // is emptied and hidden.
    if (output.lines.empty()) {
        Output_Memo->clear();
        Output_Memo->hide();
        return;
    }
    QStringList text;
    for (const std::string& line : output.lines) text << QString::fromStdString(line);
    Output_Memo->setPlainText(text.join('\n'));
    Output_Memo->show();
}

TGraphicsTab::TGraphicsTab(QWidget* parent) : QWidget(parent) {
    setObjectName("GraphicsSheet");
    auto* layout = new QVBoxLayout(this);
    // The stretch above the row pushes the buttons to the bottom of the tab.
    layout->addStretch(1);
    auto* buttons = new QHBoxLayout;
    GoToInput_Button = makeButton(this, "GraphicsGoToInput_Button", "Go to input", leaveOutputHint);
    Symbols_Button = makeButton(this, "GraphicsSymbols_Button", "Symbols", symbolsHint);
    buttons->addWidget(GoToInput_Button);
    buttons->addWidget(Symbols_Button);
    buttons->addStretch(1);
    layout->addLayout(buttons);
    GoToInput_Button->setEnabled(false);
    connect(GoToInput_Button, &QPushButton::clicked, this, &TGraphicsTab::goToInputClicked);
    connect(Symbols_Button, &QPushButton::clicked, this, &TGraphicsTab::showSymbolsClicked);
}

void TGraphicsTab::showView(const editing::WorkflowView& view) { GoToInput_Button->setEnabled(view.goToInputEnabled); }

TTextTab::TTextTab(const QString& name, const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    // No pointer is kept: the text is given once, and the tab owns the widget as its parent.
    auto* memo = new QPlainTextEdit(text, this);
    memo->setReadOnly(true);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(memo);
}

}  // namespace terravel::app
