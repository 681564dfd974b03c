// terravel-cli group IN.inp GROUP [--csv]
// terravel-cli group IN.inp GROUP --set VALUES.csv --out OUT.inp
//
// Prints one data group as its grid shows it, or applies a table in that
// layout as "Save group" does and writes OUT and its input record as "Save
// all" does. The data set is opened as the desktop program opens it, in a
// fresh temporary data folder of its own, and the group goes through the same
// editor session: the same grid, read-back rules, checks and messages.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "editing/editor_session.h"
#include "editing/group_columns.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/number_forms.h"
#include "model/run_interface.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;
using editing::ColumnRole;
using editing::GroupGrid;

constexpr const char* groupUsage =
    "usage: terravel-cli group IN.inp GROUP [--csv]\n"
    "       terravel-cli group IN.inp GROUP --set VALUES.csv --out OUT.inp\n"
    "  GROUP: Overall, Network, Internal, Conduct, Resist, Totpor, Effpor, Leaching, Agricult, Drainage,\n"
    "         Saltroot, Saltdeep, Extsal, Critdepth, Hydhead, Qinflow, Areas, Climate, Surfdrain,\n"
    "         Irrigation, Storeff, Welldis, Reuse, Exthead (any letter case)\n";

constexpr const char* groupDescription =
    "Prints a data group of IN as its grid in the group editor shows it: a header row of the column labels,\n"
    "one row per polygon (per side for Conduct, per polygon and season for the monthly groups, per external\n"
    "polygon for Extsal and Exthead), \"-\" where a value does not apply. The node column is called Node\n"
    "(Conduct: from node).\n"
    "With --set, reads a table in that layout and applies it exactly as \"Save group\" does: \"-\" or an empty\n"
    "cell keeps the stored value, the group's checks and messages follow; then OUT.inp and its input record\n"
    "are written as \"Save all\" does. Overall and Network change values only; the number of polygons is\n"
    "changed in the desktop program.";

// The files chosen in the open dialog: the copy of the input file.
class OpenOnly : public editing::FileDialogs {
public:
    explicit OpenOnly(fs::path file) : file_(std::move(file)) {}
    std::optional<fs::path> chooseInputToOpen(const fs::path&) override { return file_; }
    std::optional<fs::path> chooseInputToSave(const fs::path&) override { return std::nullopt; }

private:
    fs::path file_;
};

// Messages about the copy of the input file name the user's file.
class NamingTheInput : public TextRunInterface {
public:
    NamingTheInput(std::ostream& err, std::string copy, std::string original)
        : TextRunInterface(&err), copy_(std::move(copy)), original_(std::move(original)) {}
    void showMessage(const std::string& text) override {
        std::string named = text;
        for (size_t at = named.find(copy_); !copy_.empty() && at != std::string::npos; at = named.find(copy_, at + original_.size()))
            named.replace(at, copy_.size(), original_);
        TextRunInterface::showMessage(named);
    }

private:
    std::string copy_, original_;
};

// The text of a cell in the table: "-" for a value that does not apply, the
// node of its row on every row (the grid shows it on the first row of a
// polygon only).
std::string tableCell(const GroupGrid& grid, const TDataMod& data, int r, int c) {
    const std::string& text = grid.cell(r, c);
    const std::string_view trimmed = trimBlanks(text);
    if (grid.column(c).role == ColumnRole::Node && trimmed.empty())
        return std::to_string(valueAt(data.geometry.Node, grid.row(r).polygon, 0));
    if (trimmed == "-") return "-";
    return std::string(trimmed);
}

std::vector<std::vector<std::string>> tableOf(const GroupGrid& grid, const TDataMod& data) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> header;
    for (int c = 0; c < grid.columnCount(); ++c) header.emplace_back(editing::columnName(grid.column(c)));
    table.push_back(std::move(header));
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < grid.columnCount(); ++c) row.push_back(tableCell(grid, data, r, c));
        table.push_back(std::move(row));
    }
    return table;
}

void printTable(const std::vector<std::vector<std::string>>& table, bool csv, std::ostream& out) {
    std::vector<size_t> width;
    for (const auto& row : table)
        for (size_t c = 0; c < row.size(); ++c) {
            if (width.size() <= c) width.push_back(0);
            width[c] = std::max(width[c], row[c].size());
        }
    for (const auto& row : table) {
        std::string line;
        for (size_t c = 0; c < row.size(); ++c) {
            if (csv) {
                if (c > 0) line += ',';
                line += row[c];
            } else {
                if (c > 0) line += "  ";
                line += std::string(width[c] - row[c].size(), ' ') + row[c];
            }
        }
        out << line << '\n';
    }
}

