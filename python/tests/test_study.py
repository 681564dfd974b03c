"""Scenario studies on a local dask.distributed cluster of worker processes."""

import numpy
import pytest
from dask.distributed import Client, LocalCluster

import terravel
from terravel import study
from conftest import DR_LINE, IAA_LINE, scaled, variant


def root_zone_salinity(run):
    return terravel.Output.read(run.output_file).series("CrA")[-1]


def test_run_many_gives_the_results_of_serial_runs(tmp_path):
    factors = [0.5, 0.8, 1.2, 1.5]
    paths = [variant(tmp_path / str(f), "irrigation", {IAA_LINE: scaled(f)}) for f in factors]
    faulty = variant(tmp_path / "faulty", "faulty", {DR_LINE: lambda l: l.replace("1.000", "0.050", 1)})
    datasets = paths[:2] + [faulty] + paths[2:]

    results = study.run_many(datasets, workers=2, collect=lambda run: root_zone_salinity(run))

    serial = [root_zone_salinity(terravel.run(path)) for path in paths]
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
    assert results[0]["balance"]["water_irrigation_m3"] > 0 and "salt_closure_pct" in results[0]["balance"]
    assert results[1]["status"] == "file error" and "missing.inp" in results[1]["messages"][0]
    assert results[1]["balance"] is None


def test_vary_waits_for_group_editing():
    with pytest.raises(NotImplementedError):
        study.vary(None, "Irrigation", "IaA", [1.0])
