// The run interface of the module: nothing is printed, everything said is
// kept for the Python side, and questions are answered yes (so the stepwise
// calculation goes on to the last month). Messages about a private copy of a
// file can name the user's file instead.
#pragma once

#include <string>
#include <vector>

#include "model/run_interface.h"

namespace terravel::python {

class CollectingRunInterface : public TextRunInterface {
public:
    void showMessage(const std::string& text) override {
        std::string named = text;
        if (!copy_.empty())
            for (size_t at = named.find(copy_); at != std::string::npos; at = named.find(copy_, at + original_.size()))
                named.replace(at, copy_.size(), original_);
        TextRunInterface::showMessage(named);
        said.push_back(named);
    }
    void showErrors(const std::vector<std::string>& lines) override {
        TextRunInterface::showErrors(lines);
        said.insert(said.end(), lines.begin(), lines.end());
    }
    // Messages naming `copy` name `original` instead.
    void nameCopyAs(std::string copy, std::string original) {
        copy_ = std::move(copy);
        original_ = std::move(original);
    }
    std::vector<std::string> saidSince(std::size_t before) const {
        if (before >= said.size()) return {};
        return {said.begin() + static_cast<std::ptrdiff_t>(before), said.end()};
    }

    std::vector<std::string> said;  // messages and error lines, in the order they came

private:
    std::string copy_, original_;
};

}  // namespace terravel::python