// The fields of a line of a table written by a spreadsheet: separated by
// commas (or semicolons when the line has no comma), each may be quoted.
std::vector<std::string> splitFields(const std::string& line) {
    const char separator = line.find(',') == std::string::npos && line.find(';') != std::string::npos ? ';' : ',';
    std::vector<std::string> fields;
    std::string field;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (quoted) {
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
    fields.emplace_back(trimBlanks(field));
    return fields;
}

struct Failure {
    int code;
    std::string message;
};

// Reads the table and puts its values into the grid's cells. A table that
// does not fit the group (its header, its number of rows or fields, a row
// of another polygon) is a failure with exit code 4.
std::optional<Failure> applyTable(const fs::path& file, GroupGrid& grid, const TDataMod& data) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Failure{UsageOrFileError, file.string() + ": the file cannot be opened"};
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a spreadsheet's byte order mark
        lines.push_back(line);
    }
    while (!lines.empty() && trimBlanks(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) return Failure{UsageOrFileError, file.string() + ": the table is empty"};

    const std::vector<std::string> header = splitFields(lines[0]);
    std::string expected;
    for (int c = 0; c < grid.columnCount(); ++c) expected += (c ? "," : "") + std::string(editing::columnName(grid.column(c)));
    bool headerFits = static_cast<int>(header.size()) == grid.columnCount();
    for (int c = 0; headerFits && c < grid.columnCount(); ++c)
        headerFits = header[static_cast<size_t>(c)] == editing::columnName(grid.column(c));
    if (!headerFits)
        return Failure{UsageOrFileError, file.string() + ", line 1: the header does not fit the group " +
                                             std::string(groupName(grid.group())) + "; expected \"" + expected + "\""};
    const int rows = static_cast<int>(lines.size()) - 1;
    if (rows != grid.rowCount())
        return Failure{UsageOrFileError, file.string() + ": the table has " + std::to_string(rows) +
                                             " rows where the group has " + std::to_string(grid.rowCount())};

    for (int r = 0; r < grid.rowCount(); ++r) {
        const int lineNumber = r + 2;
        const std::vector<std::string> fields = splitFields(lines[static_cast<size_t>(r + 1)]);
        if (static_cast<int>(fields.size()) != grid.columnCount())
            return Failure{UsageOrFileError, file.string() + ", line " + std::to_string(lineNumber) + ": " +
                                                 std::to_string(fields.size()) + " fields where the group has " +
                                                 std::to_string(grid.columnCount()) + " columns"};
        for (int c = 0; c < grid.columnCount(); ++c) {
            const std::string& field = fields[static_cast<size_t>(c)];
            if (grid.editable(r, c)) {
                grid.setCell(r, c, field);
                continue;
            }
            // A label must name the polygon, side or season of the row, when given.
            const std::string shown = tableCell(grid, data, r, c);
            if (!field.empty() && field != shown)
                return Failure{UsageOrFileError, file.string() + ", line " + std::to_string(lineNumber) + ": \"" +
                                                     field + "\" under " +
                                                     std::string(editing::columnName(grid.column(c))) +
                                                     " where the group has \"" + shown + "\""};
        }
    }
    return std::nullopt;
}

