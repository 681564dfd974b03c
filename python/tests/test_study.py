"""Scenario studies on a local dask.distributed cluster of worker processes."""

import tempfile

import numpy
import pytest
from dask.distributed import Client, LocalCluster

import terravel
from terravel import study
from conftest import DR_LINE, variant


def root_zone_salinity(run):
    return terravel.Output.read(run.output_file).series("CrA")[-1]


def test_run_many_gives_the_results_of_serial_runs(tmp_path):
    factors = [0.5, 0.8, 1.2, 1.5]
    base = terravel.DataSet.read(variant(tmp_path, "irrigation", {}))
    variants = study.vary(base, "Irrigation", "IaA", factors)
    given = base.group("Irrigation")["IaA"]
    for factor, varied in zip(factors, variants):
        assert varied.name == "irrigation_x%g" % factor
        numpy.testing.assert_allclose(varied.group("Irrigation")["IaA"], given * factor, atol=5e-4)
    faulty = variant(tmp_path / "faulty", "faulty", {DR_LINE: lambda l: l.replace("1.000", "0.050", 1)})
    datasets = variants[:2] + [faulty] + variants[2:]

    results = study.run_many(datasets, workers=2, collect=lambda run: root_zone_salinity(run))

    serial = []
    for varied in variants:
        varied.write(tmp_path / (varied.name + ".inp"))
        serial.append(root_zone_salinity(terravel.run(tmp_path / (varied.name + ".inp"))))
    numpy.testing.assert_array_equal(numpy.array(results[:2] + results[3:]), numpy.array(serial))
    assert len({tuple(r[:5]) for r in serial}) == 4  # the variants differ
    assert results[2]["name"] == "faulty" and results[2]["status"] == "input errors"
    assert " The rootzone thickness Dr in node   1 should be greater than 0.1 m" in results[2]["messages"]


def test_run_many_on_the_callers_client(tmp_path):
    base = terravel.DataSet.read(variant(tmp_path, "base", {}))
    with LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
            Client(cluster) as client:
        results = study.run_many([base, tmp_path / "missing.inp"], client=client)
    assert results[0]["name"] == "base" and results[0]["status"] == "completed"
    # The default summary comes from a run without output files: the balance of a run with them.
    base.write(tmp_path / "base.inp")
    serial = terravel.run(tmp_path / "base.inp")
    assert results[0]["balance"] == serial.network_balance and results[0]["warnings"] == serial.warnings
    assert results[0]["balance"]["water_irrigation_m3"] > 0 and "salt_closure_pct" in results[0]["balance"]
    assert results[1]["status"] == "file error" and "missing.inp" in results[1]["messages"][0]
    assert results[1]["balance"] is None


def test_the_runs_of_a_batch_share_a_folder_that_goes_with_the_batch(tmp_path, monkeypatch):
    scratch = tmp_path / "scratch"
    scratch.mkdir()
    monkeypatch.setattr(tempfile, "tempdir", str(scratch))
    base = variant(tmp_path / "data", "base", {})
    faulty = variant(tmp_path / "data", "faulty", {DR_LINE: lambda l: l.replace("1.000", "0.050", 1)})
    text = base.read_bytes()
    # A failed run first, then runs of the same name, one of a name that would
    # leave the folder, and one whose input file cannot be written.
    tasks = [("same", faulty.read_bytes(), None), ("same", text, None), ("same", text, None), ("../up", text, None),
             ("x" * 300, text, None)]

    results = study._run_batch(tasks, study.summary)
    serial = terravel.run(base)
    assert [(r["name"], r["status"]) for r in results] == [
        ("same", "input errors"), ("same", "completed"), ("same", "completed"), ("up", "completed"),
        ("x" * 300, "file error")]
    assert all(r["balance"] == serial.network_balance for r in results[1:4])
    assert "cannot be written" in results[4]["messages"][0]
    # Another collect finds the files of its run, alone in a folder of its own.
    found = study._run_batch(tasks[1:3], lambda run: sorted(p.name for p in run.output_file.parent.glob("*.out")))
    assert found == [["same.out"], ["same.out"]]
    with pytest.raises(ZeroDivisionError):
        study._run_batch(tasks[1:2], lambda run: 1 / 0)
    assert list(scratch.iterdir()) == []


class InlineClient:
    """A client of two one-thread workers that runs its tasks at once, here."""

    def scheduler_info(self):
        return {"workers": {"a": {"nthreads": 1}, "b": {"nthreads": 1}}}

    def map(self, function, batches, collect, pure):
        self.batches = [[task[0] for task in batch] for batch in batches]
        return [function(batch, collect) for batch in batches]

    def gather(self, futures):
        return futures


def test_run_many_deals_the_data_sets_to_batches_and_keeps_their_order(tmp_path):
    names = ["d%d" % i for i in range(9)]
    client = InlineClient()
    results = study.run_many([tmp_path / (name + ".inp") for name in names], client=client)
    assert [r["name"] for r in results] == names
    assert all(r["status"] == "file error" for r in results)
    # Two batches a worker (BATCHES_PER_WORKER), the data sets dealt to them in
    # turn: neighbours in the list go to different batches.
    assert client.batches == [["d0", "d4", "d8"], ["d1", "d5"], ["d2", "d6"], ["d3", "d7"]]


def test_vary_refuses_a_factor_the_group_refuses(tmp_path):
    base = terravel.DataSet.read(variant(tmp_path, "base", {}))
    with pytest.raises(terravel.Refused, match="Ptr times 3") as refused:
        study.vary(base, "Totpor", "Ptr", [1.0, 3])
    assert refused.value.messages == ["The total porosity should be between 0.1 and 0.9"]
    with pytest.raises(ValueError, match="no column"):
        study.vary(base, "Totpor", "Porosity", [1.0])
