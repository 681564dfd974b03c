"""Terravel from Python: read and write data sets, check and run them, read
their output back as tables and arrays, and run scenario studies on a
dask.distributed cluster (terravel.study)."""

import importlib.util
import os
import sys

try:
    from . import _core  # noqa: F401
    import numpy  # noqa: F401
    # pandas is imported where a table is made: it takes longer to import than
    # the rest together, and a script that only checks and runs data sets
    # does without it. Whether it is there is told now.
    if importlib.util.find_spec("pandas") is None:
        raise ImportError("No module named 'pandas'", name="pandas")
except ImportError as missing:
    # Another Python than the one the module was built for (say a private one
    # that comes first on the path) lacks the extension or the system's numpy
    # and pandas: name the right one.
    from ._build import PYTHON
    if os.path.realpath(sys.executable) != os.path.realpath(PYTHON):
        raise ImportError("terravel is built for %s, not for %s (%s); run it with %s" % (
            PYTHON, sys.executable, missing, PYTHON)) from missing
    raise

from .errors import Error, FileError, Refused
from .data_set import DataSet
from .runs import Run, check, run
from .output import Output
from . import study

__all__ = ["Error", "FileError", "Refused", "DataSet", "Run", "check", "run", "Output", "study"]
