// The failures the module turns into Python exceptions: a file that cannot be
// read or written (terravel.FileError, where terravel-cli exits with 4) and a
// refusal of what the user gave, with the program's own messages
// (terravel.Refused). The classes themselves live in terravel/errors.py.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include <pybind11/pybind11.h>

namespace terravel::python {

class Failure : public std::runtime_error {
public:
    Failure(const std::string& text, std::vector<std::string> messages)
        : std::runtime_error(text), messages_(std::move(messages)) {}
    const std::vector<std::string>& messages() const { return messages_; }

private:
    std::vector<std::string> messages_;
};

class FileFailure : public Failure {
public:
    explicit FileFailure(const std::string& text, std::vector<std::string> messages = {})
        : Failure(text, std::move(messages)) {}
};

class Refusal : public Failure {
public:
    explicit Refusal(const std::string& text, std::vector<std::string> messages = {})
        : Failure(text, std::move(messages)) {}
};

// The messages joined into one text, one per line.
std::string joinedLines(const std::vector<std::string>& lines);

void registerErrors(pybind11::module_& module);

}  // namespace terravel::python
