// A data group as a plain table, the way terravel-cli group prints it and
// the Python module hands it out: a header row of the column names, then one
// row per row of the group's grid, "-" where a value does not apply and the
// node of its row on every row. A table in that layout can be put back into
// the grid and saved as "Save group" does.
//
// OpenedDataSet is a data set opened as the desktop program opens it, from a
// copy in a data folder of its own, with the group editor session over it:
// what the command line and the Python module edit groups through, so that
// both meet the same grids, read-back rules, checks and messages.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "editing/editor_session.h"
#include "editing/group_grid.h"
#include "editing/input_workflow.h"
#include "model/data_mod.h"
#include "model/input_file.h"
#include "model/run_interface.h"
#include "model/work_files.h"

namespace terravel::editing {

using TableRows = std::vector<std::vector<std::string>>;

// The text of a cell as the table shows it.
std::string groupTableCell(const GroupGrid& grid, const TDataMod& data, int r, int c);
// The header row and the rows of the grid.
TableRows groupTable(const GroupGrid& grid, const TDataMod& data);

// The fields of a line of a table written by a spreadsheet: separated by
// commas (or semicolons when the line has no comma), each may be quoted;
// blanks around a field are dropped.
std::vector<std::string> splitTableFields(const std::string& line);

// Why a table does not fit the group. `row` is the place of the offending
// row in the table (0: the header), or -1 when the table as a whole does not
// fit (its number of rows).
struct TableMismatch {
    int row = -1;
    std::string text;  // "the header does not fit the group Totpor; expected \"...\""
};

// Puts the values of `table` (header first) into the editable cells of the
// grid. Label cells (node, side, season) may be blank, but when given must
// be those of the row. Nothing is put into the grid when the table does not fit.
std::optional<TableMismatch> fillGroupGrid(const TableRows& table, GroupGrid& grid, const TDataMod& data);

class OpenedDataSet {
public:
    // `folder`: an existing folder of this data set alone; the copy of the
    // input file and the work files are made there.
    OpenedDataSet(std::filesystem::path folder, RunInterface& ui);
    ~OpenedDataSet();
    OpenedDataSet(const OpenedDataSet&) = delete;
    OpenedDataSet& operator=(const OpenedDataSet&) = delete;

    // Copies `file` into the folder and opens the copy as "Open input" does.
    // False when it cannot be copied or read; `problem` then says why.
    bool open(const std::filesystem::path& file, std::string& problem);
    // The copy that was opened; messages name it.
    const std::filesystem::path& copy() const { return copy_; }

    // "GO" on the group, with the input tabs shown first as the program
    // leads the user. False when no grid of that group opens.
    bool showGroup(GroupCode code);
    // The grid shown, or none.
    const GroupGrid* grid() const { return session_->grid(); }
    TableRows table() const;

    struct TableSaved {
        SaveResult save = SaveResult::None;  // Saved, or Refused: the read or the check refused it
        std::optional<TableMismatch> mismatch;  // the table does not fit the grid: nothing was saved
    };
    // Puts the table into the grid of the group shown and saves it as "Save
    // group" does. When the grid comes back to be completed (the salinity of
    // a new inflow, the second press in the areas cascade) the table is
    // entered again and saved once more.
    TableSaved saveTable(const TableRows& table);

    // The general data checked and written to their work file: false when
    // they are refused (the message has been said).
    bool generalDataValid();
    // Writes the input file, and its input record beside it, as "Save all" does.
    InputFileResult write(const std::filesystem::path& file, bool withRecord);

    TDataMod& data() { return data_; }
    const TDataMod& data() const { return data_; }
    WorkFiles workFiles();

private:
    class OpenOnly;

    std::filesystem::path folder_;
    std::filesystem::path copy_;
    RunInterface& ui_;
    TDataMod data_;
    std::unique_ptr<OpenOnly> dialogs_;
    std::unique_ptr<InputWorkflow> workflow_;
    std::unique_ptr<EditorSession> session_;
    bool polygonalShown_ = false;
};

}  // namespace terravel::editing
