"""Runs from Python: the files of terravel-cli run, runs in threads, the
status of failed runs, the full input check."""

import os
from concurrent.futures import ThreadPoolExecutor

import pytest

import terravel
from conftest import DR_LINE, EXAMPLES, OUTPUT_SUFFIXES, cli, variant


def output_files(path):
    """The output and balance files of the input file ``path``, by name."""
    names = [path.with_suffix(suffix) for suffix in OUTPUT_SUFFIXES + (".bal",)]
    names.append(path.with_name(path.stem + "_balance.csv"))
    return {name.name: name.read_bytes() for name in names}


def remove_output(path):
    for name in output_files(path):
        (path.parent / name).unlink()


def test_runs_write_the_files_of_the_command_line(example, tmp_path):
    inputs = [example(name) for name in EXAMPLES]
    expected = {}
    for path in inputs:
        assert cli("run", path, cwd=tmp_path).returncode == 0
        expected[path] = output_files(path)
        remove_output(path)

    alone = terravel.run(inputs[0])
    assert (alone.status, alone.exit_code, alone.warnings) == ("completed", 0, [])
    assert alone.output_file == inputs[0].with_suffix(".out")
    assert output_files(inputs[0]) == expected[inputs[0]]
    remove_output(inputs[0])

    # Two runs at once, each in its own thread, give the files of the serial runs.
    with ThreadPoolExecutor(2) as pool:
        runs = list(pool.map(terravel.run, inputs))
    assert [r.status for r in runs] == ["completed", "completed"]
    for path in inputs:
        assert output_files(path) == expected[path], path.name
    assert not list(tmp_path.glob("*/Storage.dat")) and not list(tmp_path.glob("*/error.lst"))


def test_stepwise_run_writes_the_files_of_the_command_line(tmp_path):
    path = variant(tmp_path / "data", "steps", {})
    assert cli("run", path, "--stepwise", cwd=tmp_path).returncode == 0
    expected = output_files(path)
    remove_output(path)
    run = terravel.run(path, workdir=tmp_path, stepwise=True)
    assert run.status == "completed"
    assert run.messages[-1].startswith("The end of the time series is reached.")
    assert output_files(path) == expected


def test_a_run_without_files_writes_none_and_keeps_its_balance(tmp_path):
    path = variant(tmp_path, "base", {})
    summary = terravel.run(path, files=False)
    assert os.listdir(tmp_path) == [path.name]
    assert (summary.status, summary.output_file, summary.balance_file, summary.balance_csv) == (
        "completed", None, None, None)
    assert summary.network_balance == terravel.run(path).network_balance


@pytest.mark.skipif(not hasattr(os, "fork"), reason="no fork here")
def test_a_forked_process_leaves_the_private_folder_of_its_parent(tmp_path):
    # A process forked from one that has run (as a multiprocessing pool does
    # on Linux) runs in a folder of its own; dropping its copy of the
    # parent's folder takes nothing of it: the parent's next run works.
    path = variant(tmp_path, "base", {})
    assert terravel.run(path, files=False).status == "completed"
    parent_folder = terravel.runs._private_folder()
    child = os.fork()
    if child == 0:
        status = 1
        try:
            if terravel.run(path, files=False).status == "completed":
                status = 0
            # os._exit runs no exit handlers: the child's own folder goes here.
            del terravel.runs._private.folder
        finally:
            os._exit(status)
    _, waited = os.waitpid(child, 0)
    assert os.waitstatus_to_exitcode(waited) == 0
    assert os.path.isdir(parent_folder)
    assert terravel.run(path, files=False).status == "completed"


def test_run_in_a_folder_whose_name_is_not_utf8(tmp_path):
    # The name as os.fsdecode gives it, with the byte that is not UTF-8 kept as a surrogate.
    folder = tmp_path / os.fsdecode(b"caf\xe9")
    path = variant(folder, "case", {})
    run = terravel.run(path)
    assert run.status == "completed"
    assert (run.input_file, run.output_file, run.balance_csv) == (
        path, path.with_suffix(".out"), folder / "case_balance.csv")
    assert run.output_file.is_file() and run.balance_csv.is_file()
    assert run.network_balance["area_m2"] > 0 and "salt_closure_pct" in run.network_balance


@pytest.mark.parametrize("edits, status, exit_code, said", [
    ({DR_LINE: lambda l: l.replace("1.000", "0.050", 1)}, "input errors", 1,
     " The rootzone thickness Dr in node   1 should be greater than 0.1 m"),
    ({63: lambda l: l.replace("0.005", "0.500", 1)}, "stopped", 2,
     " The surface drainage in polygon 1 is excessive"),
])
def test_failed_runs_tell_their_status(tmp_path, edits, status, exit_code, said):
    path = variant(tmp_path / "data", "case", edits)
    run = terravel.run(path, workdir=tmp_path)
    assert (run.status, run.exit_code) == (status, exit_code)
    assert said in run.errors and said in run.messages
    assert (tmp_path / "error.lst").exists()
    assert terravel.check(path) == ([said] if status == "input errors" else [])


def test_files_that_cannot_be_read_raise_file_error(tmp_path):
    with pytest.raises(terravel.FileError, match="cannot be opened"):
        terravel.run(tmp_path / "missing.inp")
    with pytest.raises(terravel.FileError):
        terravel.check(tmp_path / "missing.inp")
    short = tmp_path / "short.inp"
    short.write_text("Title 1\nTitle 2\n24 1 1 99\n")
    with pytest.raises(terravel.FileError) as raised:
        terravel.check(short)
    assert isinstance(raised.value, OSError)
