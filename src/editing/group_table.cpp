/*
 * Turns the grid of a data group into a plain table and back, and runs the opening, showing and
 * saving of a data set around it. A data set is opened first, then a group is shown, and only then
 * can its table be read or saved. saveTable() puts the table into the session's grid through
 * fillGroupGrid(), which checks the layout before it changes a cell, and leaves the values to the
 * session's save. The workflow, the session and the work files all work on the one data_ member.
 */
#include "editing/group_table.h"

#include <system_error>

#include "editing/group_columns.h"
#include "model/input_record.h"
#include "model/number_forms.h"

namespace terravel::editing {

namespace fs = std::filesystem;

// The text is given without the blanks around it, so the mark " -" comes out as "-". An empty node
// cell is replaced by the node number from the data, found through the polygon of the row.
std::string groupTableCell(const GroupGrid& grid, const TDataMod& data, int r, int c) {
    const std::string& text = grid.cell(r, c);
    const std::string_view trimmed = trimBlanks(text);
    // The grid shows the node on the first row of a polygon only.
    if (grid.column(c).role == ColumnRole::Node && trimmed.empty())
        return std::to_string(valueAt(data.geometry.Node, grid.row(r).polygon, 0));
    if (trimmed == "-") return "-";
    return std::string(trimmed);
}

// The header takes place 0, so grid row r is table row r + 1; fillGroupGrid() counts the same way.
TableRows groupTable(const GroupGrid& grid, const TDataMod& data) {
    TableRows table;
    std::vector<std::string> header;
    for (int c = 0; c < grid.columnCount(); ++c) header.emplace_back(columnName(grid.column(c)));
    table.push_back(std::move(header));
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < grid.columnCount(); ++c) row.push_back(groupTableCell(grid, data, r, c));
        table.push_back(std::move(row));
    }
    return table;
}

std::vector<std::string> splitTableFields(const std::string& line) {
    // One comma anywhere in the line, quoted or not, makes the comma the separator. The line
    // "12;0.4;-" has none and is split at the semicolons into three fields.
    const char separator = line.find(',') == std::string::npos && line.find(';') != std::string::npos ? ';' : ',';
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
            // Two quotes inside a quoted stretch stand for one, and the second is skipped so that
            // it does not close the stretch.
            if (ch == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (ch == '"') {
                quoted = false;
            } else {
                field += ch;
            }
        } else if (ch == '"') {
            quoted = true;
        } else if (ch == separator) {
            fields.emplace_back(trimBlanks(field));
            field.clear();
        } else {
            field += ch;
        }
    }
    // The last field has no separator after it and is added here. An empty line therefore gives
    // one empty field, and "1,2," gives three.
    fields.emplace_back(trimBlanks(field));
    return fields;
}

// Returns nothing when the table was put in, otherwise the first misfit found. The values for
// editable cells are not judged here: any text is entered as it stands.
std::optional<TableMismatch> fillGroupGrid(const TableRows& table, GroupGrid& grid, const TDataMod& data) {
    if (table.empty()) return TableMismatch{-1, "the table is empty"};
    const std::vector<std::string>& header = table[0];
    std::string expected;
    for (int c = 0; c < grid.columnCount(); ++c) expected += (c ? "," : "") + std::string(columnName(grid.column(c)));
    bool headerFits = static_cast<int>(header.size()) == grid.columnCount();
    // headerFits is already false when the number of names differs, which keeps the loop from
    // reading beyond the header.
    for (int c = 0; headerFits && c < grid.columnCount(); ++c)
        headerFits = header[static_cast<size_t>(c)] == columnName(grid.column(c));
    if (!headerFits)
        return TableMismatch{0, "the header does not fit the group " + std::string(groupName(grid.group())) +
                                    "; expected \"" + expected + "\""};
    const int rows = static_cast<int>(table.size()) - 1;
    if (rows != grid.rowCount())
        return TableMismatch{-1, "the table has " + std::to_string(rows) + " rows where the group has " +
                                     std::to_string(grid.rowCount())};

    // Every row is looked at before a cell changes.
    for (int r = 0; r < grid.rowCount(); ++r) {
        const std::vector<std::string>& fields = table[static_cast<size_t>(r + 1)];
        if (static_cast<int>(fields.size()) != grid.columnCount())
            return TableMismatch{r + 1, std::to_string(fields.size()) + " fields where the group has " +
                                            std::to_string(grid.columnCount()) + " columns"};
        for (int c = 0; c < grid.columnCount(); ++c) {
            const std::string& field = fields[static_cast<size_t>(c)];
            if (grid.editable(r, c)) continue;
            // A label must name the polygon, side or season of the row, when given.
            const std::string shown = groupTableCell(grid, data, r, c);
            if (!field.empty() && field != shown)
                return TableMismatch{r + 1, "\"" + field + "\" under " + std::string(columnName(grid.column(c))) +
                                                " where the group has \"" + shown + "\""};
        }
    }
    // Goes through setCell(), so each cell whose text changes becomes an undo step of its own.
    for (int r = 0; r < grid.rowCount(); ++r)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (grid.editable(r, c)) grid.setCell(r, c, table[static_cast<size_t>(r + 1)][static_cast<size_t>(c)]);
    return std::nullopt;
}

