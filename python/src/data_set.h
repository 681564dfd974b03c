// A data set held in memory as the program holds an opened input file: the
// data module, its group work files in a private folder of its own that goes
// with the object, and the group editor session over them.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "collecting_ui.h"
#include "editing/group_table.h"
#include "model/scratch_folder.h"

namespace terravel::python {

class DataSet {
public:
    // Reads an input file as opening it does. FileFailure when it cannot be
    // read; Refusal when its general data (lines 1 to 7) are refused.
    static std::unique_ptr<DataSet> read(const std::filesystem::path& file);
    // The same from the text of an input file; `name` names the data set.
    static std::unique_ptr<DataSet> fromText(const std::string& text, const std::string& name);

    // Writes the input file and its input record beside it, as saving all
    // input does. FileFailure when a file cannot be written.
    void write(const std::filesystem::path& file);
    // The input file as it would be written.
    std::string text();

    // The group as its table: the header row, then a row per row of its grid.
    editing::TableRows group(const std::string& groupName);
    // Applies the table as "Save group" does and returns what the save said
    // (the follow-up messages of a cascade). Refusal with the group's
    // messages when the read or the check refuses; std::invalid_argument when
    // the table does not fit the group. Nothing is changed when it fails.
    std::vector<std::string> setGroup(const std::string& groupName, const editing::TableRows& table);

    const std::string& name() const { return name_; }
    const std::filesystem::path& source() const { return source_; }
    const GeneralData& general() const { return state_->opened.data().general; }
    std::vector<int> internalNodes() const;

private:
    // What one opening of the input file holds.
    struct State {
        State();
        ScratchFolder folder;
        CollectingRunInterface ui;
        editing::OpenedDataSet opened;
    };
    DataSet() = default;
    // Opens `file`; messages about its copy name `shownAs`.
    static std::unique_ptr<State> open(const std::filesystem::path& file, const std::string& shownAs);
    static std::unique_ptr<State> openText(const std::string& text, const std::string& name);
    GroupCode groupCode(const std::string& groupName) const;

    std::unique_ptr<State> state_;
    std::string name_;
    std::filesystem::path source_;
};

void bindDataSet(pybind11::module_& module);

}  // namespace terravel::python