int group(const fs::path& in, GroupCode code, bool csv, const std::string& setFile, const fs::path& outFile,
          std::ostream& out, std::ostream& err) {
    std::error_code error;
    if (!fs::is_regular_file(in, error)) {
        err << "terravel-cli group: " << in.string() << ": the file does not exist or is not a file\n";
        return UsageOrFileError;
    }
    ScratchFolder folder("terravel-group-");
    if (!folder.ok()) {
        err << "terravel-cli group: no temporary folder could be created for the work files\n";
        return UsageOrFileError;
    }
    // The data set is opened from a copy in the scratch folder, so that its
    // work files are made there and nowhere else.
    const fs::path copy = folder.path() / in.filename();
    fs::copy_file(in, copy, error);
    if (error) {
        err << "terravel-cli group: " << in.string() << ": the file cannot be read (" << error.message() << ")\n";
        return UsageOrFileError;
    }
    TDataMod data;
    NamingTheInput ui(err, copy.string(), in.string());
    OpenOnly dialogs(copy);
    editing::InputWorkflow workflow(folder.path(), data, ui, dialogs);
    workflow.openInput();
    if (!workflow.dataSetLoaded()) {
        err << "terravel-cli group: " << in.string() << ": the input file cannot be read\n";
        return UsageOrFileError;
    }
    // What showing the input tabs does to the groups before they are edited:
    // the polygonal tab first, as the program leads the user.
    workflow.tabShown(editing::MainTab::Polygonal);
    if (!isPolygonalGroup(code)) workflow.tabShown(editing::MainTab::Monthly);
    editing::EditorSession session(workflow, ui);
    session.openGroup(code);
    if (!session.grid() || session.group() != code) {
        err << "terravel-cli group: the group " << groupName(code) << " of " << in.string() << " cannot be shown\n";
        return UsageOrFileError;
    }
    if (setFile.empty()) {
        printTable(tableOf(*session.grid(), data), csv, out);
        return Success;
    }

    if (const auto failure = applyTable(setFile, *session.grid(), data)) {
        err << "terravel-cli group: " << failure->message << '\n';
        return failure->code;
    }
    editing::EditorOutcome saved = session.saveGroup();
    if (saved.save == editing::SaveResult::ShownAgain) {
        // The grid came back to be completed (the salinity of a new inflow,
        // the second press in the areas cascade): the table is entered again.
        if (const auto failure = applyTable(setFile, *session.grid(), data)) {
            err << "terravel-cli group: " << failure->message << '\n';
            return failure->code;
        }
        saved = session.saveGroup();
    }
    if (saved.save != editing::SaveResult::Saved) {
        err << "terravel-cli group: the group " << groupName(code) << " was not saved; " << outFile.string()
            << " was not written\n";
        return InputErrors;
    }

    WorkFiles files(workflow.existingDataFolder(), data, ui);
    if (!files.writeGeneralData()) return InputErrors;
    const InputFileResult written = writeInputFile(outFile, files);
    if (!written.ok) {
        err << "terravel-cli group: " << written.message << '\n';
        return UsageOrFileError;
    }
    data.files.CurrentInputFile = outFile;
    const InputFileResult record = writeInputRecord(outFile, files);
    if (!record.ok) {
        err << "terravel-cli group: " << record.message << '\n';
        return UsageOrFileError;
    }
    out << "The data were saved as " << outFile.string() << " and " << inputRecordPath(outFile).string()
        << " (a record of the input data)\n";
    return Success;
}

bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error) && !error;
}

}  // namespace

int commandGroup(const Arguments& args, std::ostream& out, std::ostream& err) {
    CLI::App app(groupDescription, "terravel-cli group");
    app.footer(std::string(groupUsage) +
               "Exit codes: 0 shown or saved, 1 the read or the check refused the table (nothing written),\n"
               "4 an unreadable file, an unknown group or a table that does not fit the group.\n");
    std::string inputName, groupText, setFile, outputName;
    bool csv = false;
    app.add_option("IN.inp", inputName, "The input file");
    app.add_option("GROUP", groupText, "The data group");
    CLI::Option* csvOption = app.add_flag("--csv", csv, "The group as comma-separated values");
    CLI::Option* setOption = app.add_option("--set", setFile, "A table of the group to apply as \"Save group\" does");
    CLI::Option* outOption = app.add_option("--out", outputName, "The input file written after --set");
    setOption->needs(outOption);
    outOption->needs(setOption);
    csvOption->excludes(setOption);
    auto usageError = [&](const std::string& problem) {
        err << "terravel-cli group: " << problem << '\n' << groupUsage;
        return UsageOrFileError;
    };
    try {
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        app.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        out << app.help();
        return Success;
    } catch (const CLI::ParseError& failure) {
        return usageError(failure.what());
    }
    if (inputName.empty()) return usageError("the input file IN.inp is missing");
    if (groupText.empty()) return usageError("the group GROUP is missing");
    const std::optional<GroupCode> code = editing::groupByName(groupText);
    if (!code) return usageError("unknown group \"" + groupText + "\"");
    if (!outputName.empty() &&
        (sameFile(outputName, inputName) || sameFile(inputRecordPath(outputName), inputName) ||
         sameFile(outputName, setFile))) {
        err << "terravel-cli group: " << outputName << " is a file this command reads; it is not written over\n";
        return UsageOrFileError;
    }
    try {
        return group(inputName, *code, csv, setFile, outputName, out, err);
    } catch (const std::exception& failure) {
        err << "terravel-cli group: " << failure.what() << '\n';
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
