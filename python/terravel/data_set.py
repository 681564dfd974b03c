"""Data sets held in memory, as the program holds an opened input file."""

import os

from . import _core

_GROUP_EDITING = (
    "editing data groups from Python needs the group grids of the core "
    "(src/editing), which this build does not have yet"
)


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

    def copy(self):
        return DataSet(_core.DataSet.from_text(self._core.text(), self.name))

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
        """The data group ``code`` ("Totpor", "Irrigation", ...) as a
        pandas.DataFrame laid out as ``terravel-cli group --csv`` prints it."""
        raise NotImplementedError(_GROUP_EDITING)

    def set_group(self, code, frame):
        """Applies ``frame`` to the data group ``code`` as "Save group" does and
        returns the follow-up messages of its cascade; raises Refused with the
        group's message when its read or check refuses (nothing is changed)."""
        raise NotImplementedError(_GROUP_EDITING)

    def __getstate__(self):
        return {"text": self._core.text(), "name": self.name}

    def __setstate__(self, state):
        self._core = _core.DataSet.from_text(state["text"], state["name"])

    def __repr__(self):
        return "<terravel.DataSet %r: %d internal polygons, %d months>" % (
            self.name, len(self.polygons), self.nr_of_months)
