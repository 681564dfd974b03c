/*
 * Carries the two C++ failures over to Python: a translator rethrows the pending exception,
 * chooses the Python class by its type, and raise() sets an instance holding the text and the
 * separate messages.
 */
#include "errors.h"

#include "texts.h"

namespace py = pybind11;

namespace terravel::python {

std::string joinedLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return text;
}

namespace {

void raise(const char* className, const Failure& failure) {
    const py::object type = py::module_::import("terravel.errors").attr(className);
    const py::object error = type(pythonText(failure.what()));
    error.attr("messages") = pythonTexts(failure.messages());
    PyErr_SetObject(type.ptr(), error.ptr());
}

}  // namespace

void registerErrors(py::module_&) {
    py::register_exception_translator([](std::exception_ptr pointer) {
        try {
            // An exception of another type leaves this function again, and pybind11 then offers it
            // to its other translators.
            if (pointer) std::rethrow_exception(pointer);
        } catch (const FileFailure& failure) {
            raise("FileError", failure);
        } catch (const Refusal& failure) {
            raise("Refused", failure);
        }
    });
}

}  // namespace terravel::python
