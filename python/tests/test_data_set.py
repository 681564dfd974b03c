"""Data sets read, written and changed group by group from Python as
terravel-cli save and terravel-cli group do."""

import io
import pickle

import pandas
import pytest

import terravel
from conftest import cli, variant

AGRICULT_SAVED_DRAINAGE = (
    "The agricultural practices group data were checked and saved.  As you have changed the drainage index, "
    "please check the subsurface drainage system data group.")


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


@pytest.mark.parametrize("name, groups", [
    ("guided_example", ["Overall", "Conduct", "Totpor", "Agricult", "Extsal", "Irrigation", "Climate"]),
    ("grid_190", ["Internal", "Exthead"]),
])
def test_groups_are_the_tables_of_the_command_line(example, tmp_path, name, groups):
    source = example(name)
    data_set = terravel.DataSet.read(source)
    for group in groups:
        printed = cli("group", source, group, "--csv", cwd=tmp_path)
        assert printed.returncode == 0, printed.stderr
        expected = pandas.read_csv(io.StringIO(printed.stdout), na_values=["-"])
        pandas.testing.assert_frame_equal(data_set.group(group), expected, obj=group)
    assert data_set.text() == source.read_bytes() or name == "grid_190"  # reading groups changes nothing


def test_set_group_saves_as_the_command_line(example, tmp_path):
    source = example("guided_example")
    data_set = terravel.DataSet.read(source)
    irrigation = data_set.group("irrigation")
    irrigation["IaA"] = irrigation["IaA"] * 1.25
    said = data_set.set_group("Irrigation", irrigation)
    assert said == ["The irrigation data group was provisionally checked and saved"]
    pandas.testing.assert_frame_equal(data_set.group("Irrigation"), irrigation)

    agricult = data_set.group("Agricult")
    agricult.loc[agricult["Node"] == 3, "Kd"] = 1
    assert data_set.set_group("Agricult", agricult) == [AGRICULT_SAVED_DRAINAGE]
    data_set.write(tmp_path / "changed.inp")

    irrigation.to_csv(tmp_path / "irrigation.csv", index=False, na_rep="-")
    assert cli("group", source, "Irrigation", "--set", "irrigation.csv", "--out", "step.inp",
               cwd=tmp_path).returncode == 0
    agricult.to_csv(tmp_path / "agricult.csv", index=False, na_rep="-")
    saved = cli("group", "step.inp", "Agricult", "--set", "agricult.csv", "--out", "expected.inp", cwd=tmp_path)
    assert saved.returncode == 0, saved.stderr
    assert (tmp_path / "changed.inp").read_bytes() == (tmp_path / "expected.inp").read_bytes()


def test_set_group_refuses_and_changes_nothing(example):
    data_set = terravel.DataSet.read(example("guided_example"))
    before = data_set.text()
    totpor = data_set.group("Totpor")
    totpor.loc[4, "Ptr"] = 0.95
    with pytest.raises(terravel.Refused) as refused:
        data_set.set_group("Totpor", totpor)
    assert refused.value.messages == ["The total porosity should be between 0.1 and 0.9"]
    assert str(refused.value) == "The total porosity should be between 0.1 and 0.9"
    assert data_set.text() == before

    good = data_set.group("Totpor")
    for wrong, match in [(good.iloc[:8], "8 rows where the group has 9"),
                         (good.rename(columns={"Ptr": "Pt"}), "the header does not fit the group Totpor"),
                         (good.assign(Node=list(range(2, 11))), 'row 0: "2" under Node where the group has "1"')]:
        with pytest.raises(ValueError, match=match):
            data_set.set_group("Totpor", wrong)
        assert data_set.text() == before
    with pytest.raises(ValueError, match="unknown data group"):
        data_set.group("Porosity")

    good["Ptx"] = 0.42
    data_set.set_group("Totpor", good)
    assert list(data_set.group("Totpor")["Ptx"]) == [0.42] * 9
