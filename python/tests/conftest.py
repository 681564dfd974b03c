"""Shared helpers of the module's tests: the example data sets copied into a
fresh folder, variants of them, and terravel-cli beside the module."""

import os
import shutil
import subprocess
from pathlib import Path

import pytest

SOURCE = Path(os.environ.get("TERRAVEL_SOURCE_DIR", Path(__file__).resolve().parents[2]))
CLI = Path(os.environ.get("TERRAVEL_CLI", SOURCE / "build" / "src" / "cli" / "terravel-cli"))
EXAMPLES = ("guided_example", "grid_190")
OUTPUT_SUFFIXES = (".out", ".frq", ".gwt")


def cli(*args, cwd):
    return subprocess.run([str(CLI), *map(str, args)], cwd=cwd, capture_output=True, text=True)


def variant(folder, name, edits, months=3):
    """The guided example with a few months and some of its lines changed:
    ``edits`` maps a line number (from 1) to a function of the line."""
    lines = (SOURCE / "examples" / "guided_example.inp").read_text().splitlines()
    lines[2] = "%d 1 1  99" % months
    for number, edit in edits.items():
        lines[number - 1] = edit(lines[number - 1])
    folder.mkdir(parents=True, exist_ok=True)
    path = folder / (name + ".inp")
    path.write_text("\n".join(lines) + "\n")
    return path


DR_LINE = 19   # root zone thickness


@pytest.fixture
def example(tmp_path):
    """Copies an example into its own folder under the test's folder."""
    def copy(name, folder=None):
        target = tmp_path / (folder or name)
        target.mkdir(exist_ok=True)
        return Path(shutil.copy(SOURCE / "examples" / (name + ".inp"), target))
    return copy
