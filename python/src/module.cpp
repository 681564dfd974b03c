// terravel._core: the core library as the Python package terravel uses it.
#include <pybind11/pybind11.h>

#include "errors.h"

namespace terravel::python {
void bindDataSet(pybind11::module_& module);
void bindRun(pybind11::module_& module);
void bindOutput(pybind11::module_& module);
}  // namespace terravel::python

PYBIND11_MODULE(_core, module) {
    module.doc() = "The Terravel core library: data sets, checks, runs and output files";
    terravel::python::registerErrors(module);
    terravel::python::bindDataSet(module);
    terravel::python::bindRun(module);
    terravel::python::bindOutput(module);
}