// The open dialog chooses the copy of the input file.
class OpenedDataSet::OpenOnly : public FileDialogs {
public:
    explicit OpenOnly(fs::path file) : file_(std::move(file)) {}
    // Gives the same file whatever folder is proposed, so opening needs no user.
    std::optional<fs::path> chooseInputToOpen(const fs::path&) override { return file_; }
    std::optional<fs::path> chooseInputToSave(const fs::path&) override { return std::nullopt; }

private:
    fs::path file_;
};

OpenedDataSet::OpenedDataSet(fs::path folder, RunInterface& ui) : folder_(std::move(folder)), ui_(ui) {}

// Defined here, where OpenOnly is complete: the unique_ptr to it cannot be destroyed from the
// header, which only declares the class.
OpenedDataSet::~OpenedDataSet() = default;

bool OpenedDataSet::open(const fs::path& file, std::string& problem) {
    std::error_code error;
    if (!fs::is_regular_file(file, error)) {
        problem = file.string() + ": the file does not exist or is not a file";
        return false;
    }
    copy_ = folder_ / file.filename();
    // A file that already is the copy in the folder is not copied onto itself. When no copy exists
    // yet, this call may leave an error behind, but copy_file sets `error` anew before it is
    // tested.
    if (!fs::equivalent(file, copy_, error)) {
        fs::copy_file(file, copy_, fs::copy_options::overwrite_existing, error);
        if (error) {
            problem = file.string() + ": the file cannot be read (" + error.message() + ")";
            return false;
        }
    }
    // The order matters: the workflow is given the dialogs, and the session is built over the
    // workflow. The session comes last, only after the data set has loaded; until there is one,
    // showGroup(), table() and saveTable() stop early.
    dialogs_ = std::make_unique<OpenOnly>(copy_);
    workflow_ = std::make_unique<InputWorkflow>(folder_, data_, ui_, *dialogs_);
    workflow_->openInput();
    if (!workflow_->dataSetLoaded()) {
        problem = file.string() + ": the input file cannot be read";
        return false;
    }
    session_ = std::make_unique<EditorSession>(*workflow_, ui_);
    return true;
}

bool OpenedDataSet::showGroup(GroupCode code) {
    if (!session_) return false;
    // What showing the input tabs does to the groups before they are edited:
    // the polygonal tab first, as the program leads the user.
    if (!polygonalShown_) {
        workflow_->tabShown(MainTab::Polygonal);
        polygonalShown_ = true;
    }
    const MainTab tab = isPolygonalGroup(code) ? MainTab::Polygonal : MainTab::Monthly;
    // A tab that is already current is not shown again, so what showing it does to its groups is
    // not repeated for each group.
    if (workflow_->currentTab() != tab) workflow_->tabShown(tab);
    session_->openGroup(code);
    // A grid alone is not enough, since it could belong to another group than the one asked for.
    return session_->grid() && session_->group() == code;
}

TableRows OpenedDataSet::table() const {
    if (!session_ || !session_->grid()) return {};
    return groupTable(*session_->grid(), data_);
}

OpenedDataSet::TableSaved OpenedDataSet::saveTable(const TableRows& table) {
    TableSaved saved;
    GroupGrid* grid = session_ ? session_->grid() : nullptr;
    if (!grid) {
        saved.mismatch = TableMismatch{-1, "no group is shown"};
        return saved;
    }
    if ((saved.mismatch = fillGroupGrid(table, *grid, data_))) return saved;
    EditorOutcome outcome = session_->saveGroup();
    // The grid is fetched from the session again, because the save has brought it back and the
    // earlier pointer need not be the one now shown. This happens once only: a second ShownAgain
    // is reported as Refused below.
    if (outcome.save == SaveResult::ShownAgain && session_->grid()) {
        if ((saved.mismatch = fillGroupGrid(table, *session_->grid(), data_))) return saved;
        outcome = session_->saveGroup();
    }
    saved.save = outcome.save == SaveResult::Saved ? SaveResult::Saved : SaveResult::Refused;
    return saved;
}

// Before a data set is opened there is no workflow to name the data folder, and folder_ is used.
WorkFiles OpenedDataSet::workFiles() {
    return WorkFiles(workflow_ ? workflow_->existingDataFolder() : folder_, data_, ui_);
}

bool OpenedDataSet::generalDataValid() {
    WorkFiles files = workFiles();
    return files.writeGeneralData();
}

InputFileResult OpenedDataSet::write(const fs::path& file, bool withRecord) {
    WorkFiles files = workFiles();
    const InputFileResult written = writeInputFile(file, files);
    if (!written.ok || !withRecord) return written;
    const fs::path current = data_.files.CurrentInputFile;
    // While the record is written, the current input file is the one just written. The old name is
    // put back afterwards, as the data set still belongs to the copy that was opened. With a
    // record wanted, the result returned is that of the record.
    data_.files.CurrentInputFile = file;
    const InputFileResult record = writeInputRecord(file, files);
    data_.files.CurrentInputFile = current;
    return record;
}

}  // namespace terravel::editing
