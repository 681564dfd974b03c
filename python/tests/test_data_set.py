"""Data sets read and written from Python as terravel-cli save does."""

import pickle

import pytest

import terravel
from conftest import cli, variant


def test_write_gives_the_files_of_save(example, tmp_path):
    source = example("guided_example")
    assert cli("save", source, tmp_path / "saved.inp", cwd=tmp_path).returncode == 0
    data_set = terravel.DataSet.read(source)
    assert (data_set.name, data_set.polygons, data_set.nr_of_months) == ("guided_example", list(range(1, 10)), 24)
    data_set.write(tmp_path / "written.inp")
    assert (tmp_path / "written.inp").read_bytes() == (tmp_path / "saved.inp").read_bytes()
    record = (tmp_path / "writtenInput.txt").read_text()
    assert record == (tmp_path / "savedInput.txt").read_text().replace("saved", "written")

    copy = pickle.loads(pickle.dumps(data_set))
    assert copy.text() == data_set.text() == (tmp_path / "saved.inp").read_bytes()
    assert copy.name == "guided_example" and copy.source is None


def test_unreadable_data_sets_raise(tmp_path):
    with pytest.raises(terravel.FileError, match="does not exist"):
        terravel.DataSet.read(tmp_path / "missing.inp")
    broken = tmp_path / "broken.inp"
    broken.write_text("Title 1\nTitle 2\n24 1 1 99\n   x\n")
    with pytest.raises(terravel.FileError, match="broken.inp"):
        terravel.DataSet.read(broken)
    accuracy = variant(tmp_path, "accuracy", {7: lambda line: "25000 1 5"})
    with pytest.raises(terravel.Refused) as refused:
        terravel.DataSet.read(accuracy)
    assert "There is an input error. Please check." in refused.value.messages
