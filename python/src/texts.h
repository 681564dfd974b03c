// Texts from the core to Python. The core's texts are bytes as the files hold
// them (a title or a value found in an input file may be in any encoding):
// they become Python strings as UTF-8, any byte that is not replaced by
// U+FFFD, so a strange file never turns a message into a decoding error.
#pragma once

#include <string>
#include <vector>

#include <pybind11/pybind11.h>

namespace terravel::python {

inline pybind11::str pythonText(const std::string& text) {
    PyObject* decoded = PyUnicode_DecodeUTF8(text.data(), static_cast<Py_ssize_t>(text.size()), "replace");
    if (!decoded) throw pybind11::error_already_set();
    return pybind11::reinterpret_steal<pybind11::str>(decoded);
}

inline pybind11::list pythonTexts(const std::vector<std::string>& lines) {
    pybind11::list list;
    for (const std::string& line : lines) list.append(pythonText(line));
    return list;
}

}  // namespace terravel::python
