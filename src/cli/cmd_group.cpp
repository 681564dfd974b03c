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
#include <new>
#include <optional>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "cli/command_line.h"
#include "cli/commands.h"
#include "cli/scratch_folder.h"
#include "editing/group_columns.h"
#include "editing/group_table.h"
#include "model/file_access.h"
#include "model/input_file.h"
#include "model/input_record.h"
#include "model/number_forms.h"
#include "model/run_interface.h"

namespace terravel::cli {

namespace {

namespace fs = std::filesystem;

// Exit codes: 0 shown or saved, 1 the read or the check refused the table
// (nothing written), 4 an unreadable file, an unknown group or a table that
// does not fit the group.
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

void printTable(const editing::TableRows& table, bool csv, std::ostream& out) {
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

// Reads a table file into rows of fields. A table that does not fit the
// group (its header, its number of rows or fields, a row of another polygon)
// is a failure with exit code 4.
std::optional<std::string> readTable(const fs::path& file, editing::TableRows& table) {
    std::string text;
    if (const FileRead read = readWholeFile(file, text); read != FileRead::Read)
        return file.string() + ": the file cannot be read" + fileReadReason(read);
    std::istringstream in(text);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (lines.empty() && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);  // a spreadsheet's byte order mark
        lines.push_back(line);
    }
    while (!lines.empty() && trimBlanks(lines.back()).empty()) lines.pop_back();
    if (lines.empty()) return file.string() + ": the table is empty";
    for (const std::string& line : lines) table.push_back(editing::splitTableFields(line));
    return std::nullopt;
}

std::string mismatchText(const fs::path& file, const editing::TableMismatch& mismatch) {
    if (mismatch.row < 0) return file.string() + ": " + mismatch.text;
    return file.string() + ", line " + std::to_string(mismatch.row + 1) + ": " + mismatch.text;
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
    NamingTheInput ui(err, (folder.path() / in.filename()).string(), in.string());
    editing::OpenedDataSet dataSet(folder.path(), ui);
    std::string problem;
    if (!dataSet.open(in, problem)) {
        err << "terravel-cli group: " << problem << '\n';
        return UsageOrFileError;
    }
    if (!dataSet.showGroup(code)) {
        err << "terravel-cli group: the group " << groupName(code) << " of " << in.string() << " cannot be shown\n";
        return UsageOrFileError;
    }
    if (setFile.empty()) {
        printTable(dataSet.table(), csv, out);
        return Success;
    }

    editing::TableRows table;
    if (const auto failure = readTable(setFile, table)) {
        err << "terravel-cli group: " << *failure << '\n';
        return UsageOrFileError;
    }
    const editing::OpenedDataSet::TableSaved saved = dataSet.saveTable(table);
    if (saved.mismatch) {
        err << "terravel-cli group: " << mismatchText(setFile, *saved.mismatch) << '\n';
        return UsageOrFileError;
    }
    if (saved.save != editing::SaveResult::Saved) {
        err << "terravel-cli group: the group " << groupName(code) << " was not saved; " << outFile.string()
            << " was not written\n";
        return InputErrors;
    }

    if (!dataSet.generalDataValid()) return InputErrors;
    const InputFileResult written = dataSet.write(outFile, true);
    if (!written.ok) {
        err << "terravel-cli group: " << written.message << '\n';
        return UsageOrFileError;
    }
    out << "The data were saved as " << outFile.string() << " and " << inputRecordPath(outFile).string()
        << " (a record of the input data)\n";
    return Success;
}

}  // namespace

int commandGroup(const Arguments& args, std::ostream& out, std::ostream& err) {
    CommandLine commandLine("group", groupDescription, groupUsage);
    std::string inputName, groupText, setFile, outputName;
    bool csv = false;
    CLI::App& app = commandLine.app();
    app.add_option("IN.inp", inputName, "The input file");
    app.add_option("GROUP", groupText, "The data group");
    CLI::Option* csvOption = app.add_flag("--csv", csv, "The group as comma-separated values");
    CLI::Option* setOption = app.add_option("--set", setFile, "A table of the group to apply as \"Save group\" does");
    CLI::Option* outOption = app.add_option("--out", outputName, "The input file written after --set");
    setOption->needs(outOption);
    outOption->needs(setOption);
    csvOption->excludes(setOption);
    if (const auto code = commandLine.parse(args, out, err)) return *code;
    if (const auto code = commandLine.require(inputName, "the input file IN.inp", err)) return *code;
    if (const auto code = commandLine.require(groupText, "the group GROUP", err)) return *code;
    const std::optional<GroupCode> code = editing::groupByName(groupText);
    if (!code) return commandLine.usageError(err, "unknown group \"" + groupText + "\"");
    if (!outputName.empty())
        if (const auto refused = commandLine.refuseWritingOverRead(
                {outputName, inputRecordPath(outputName)}, {inputName, setFile}, err))
            return *refused;
    try {
        return group(inputName, *code, csv, setFile, outputName, out, err);
    } catch (const std::bad_alloc&) {
        throw;
    } catch (const std::exception& failure) {
        err << "terravel-cli group: " << failure.what() << '\n';
        return UsageOrFileError;
    }
}

}  // namespace terravel::cli
