/*
 * Shows a text in a read-only editor with the system's fixed-width font, so columns lined up with
 * blanks stay aligned and the text can be copied.
 */
#include "app/text_tab.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace terravel::app {

TTextTab::TTextTab(const QString& name, const QString& text, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    auto* memo = new QPlainTextEdit(text, this);
    memo->setReadOnly(true);
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    layout->addWidget(memo);
}

}  // namespace terravel::app
