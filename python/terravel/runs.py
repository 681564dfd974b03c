"""The full input check and runs."""

import dataclasses
import os
import shutil
import tempfile
import threading
import weakref
from pathlib import Path
from typing import Dict, List, Optional

from . import _core


@dataclasses.dataclass
class Run:
    """A finished run. ``status`` is "completed", "input errors", "stopped"
    (a runtime error stopped it) or "accuracy failure"; ``messages`` holds
    what the run said, error lines included, in order; ``errors`` the lines
    of the error list or of "accuracy.err"; ``warnings`` the runtime
    comments. The output files lie beside the input file, and so do the
    water and salt balance files when the run wrote them (else their paths
    are None; a run without files has None for every path of its files);
    ``network_balance`` holds the run totals of the network under the names
    of the balance CSV's columns ("water_irrigation_m3", "salt_closure_pct",
    ...), None when the run computed no month or kept no balance."""

    status: str
    exit_code: int  # as terravel-cli run exits: 0, 1, 2 or 3
    messages: List[str]
    errors: List[str]
    warnings: List[str]
    input_file: Path
    output_file: Optional[Path]  # NAME.out
    frq_file: Optional[Path]  # NAME.frq, the frequencies of soil salinity
    gwt_file: Optional[Path]  # NAME.gwt, the ground-water flows between nodes
    balance_file: Optional[Path]  # NAME.bal, the balance tables
    balance_csv: Optional[Path]  # NAME_balance.csv, a row per month and polygon, and the network ("all")
    network_balance: Optional[Dict[str, float]]
    workdir: Optional[Path]  # error.lst and accuracy.err; None for the private folder
    seconds: float  # the run itself, from the input check to its closing messages

    @property
    def completed(self):
        return self.status == "completed"

    @property
    def name(self):
        return self.input_file.stem


_private = threading.local()


def _remove_own_folder(name, owner):
    # A process forked from the owner holds a copy of the folder's object;
    # dropping it must not take the owner's folder.
    if os.getpid() == owner:
        shutil.rmtree(name, ignore_errors=True)


class _Folder:
    """A private working folder, removed when this object goes (with its
    thread, or at exit), and only by the process that made it."""

    def __init__(self):
        self.name = tempfile.mkdtemp(prefix="terravel-run-")
        self.pid = os.getpid()
        weakref.finalize(self, _remove_own_folder, self.name, self.pid)


def _private_folder():
    """The private working folder of this thread: one run at a time uses it,
    so runs never meet, and a run costs no new folder. A process forked
    from this one makes its own. The folder goes with its thread, or at exit
    (not at os._exit, which runs no exit handlers)."""
    folder = getattr(_private, "folder", None)
    if folder is None or folder.pid != os.getpid():
        folder = _private.folder = _Folder()
    return folder.name


def _path(text):
    return None if text is None else Path(text)


def run(path, workdir=None, stepwise=False, balance=True, files=True):
    """Runs the input file ``path``: all months at once, or month by month as
    the stepwise calculation does (continuing every month). The output files
    are written beside the input file; "error.lst", "accuracy.err" and
    "Storage.dat" in ``workdir``, by default a private folder of the calling
    thread, so runs never meet. Raises FileError when a file cannot be read or written.
    The engine runs without the interpreter lock: runs in threads use every
    core.

    With ``balance`` the water and salt balance files (NAME.bal,
    NAME_balance.csv) are written beside the output files; without it no
    balance is kept, and a fresh run removes those of an earlier run.

    Without ``files`` the run writes no output or balance files and leaves
    those beside the input file as they were: the Run keeps what the run
    said and its network balance, and the paths of its files are None."""
    folder = _private_folder() if workdir is None else os.fspath(workdir)
    result = _core.run(os.fspath(path), folder, bool(stepwise), bool(balance), bool(files))
    kept = None if workdir is None else Path(workdir)
    return Run(
        status=result["status"],
        exit_code=result["exit_code"],
        messages=result["messages"],
        errors=result["errors"],
        warnings=result["warnings"],
        input_file=Path(result["input_file"]),
        output_file=_path(result["output_file"]),
        frq_file=_path(result["frq_file"]),
        gwt_file=_path(result["gwt_file"]),
        balance_file=_path(result["balance_file"]),
        balance_csv=_path(result["balance_csv"]),
        network_balance=None if result["network_balance"] is None else dict(
            zip(_core.network_balance_columns, result["network_balance"])),
        workdir=kept,
        seconds=result["seconds"],
    )


def check(path):
    """The full input check of the input file ``path``: the error lines, an
    empty list when the data set passes. Raises FileError when the file
    cannot be read to its end."""
    return _core.check(os.fspath(path))
