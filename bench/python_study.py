"""Timed runs of the Python module (run from the source folder after the build):

    PYTHONPATH=build/python python3 bench/python_study.py [RUNS]

- serial: RUNS runs of examples/guided_example.inp (default 100), one after
  the other with terravel.run, each copy in a folder of its own;
- run_many: the same runs through terravel.study.run_many on a local cluster
  of 2 worker processes, once with the cluster's start and stop counted and
  once on a cluster already running (its Client passed); the aim is at most
  0.6 times the serial time on 2 cores;
- overhead: the time of terravel.run against the time of the run itself
  (Run.seconds, measured in the core around the run); the aim is under 5 %.
"""

import shutil
import sys
import tempfile
import time
from pathlib import Path

import dask
from dask.distributed import Client, LocalCluster

import terravel
from terravel import study

EXAMPLE = Path(__file__).resolve().parent.parent / "examples" / "guided_example.inp"


def copies(folder, count):
    paths = []
    for i in range(count):
        (folder / str(i)).mkdir()
        paths.append(Path(shutil.copy(EXAMPLE, folder / str(i))))
    return paths


def timed(work):
    started = time.perf_counter()
    result = work()
    return time.perf_counter() - started, result


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    with tempfile.TemporaryDirectory(prefix="terravel-bench-") as folder:
        paths = copies(Path(folder), count)
        terravel.run(paths[0])  # warm the file cache

        serial, runs = timed(lambda: [terravel.run(path) for path in paths])
        assert all(run.completed for run in runs)
        engine = sum(run.seconds for run in runs)

        cold, results = timed(lambda: study.run_many(paths, workers=2))
        assert all(result["status"] == "completed" for result in results)
        with dask.config.set({"distributed.worker.profile.enabled": False}), \
                LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            study.run_many(paths[:2], client=client)  # the workers import terravel
            warm, results = timed(lambda: study.run_many(paths, client=client))
        assert all(result["status"] == "completed" for result in results)

    print("%d runs of %s" % (count, EXAMPLE.name))
    print("  serial (terravel.run)           %7.2f s  (%.1f ms a run)" % (serial, 1000 * serial / count))
    print("  run_many, 2 workers, with start %7.2f s  %.2f x serial" % (cold, cold / serial))
    print("  run_many, 2 workers, running    %7.2f s  %.2f x serial" % (warm, warm / serial))
    print("  Python overhead of one run      %7.1f %%  (%.2f ms of %.2f ms)" % (
        100 * (serial - engine) / engine, 1000 * (serial - engine) / count, 1000 * engine / count))


if __name__ == "__main__":
    main()
