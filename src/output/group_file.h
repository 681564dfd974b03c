// Output group files (".prn"): the table on show saved for spreadsheets, and
// opened again, when it holds a per-month or per-polygon table, as the
// current output group for graphs.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/run_interface.h"
#include "output/output_tables.h"

namespace terravel {

enum class ShownTableKind { None, Characteristics, PerMonth, PerPolygon, FrequencyFile, FlowFile, Balance };

// The table the output tab shows.
struct ShownTable {
    ShownTableKind kind = ShownTableKind::None;
    std::vector<std::string> lines;
    // The frequency or flow file shown; it is read again when saved.
    std::filesystem::path sourceFile;
};

// The text of a group file: "Filename:_" and the path, then the lines of the
// table by its kind. False (with `error`) when a frequency or flow file
// cannot be read again.
bool groupFileText(const std::filesystem::path& file, const ShownTable& table, std::string& text, std::string& error);

// Saves the table: asks before replacing an existing file, writes the file
// whole or not at all, and reports where it went. False when nothing was written.
bool saveGroupFile(const std::filesystem::path& file, const ShownTable& table, RunInterface& ui);

struct OpenedGroupFile {
    bool opened = false;
    std::vector<std::string> lines;     // the whole file, for display
    std::optional<OutputGroup> group;   // set for per-month and per-polygon tables
};

// Opens a group file. A file that holds no per-month or per-polygon table is
// shown but gives the spreadsheet-only message; a row that cannot be read
// gives a message naming the line.
OpenedGroupFile openGroupFile(const std::filesystem::path& file, RunInterface& ui, char decimalSeparator = '.');

}  // namespace terravel
