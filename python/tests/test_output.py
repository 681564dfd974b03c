"""Output files read back: tables as terravel-cli table --csv gives them,
series of the output blocks, refusals."""

import io
from pathlib import Path

import numpy
import pandas
import pytest

import terravel
from conftest import cli


@pytest.fixture(scope="module")
def run(tmp_path_factory):
    from conftest import SOURCE
    import shutil
    folder = tmp_path_factory.mktemp("output")
    path = shutil.copy(SOURCE / "examples" / "guided_example.inp", folder)
    finished = terravel.run(path)
    assert finished.completed
    return finished


@pytest.mark.parametrize("category, month, polygon", [
    ("CrA", 24, None), ("Cxf", 0, None), ("Gti", 12, None), ("Dw", 24, None), ("It", 1, None), ("A", 5, None),
    ("CrA", None, 9), ("Gd", None, 1), ("Dw", None, 6),
    ("poly", None, None), ("frq", None, None), ("gwt", None, None),
])
def test_tables_are_those_of_the_command_line(run, category, month, polygon):
    args = ["table", run.output_file, "--category", category, "--csv"]
    if month is not None:
        args += ["--month", month]
    if polygon is not None:
        args += ["--polygon", polygon]
    printed = cli(*args, cwd=run.output_file.parent)
    assert printed.returncode == 0, printed.stderr
    expected = pandas.read_csv(io.StringIO(printed.stdout))
    table = terravel.Output.read(run.output_file).table(category, month=month, polygon=polygon)
    pandas.testing.assert_frame_equal(table, expected)


def test_series_agree_with_the_tables(run):
    output = terravel.Output.read(run.output_file)
    assert output.months == list(range(25))
    assert output.polygons == list(range(1, 10))
    for symbol, category in [("CrA", "CrA"), ("CrU", "CrA"), ("Cqf", "Cxf"), ("Gd", "Gd"), ("Gw", "Gd"),
                             ("Gnt", "Gti"), ("IaA", "It")]:
        values = output.series(symbol)
        assert values.shape == (25, 9) and values.dtype == numpy.float64
        for month in (1, 24):
            column = output.table(category, month=month)[symbol].to_numpy()
            numpy.testing.assert_array_equal(values[month], column, err_msg="%s month %d" % (symbol, month))
        by_polygon = output.table(category, polygon=9)[symbol].to_numpy()
        numpy.testing.assert_array_equal(values[:, 8], by_polygon, err_msg=symbol)
    # The depth table shows the depth below the surface as a negative value.
    numpy.testing.assert_array_equal(output.series("Dw")[24], -output.table("Dw", month=24)["Dw"].to_numpy())
    assert numpy.isnan(output.series("CrA")[24][5])  # node 6 has no A crops


def test_refusals_and_file_errors(run, tmp_path):
    output = terravel.Output.read(run.output_file)
    cases = [({"month": 25}, "The given year is out of range"),
             ({"month": "2a"}, "The given year is not a true integer"),
             ({"polygon": 10}, "This is not an existing polygon number.")]
    for where, message in cases:
        with pytest.raises(terravel.Refused) as refused:
            output.table("CrA", **where)
        assert refused.value.messages == [message]
    for wrong in [dict(category="XYZ", month=1), dict(category="CrA"), dict(category="poly", month=1)]:
        with pytest.raises(ValueError):
            output.table(**wrong)
    with pytest.raises(ValueError, match="not a quantity"):
        output.series("XYZ")
    with pytest.raises(terravel.FileError, match="File does not exist"):
        terravel.Output.read(tmp_path / "missing.out")
    lonely = tmp_path / "lonely.out"
    lonely.write_bytes(run.output_file.read_bytes())
    with pytest.raises(terravel.FileError, match="could not be found"):
        terravel.Output.read(lonely)


def test_balance_is_the_csv_of_the_run(run, tmp_path):
    balance = terravel.Output.read(run.output_file).balance()
    assert list(balance.columns[:4]) == ["month", "polygon", "area_m2", "water_rain_m3"]
    assert len(balance) == 24 * 10 and list(balance["polygon"][:10]) == [str(n) for n in range(1, 10)] + ["all"]
    network = balance[balance["polygon"] == "all"]
    # The run totals of the network are the sums of its months (the CSV rounds water to 0.1 m3).
    for column in ("water_irrigation_m3", "water_drainage_m3", "water_closure_m3", "salt_in_t"):
        assert run.network_balance[column] == pytest.approx(network[column].sum(), abs=0.06 * 24), column
    assert run.network_balance["area_m2"] == network["area_m2"].iloc[0]
    assert run.balance_csv == run.output_file.with_name("guided_example_balance.csv")

    import shutil
    quiet = Path(shutil.copy(run.input_file, tmp_path))
    without = terravel.run(quiet, balance=False)
    assert without.completed and without.balance_file is None and without.network_balance is None
    assert not quiet.with_suffix(".bal").exists()
    with pytest.raises(terravel.FileError, match="_balance.csv"):
        terravel.Output.read(without.output_file).balance()
