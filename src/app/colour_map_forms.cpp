/*
 * Runs two windows: one picks the column to map, the other edits the class limits and their
 * colours. The first makes radio buttons whose ids are column numbers and sends the checked one
 * with goClicked. The second is a view on a maps::ClassLimitWindow, which holds the mode, the
 * count and the cells: the grid model reads and writes it directly, and the combo boxes change it
 * and then call showLimits to bring the controls in line. Code that changes that object from
 * outside must call showLimits too, since nothing tells the widgets of it.
 */
#include "app/colour_map_forms.h"

#include <QAbstractTableModel>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/controls.h"
#include "maps/map_classes.h"
#include "maps/maps_messages.h"

namespace terravel::app {

namespace messages = maps::messages;

namespace {

QColor toQColor(maps::Rgb c) { return QColor(c.r, c.g, c.b); }

// Black or white, whichever reads better on the colour.
QColor textOn(const QColor& background) { return background.lightness() > 110 ? Qt::black : Qt::white; }

}  // namespace

// --- the column choice window ----------------------------------------------------------------------

TColumnForm::TColumnForm(QWidget* parent) : QWidget(parent, Qt::Dialog) {
    setObjectName("ColumnForm");
    setWindowTitle(qText(messages::columnCaption));
    auto* layout = new QVBoxLayout(this);
    Column_Panel = new QGroupBox(qText(messages::columnPanelCaption), this);
    Column_Layout = new QVBoxLayout(Column_Panel);
    Column_Group = new QButtonGroup(this);
    layout->addWidget(Column_Panel);
    layout->addWidget(new QLabel(qLines(messages::columnNote), this));
    Go_Button = makeButton(this, "ColumnGo_Button", qText(messages::columnGo));
    layout->addWidget(Go_Button, 0, Qt::AlignRight);
    // The choice is read at the moment of the click, so no copy of it has to be kept in step with
    // the buttons.
    connect(Go_Button, &QPushButton::clicked, this, [this] { emit goClicked(chosenColumn()); });
}

// Replaces the radio buttons with one for each entry and fits the window to them. The first is
// checked, so a choice stands from the start; one made before the call is lost.
void TColumnForm::showButtons(const std::vector<maps::MapColumnButton>& buttons) {
    // buttons() returns a list of its own, so taking buttons out of the group does not disturb the
    // loop. Deleting a button also removes it from the panel and its layout.
    for (QAbstractButton* old : Column_Group->buttons()) {
        Column_Group->removeButton(old);
        delete old;
    }
    for (const maps::MapColumnButton& button : buttons) {
        auto* radio = new QRadioButton(qText(button.caption), Column_Panel);
        // The column number serves as the button's id, which checkedId gives back. It must not be
        // -1, for which Qt would assign an id of its own.
        Column_Group->addButton(radio, button.column);
        Column_Layout->addWidget(radio);
    }
    if (!Column_Group->buttons().isEmpty()) Column_Group->buttons().front()->setChecked(true);
    adjustSize();
}

// checkedId is -1 when no button is checked, as before the first showButtons; the result is then
// column 1.
int TColumnForm::chosenColumn() const { return std::max(1, Column_Group->checkedId()); }

// --- the class window -----------------------------------------------------------------------------------

// The grid of the class window: rows 1 to 9, the limit number, the automatic
// limit, and in preferred mode the user's limit and colour code, which the
// user types and the core keeps.
class TClassForm::LimitsModel : public QAbstractTableModel {
public:
    explicit LimitsModel(maps::ClassLimitWindow& window, QObject* parent) : QAbstractTableModel(parent), window_(window) {}

    // A valid parent is a cell, and cells of a table have no children. The counts stay at their
    // largest whatever the mode; showLimits hides the rows and columns not in use.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : maps::mostLimits; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 3) return {};
        return qText(messages::classColumnHeadings[static_cast<size_t>(section)]);
    }

    // Nothing is cached: each answer comes from window_ when the view asks. Display and edit share
    // one text, so an editor opens with what the cell shows.
    QVariant data(const QModelIndex& index, int role) const override {
        const int row = index.row();
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (index.column()) {
            case 0: return QString::number(row + 1);
            case 1: return QString::fromStdString(window_.automaticCell(row));
            case 2: return QString::fromStdString(window_.preferenceCell(row));
            case 3: return QString::fromStdString(window_.colourCodeCell(row));
            default: return {};
            }
        }
        // A colour code shows its colour, as the map will fill with it.
        if (index.column() == 3 && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            // An empty cell, a text such as "x" or a number without a palette colour returns no
            // colour, and the cell keeps the view's own. Blanks around a number do not matter: " 3
            // " counts as 3.
            bool number = false;
            const int code = QString::fromStdString(window_.colourCodeCell(row)).trimmed().toInt(&number);
            const auto colour = number ? maps::paletteColour(code) : std::nullopt;
            if (!colour) return {};
            const QColor fill = toQColor(*colour);
            return role == Qt::BackgroundRole ? QVariant(fill) : QVariant(textOn(fill));
        }
        if (role == Qt::TextAlignmentRole) return index.column() == 0 ? int(Qt::AlignCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }

