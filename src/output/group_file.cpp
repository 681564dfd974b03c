/*
 * Saves a shown output table as a text file and reads such a file back as numbers for a graph. A
 * saved file starts with a file name line, so the table's own heading is the second line, and that
 * is where openGroupFile looks for the month or polygon. Reading then goes from the dash lines to
 * the column header, from there to the category and its number of quantities, and last to the
 * rows. Failures are shown through the run interface and end the operation.
 */
#include "output/group_file.h"

#include "model/atomic_file.h"
#include "model/number_forms.h"
#include "output/output_messages.h"

namespace terravel {

namespace {

using namespace output_messages;

// A dash line starts with a quote followed by a dash. Searching backwards from position 0 tests
// only the start of the line.
bool isDashLine(const std::string& line) { return line.rfind("\"-", 0) == 0; }

std::string lineNote(const std::filesystem::path& file, std::size_t index, std::string_view what) {
    return concat({"Line ", std::to_string(index + 1), " of the group file \"", file.string(), "\": ", what});
}

}  // namespace

// Sets error only when it returns false; text then already holds the first line and must not be
// used.
bool groupFileText(const std::filesystem::path& file, const ShownTable& table, std::string& text, std::string& error) {
    std::error_code ignored;
    const std::filesystem::path fullPath = std::filesystem::absolute(file, ignored);
    // absolute() gives an empty path when it fails; the name is then written as it was passed in.
    text = "Filename:_" + (fullPath.empty() ? file : fullPath).string() + "\n";
    if (table.kind == ShownTableKind::FrequencyFile || table.kind == ShownTableKind::FlowFile) {
        // The file is read again, so the group file holds it as it is now;
        // its first line, which is empty, is left out.
        std::vector<std::string> lines;
        if (!readAllLines(table.sourceFile, lines)) {
            error = fileCouldNotBeOpened(table.sourceFile.string());
            return false;
        }
        for (std::size_t i = 1; i < lines.size(); ++i) text += lines[i] + "\n";
        return true;
    }
    for (const std::string& line : table.lines) text += line + "\n";
    if (table.kind == ShownTableKind::PerPolygon) text += "\n";
    return true;
}

bool saveGroupFile(const std::filesystem::path& file, const ShownTable& table, RunInterface& ui) {
    if (file.empty()) {
        ui.showMessage(std::string(noGroupFileSaved));
        return false;
    }
    std::error_code ignored;
    // A refusal ends the saving without a message, before any text is built.
    if (std::filesystem::exists(file, ignored) && !ui.confirm(std::string(overwriteQuestion))) return false;
    std::string text, error;
    // The whole text is built before the target is written, so an unreadable source file leaves an
    // existing group file as it was.
    if (!groupFileText(file, table, text, error)) {
        ui.showMessage(error);
        return false;
    }
    if (!writeFileAtomically(file, text)) {
        ui.showMessage(concat({"The group file \"", file.string(), "\" could not be written."}));
        return false;
    }
    ui.showMessage(groupFileSaved(file.string()));
    return true;
}

OpenedGroupFile openGroupFile(const std::filesystem::path& file, RunInterface& ui, char decimalSeparator) {
    OpenedGroupFile opened;
    if (file.empty()) {
        ui.showMessage(std::string(noGroupFileSelected));
        return opened;
    }
    if (!readAllLines(file, opened.lines)) {
        ui.showMessage(fileCouldNotBeOpened(file.string()));
        return opened;
    }
    // Set as soon as the lines are read. The returns below, where no graph can be made, still hand
    // the text to the caller.
    opened.opened = true;
    const std::vector<std::string>& lines = opened.lines;

    // Four characters tell the tables apart: "MONTH9" gives "MONT", "POLYGON_Nr_11" gives "POLY".
    // A file of fewer than two lines gives an empty heading and ends with the message below.
    const std::string heading = lines.size() > 1 ? lines[1].substr(0, 4) : std::string();
    TableType type;
    if (heading == "MONT") type = TableType::PerMonth;
    else if (heading == "POLY") type = TableType::PerPolygon;
    else {
        ui.showMessage(std::string(spreadsheetOnly));
        return opened;
    }

    // The column header stands just before the first dash line; the rows lie
    // between that dash line and the closing one.
    std::size_t firstDash = 2;
    while (firstDash < lines.size() && !isDashLine(lines[firstDash])) ++firstDash;
    // Without a first dash line this starts beyond the end of the file, so the one test of
    // closingDash further down covers both missing lines.
    std::size_t closingDash = firstDash + 1;
    while (closingDash < lines.size() && !isDashLine(lines[closingDash])) ++closingDash;
    // firstDash is at least 2, so the line before it exists. The second word of that line is the
    // key that selects the category.
    const std::vector<std::string> header = firstDash < lines.size() ? splitOnBlanks(lines[firstDash - 1]) : std::vector<std::string>{};
    const std::string key = header.size() > 1 ? header[1] : std::string();
    const auto category = categoryByTableKey(key);
    const int quantities = category ? categoryInfo(*category).shownCount : 0;
    if (closingDash >= lines.size() || quantities == 0 || !category) {
        ui.showMessage(concat({"The group file \"", file.string(),
                               "\" holds no complete table that can be drawn. Graph cannot be shown."}));
        return opened;
    }

    OutputGroup group;
    group.category = *category;
    group.key = key;
    group.type = type;
    // The heading names the month ("MONTH9") or the polygon ("POLYGON_Nr_11").
    const std::size_t numberAt = type == TableType::PerMonth ? 5 : 11;
    // "MONTH" has 5 characters and "POLYGON_Nr_" has 11. A shorter line would make substr below
    // throw, since only four letters have been checked so far.
    if (lines[1].size() < numberAt) {
        ui.showMessage(lineNote(file, 1, concat({"the heading \"", lines[1], "\" names no ",
                                                 type == TableType::PerMonth ? "month" : "polygon",
                                                 ". Graph cannot be shown."})));
        return opened;
    }
    // Text that is not an integer leaves the month or polygon at 0.
    const std::string_view number = std::string_view(lines[1]).substr(numberAt);
    (type == TableType::PerMonth ? group.month : group.polygon) = static_cast<int>(parseInteger(number).value_or(0));
    group.quantityCount = quantities;
    // Values are stored by quantity first, then by row: values[q][r] belongs to rowNumbers[r].
    group.values.assign(static_cast<std::size_t>(quantities), {});
    for (std::size_t i = firstDash + 1; i < closingDash; ++i) {
        // Every cell stands apart from the one before it, so a row splits on blanks.
        const std::vector<std::string> cells = splitOnBlanks(lines[i]);
        const auto row = cells.empty() ? std::nullopt : parseInteger(cells[0]);
        // With 3 quantities a row needs 4 cells, the row number and 3 values. The test also keeps
        // the cell index in the loop below within range.
        if (!row || cells.size() != static_cast<std::size_t>(quantities) + 1) {
            ui.showMessage(lineNote(file, i,
                                    concat({"the row \"", lines[i], "\" should hold a row number and ",
                                            std::to_string(quantities), " values. Graph cannot be shown."})));
            return opened;
        }
        group.rowNumbers.push_back(static_cast<int>(*row));
        for (int q = 0; q < quantities; ++q) {
            const std::string& cell = cells[static_cast<std::size_t>(q) + 1];
            double value = 0;
            // A cell without a value is stored as 0 and not skipped, so each quantity keeps one
            // value per row number.
            if (cell != "-" && cell != "n.a.") {
                const auto parsed = ParseOutputValue(cell, decimalSeparator);
                if (!parsed) {
                    ui.showMessage(lineNote(file, i, concat({"'", cell, "' is not a valid floating point value"})));
                    return opened;
                }
                value = *parsed;
            }
            group.values[static_cast<std::size_t>(q)].push_back(value);
        }
    }
    group.entryCount = static_cast<int>(group.rowNumbers.size());
    group.present.assign(group.rowNumbers.size(), 1);
    setColumnFlags(group);
    // Comes after setColumnFlags so that for this key all flags end up true, whatever was set
    // there.
    if (key == "Gti") group.columnFlags.fill(true);
    // The group is handed over only here, after every row has been read; an earlier return leaves
    // out the rows gathered so far.
    opened.group = std::move(group);
    return opened;
}

}  // namespace terravel
