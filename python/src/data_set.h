// A data set held in memory as the program holds an opened input file: the
// data module with its group work files in a private folder of its own, which
// goes with the object.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

#include "model/data_mod.h"
#include "model/run_interface.h"
#include "model/work_files.h"
#include "temporary_folder.h"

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

    const std::string& name() const { return name_; }
    const std::filesystem::path& source() const { return source_; }
    const GeneralData& general() const { return data_.general; }
    std::vector<int> internalNodes() const;

private:
    DataSet();
    void load(const std::filesystem::path& file);

    TemporaryFolder folder_;
    TDataMod data_;
    TextRunInterface ui_;
    WorkFiles workFiles_;
    std::string name_;
    std::filesystem::path source_;
};

void bindDataSet(pybind11::module_& module);

}  // namespace terravel::python
