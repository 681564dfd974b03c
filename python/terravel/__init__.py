"""Terravel from Python: read and write data sets, check and run them, read
their output back as tables and arrays, and run scenario studies on a
dask.distributed cluster (terravel.study)."""

from .errors import Error, FileError, Refused
from .data_set import DataSet
from .runs import Run, check, run
from .output import Output
from . import study

__all__ = ["Error", "FileError", "Refused", "DataSet", "Run", "check", "run", "Output", "study"]
