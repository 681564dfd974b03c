// terravel._core: the core library as the Python package terravel uses it.
#include <malloc.h>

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
    // A process started with MALLOC_TRIM_THRESHOLD_ set (dask's worker
    // processes are, with a small value) hands freed memory back to the
    // system at once and maps every large block afresh, so that each month
    // of a run asks for its memory again: a run then takes up to twice its
    // time. This keeps freed memory in the process as a process without the
    // setting does once it has grown.
    module.def("keep_freed_memory", [] {
        return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 64 << 20) == 1;
    });
}
