"""Output files read back: tables and series of any quantity."""

import io
import os
from pathlib import Path

import numpy

from . import _core
from ._lazy import pandas
from .errors import FileError


class Output:
    """A monthly output file (NAME.out) with the input file of the same name
    beside it. ``months`` are the month numbers of its blocks in file order,
    ``polygons`` the node numbers of the internal polygons."""

    def __init__(self, core):
        self._core = core

    @classmethod
    def read(cls, path):
        """Opens an output file; raises FileError when it or its input file
        cannot be read."""
        return cls(_core.OutputFile(os.fspath(path)))

    @property
    def path(self):
        return self._core.path

    @property
    def months(self):
        return self._core.months

    @property
    def polygons(self):
        return self._core.polygons

    @property
    def notes(self):
        """Problems met that did not stop the reading (missing months or
        polygons, damaged blocks), one line each."""
        return self._core.notes

    def table(self, category, month=None, polygon=None):
        """The table of ``category`` (CrA, Cxf, Cti, Zs, Gti, Gd, Dw, LrA, RrA,
        It, FfA, EaU, A for one month or one polygon; poly, frq or gwt whole)
        as a DataFrame with the columns and values of ``terravel-cli table
        --csv``; a value that does not apply is NaN. Raises Refused with the
        program's message for a month or polygon it refuses."""
        text = self._core.table_csv(
            category,
            None if month is None else str(month),
            None if polygon is None else str(polygon),
        )
        return pandas().read_csv(io.StringIO(text), keep_default_na=False, na_values=[""],
                                 float_precision="round_trip")

    def series(self, symbol):
        """Quantity ``symbol`` of the output blocks (CrA, Dw, Gd, Hw, ...) as a
        float array [month, polygon]: row i is month ``months[i]``, column j
        polygon ``polygons[j]``; NaN where the value does not apply."""
        return numpy.asarray(self._core.series(symbol))

    @property
    def balance_csv(self):
        """The balance CSV beside the output file: NAME_balance.csv."""
        path = Path(os.fspath(self.path))
        return path.with_name(path.stem + "_balance.csv")

    def balance(self):
        """The water and salt balance of the run (NAME_balance.csv) as a
        DataFrame: a row per month and internal polygon, then one for the
        network, whose ``polygon`` is "all"; water in m3, salt in tonnes.
        Raises FileError when the run wrote no balance."""
        csv = self.balance_csv
        pd = pandas()
        try:
            with open(csv, "rb") as stream:
                return pd.read_csv(stream, dtype={"polygon": str}, float_precision="round_trip")
        except OSError as error:
            raise FileError('the balance file "%s" cannot be read: %s' % (csv, error.strerror or error)) from error
        except (ValueError, pd.errors.ParserError) as error:
            raise FileError('the balance file "%s" cannot be read: %s' % (csv, error)) from error

    def __repr__(self):
        return "<terravel.Output %s>" % os.fspath(self.path)
