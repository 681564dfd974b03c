"""Data sets held in memory, as the program holds an opened input file."""

import io
import math
import numbers
import os

from . import _core
from ._lazy import pandas

class DataSet:
    """An input data set. ``DataSet.read(path)`` opens an input file (its
    groups then live in work files of a private folder that goes with the
    object); ``write(path)`` saves it with its input record. A DataSet can be
    pickled, so it can be sent to the workers of a cluster."""

    def __init__(self, core):
        self._core = core

    @classmethod
    def read(cls, path):
        """Reads an input file. Raises FileError when it cannot be read and
        Refused when its general data (lines 1 to 7) are not valid."""
        return cls(_core.DataSet.read(os.fspath(path)))

    def write(self, path):
        """Writes the input file and its input record (NAMEInput.txt) beside it."""
        self._core.write(os.fspath(path))

    def text(self):
        """The input file as it would be written, as bytes."""
        return self._core.text()

    def copy(self, name=None):
        """An independent copy, named ``name`` (by default as this one)."""
        return DataSet(_core.DataSet.from_text(self._core.text(), name or self.name))

    @property
    def name(self):
        """The name of the input file read, without its extension."""
        return self._core.name

    @property
    def source(self):
        """The input file read; None for a copy or a data set sent to a worker."""
        return self._core.source

    @property
    def title1(self):
        return self._core.title1

    @property
    def title2(self):
        return self._core.title2

    @property
    def nr_of_months(self):
        return self._core.nr_of_months

    @property
    def polygons(self):
        """Node numbers of the internal polygons, in input-file order."""
        return self._core.polygons

    def group(self, code):
        """The data group ``code`` ("Totpor", "Irrigation", any letter case)
        as a pandas.DataFrame laid out as ``terravel-cli group --csv`` prints
        it: the columns of its grid, one row per polygon (per side for
        Conduct, per polygon and season for the monthly groups, per external
        polygon for Extsal and Exthead), the node on every row. A value that
        does not apply ("-" in the grid) is NaN."""
        rows = self._core.group(code)
        text = "\n".join(",".join(_csv_field(cell) for cell in row) for row in rows) + "\n"
        return pandas().read_csv(io.StringIO(text), keep_default_na=False, na_values=["-", ""],
                                 float_precision="round_trip")

    def set_group(self, code, frame):
        """Applies ``frame`` (laid out as ``group(code)`` gives it) to the data
        group ``code`` exactly as "Save group" does, and returns what the save
        said: its message and the follow-up messages of a cascade ("As you
        have changed the drainage index, please check ..."). A NaN, None, "-" or empty cell keeps the stored value.

        Raises Refused with the group's message when the read or the check
        refuses the values, and ValueError when the frame does not fit the
        group (its columns, its number of rows, a row of another polygon);
        then nothing is changed."""
        header = [str(column) for column in frame.columns]
        rows = [header] + [[_cell_text(value) for value in row]
                           for row in frame.itertuples(index=False, name=None)]
        return self._core.set_group(code, rows)

    def __getstate__(self):
        return {"text": self._core.text(), "name": self.name}

    def __setstate__(self, state):
        self._core = _core.DataSet.from_text(state["text"], state["name"])

    def __repr__(self):
        return "<terravel.DataSet %r: %d internal polygons, %d months>" % (
            self.name, len(self.polygons), self.nr_of_months)


def _cell_text(value):
    """A cell of a frame as the grid takes it: numbers in their shortest form
    that reads back the same, "-" for a value left out."""
    if value is None:
        return "-"
    if isinstance(value, str):
        return value.strip()
    if isinstance(value, bool):
        raise ValueError("a group takes numbers, not %r" % value)
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        value = float(value)
        if math.isnan(value):
            return "-"
        if math.isinf(value):
            raise ValueError("a group takes finite numbers, not %r" % value)
        if value.is_integer() and abs(value) < 1e15:
            return str(int(value))
        return repr(value)
    raise ValueError("a group takes numbers, not %r" % (value,))


def _csv_field(cell):
    if any(ch in cell for ch in ',"\n'):
        return '"%s"' % cell.replace('"', '""')
    return cell