    // Only the last two columns, and only in preferred mode, can be edited. setData asks here as
    // well, so a write that does not come from an editor meets the same rule.
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
        if (window_.mode() == maps::LimitMode::Preferred && index.column() >= 2) f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
        const std::string text = value.toString().toStdString();
        // The flags have let only columns 2 and 3 through, so the other branch is the colour code.
        if (index.column() == 2) window_.setPreferenceCell(index.row(), text);
        else window_.setColourCodeCell(index.row(), text);
        // No roles are named, which means all of them: a new colour code changes the cell's
        // background and text colour along with its number.
        emit dataChanged(index, index);
        return true;
    }

    // A reset makes the view ask for everything again. A change of mode needs this, since flags()
    // then answers differently although no cell was written.
    void reload() {
        beginResetModel();
        endResetModel();
    }

private:
    // Not owned: the object must outlive the model, which reads it whenever the grid is painted.
    maps::ClassLimitWindow& window_;
};

// Builds the controls but does not fill the range text or match the boxes, rows and columns to
// `window`; showLimits does that and should run before the form is shown. `window` is held by
// reference and must outlive the form.
TClassForm::TClassForm(maps::ClassLimitWindow& window, QWidget* parent)
    : QWidget(parent, Qt::Dialog), window_(window) {
    setObjectName("ClassForm");
    setWindowTitle(qText(messages::classCaption));
    auto* layout = new QHBoxLayout(this);

    auto* left = new QVBoxLayout;
    model_ = new LimitsModel(window_, this);
    Limits_Grid = new QTableView(this);
    Limits_Grid->setObjectName("Limits_Grid");
    Limits_Grid->setModel(model_);
    Limits_Grid->verticalHeader()->hide();
    Limits_Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Selecting a cell or pressing a key in it is enough to start typing, where flags() allows
    // editing.
    Limits_Grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    // The grid keeps the size of 9 rows of 4 columns, the columns their
    // widths, so that nothing moves when rows and columns come and go.
    const QFontMetrics metrics = Limits_Grid->fontMetrics();
    int gridWidth = 2 * Limits_Grid->frameWidth() + 2;
    for (int column = 0; column < 4; ++column) {
        // The wider of the heading and a sample number, plus 16 pixels: a heading of 60 and a
        // sample of 54 give 76. Widths can be set only after setModel, as the header has no
        // columns before it.
        const int width = std::max(metrics.horizontalAdvance(qText(messages::classColumnHeadings[static_cast<size_t>(column)])),
                                   metrics.horizontalAdvance("-0.000000")) + 16;
        Limits_Grid->setColumnWidth(column, width);
        gridWidth += width;
    }
    Limits_Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Limits_Grid->verticalHeader()->setDefaultSectionSize(metrics.height() + 6);
    Limits_Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Limits_Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Limits_Grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The row height here must equal the default section size set above: with the scroll bars off,
    // anything taller would be out of reach. A font height of 15 gives rows of 21, so 9 rows take
    // 189.
    Limits_Grid->setFixedSize(gridWidth, 2 * Limits_Grid->frameWidth() + 2 + Limits_Grid->horizontalHeader()->sizeHint().height() +
                                             maps::mostLimits * (metrics.height() + 6));
    left->addWidget(Limits_Grid);
    Mode_ComboBox = new QComboBox(this);
    Mode_ComboBox->setObjectName("Mode_ComboBox");
    Mode_ComboBox->addItems({qText(messages::acceptAutomaticLimits), qText(messages::makePreferredLimits)});
    left->addWidget(Mode_ComboBox);
    Count_ComboBox = new QComboBox(this);
    Count_ComboBox->setObjectName("Count_ComboBox");
    for (int n = maps::fewestLimits; n <= maps::mostLimits; ++n)
        Count_ComboBox->addItem(QString::fromStdString(messages::useLimits(n)), n);
    left->addWidget(Count_ComboBox);
    auto* buttons = new QHBoxLayout;
    Ready_Button = makeButton(this, "ClassReady_Button", qText(messages::classReady));
    Cancel_Button = makeButton(this, "ClassCancel_Button", qText(messages::classCancel));
    buttons->addWidget(Ready_Button);
    buttons->addWidget(Cancel_Button);
    buttons->addStretch(1);
    left->addLayout(buttons);
    layout->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(qLines(messages::classExplanation), this));
    Range_Label = new QLabel(this);
    Range_Label->setObjectName("Range_Label");
    right->addWidget(Range_Label);
    // The 14 colour codes in the colours the map fills with.
    Colour_Panel = new QWidget(this);
    Colour_Panel->setObjectName("Colour_Panel");
    auto* colours = new QGridLayout(Colour_Panel);
    colours->setSpacing(2);
    for (int code = 1; code <= maps::colourCodeCount; ++code) {
        auto* label = new QLabel(QString::number(code), Colour_Panel);
        // The result is used without a test, so the palette must have a colour for every code from
        // 1 to colourCodeCount.
        const QColor fill = toQColor(*maps::paletteColour(code));
        label->setAlignment(Qt::AlignCenter);
        label->setMinimumSize(34, 22);
        label->setStyleSheet(QString("QLabel { background: %1; color: %2; border: 1px solid #606060; }")
                                 .arg(fill.name(), textOn(fill).name()));
        // Seven codes to a line: code 7 lands in row 0, column 6, and code 8 in row 1, column 0.
        // The note below sits in row 2, so more than 14 codes would run into it.
        colours->addWidget(label, (code - 1) / 7, (code - 1) % 7);
    }
    colours->addWidget(new QLabel(qLines(messages::colourCodeNote), Colour_Panel), 2, 0, 1, 7);
    keepPlaceWhenHidden(Colour_Panel);
    keepPlaceWhenHidden(Count_ComboBox);
    right->addWidget(Colour_Panel);
    right->addStretch(1);
    layout->addLayout(right);

    // `activated` is sent for the user's choices only, not for setCurrentIndex, so showLimits can
    // set both boxes without starting these slots again.
    connect(Mode_ComboBox, &QComboBox::activated, this, &TClassForm::modeChosen);
    connect(Count_ComboBox, &QComboBox::activated, this, &TClassForm::countChosen);
    connect(Ready_Button, &QPushButton::clicked, this, [this] {
        // A cell still being typed in counts.
        Limits_Grid->setCurrentIndex(QModelIndex());
        // Leaving the cell has made the view pass an open edit to setData, so receivers find it in
        // window_.
        emit readyClicked();
    });
    // Cancel only sends its signal. Cells already entered are in window_ by then, so restoring
    // them is up to the receiver.
    connect(Cancel_Button, &QPushButton::clicked, this, &TClassForm::cancelClicked);
}

// Nothing to delete by hand: the model and the widgets are children of the form, and window_
// belongs to someone else.
TClassForm::~TClassForm() = default;

// The index follows the order in which the constructor added the items: 0 automatic, 1 preferred.
void TClassForm::modeChosen(int index) {
    window_.setMode(index == 1 ? maps::LimitMode::Preferred : maps::LimitMode::Automatic);
    showLimits();
}

void TClassForm::countChosen(int index) {
    // The count comes from the item's data, not its position, as the list starts at fewestLimits.
    window_.setLimitCount(Count_ComboBox->itemData(index).toInt());
    showLimits();
}

void TClassForm::showLimits() {
    model_->reload();
    Range_Label->setText(QString::fromStdString(window_.rangeText()));
    const bool preferred = window_.mode() == maps::LimitMode::Preferred;
    Mode_ComboBox->setCurrentIndex(preferred ? 1 : 0);
    Count_ComboBox->setCurrentIndex(Count_ComboBox->findData(window_.limitCount()));
    Count_ComboBox->setVisible(preferred);
    Colour_Panel->setVisible(window_.colourPanelShown());
    // Rows count from 0: with 4 visible rows, rows 0 to 3 stay and the rest are hidden. Each row
    // is set both ways, so rows hidden earlier come back.
    for (int row = 0; row < maps::mostLimits; ++row) Limits_Grid->setRowHidden(row, row >= window_.visibleRows());
    // Columns 0 and 1 are not touched. With 2 visible columns both user columns are hidden, with 3
    // only the colour code, with 4 neither.
    for (int column = 2; column < 4; ++column) Limits_Grid->setColumnHidden(column, window_.visibleColumns() <= column);
}

}  // namespace terravel::app
