"""Timed runs of the Python module (run from the source folder after the build):

    PYTHONPATH=build/python python3 bench/python_study.py [RUNS [REPEATS]]

- serial: RUNS runs of examples/guided_example.inp (default 100), one after
  the other with terravel.run, each copy in a folder of its own; and the same
  without output files (files=False), the work of run_many's default summary;
- run_many: the same runs through terravel.study.run_many on a local cluster
  of 2 worker processes, once with the cluster's start and stop counted and
  once on a cluster already running (its Client passed); the aim is at most
  0.6 times the serial time on 2 cores; its runs, for the default summary,
  write no output files;
- overhead: the time of terravel.run against the time of the run itself
  (Run.seconds, measured in the core around the run); the aim is under 5 %.

Each figure is the best of REPEATS rounds (default 3), so that other work on
the machine disturbs it less. Where other work shares the cores, the wall
times say little about the cluster; the processor seconds spent (this
process, with the cluster's scheduler and client, and the workers) say what
the cluster adds to the work of the runs.
"""

import resource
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


def timed(work, repeats=1):
    """The shortest time of `repeats` calls of `work`, and the result of that call."""
    best = None
    for _ in range(repeats):
        started = time.perf_counter()
        result = work()
        seconds = time.perf_counter() - started
        if best is None or seconds < best[0]:
            best = (seconds, result)
    return best


def cpu_seconds():
    usage = resource.getrusage(resource.RUSAGE_SELF)
    return usage.ru_utime + usage.ru_stime


def cluster_cpu_seconds(client):
    """Processor seconds of this process and of every worker process so far."""
    workers = client.run(cpu_seconds)
    return cpu_seconds() + sum(workers.values())


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    repeats = int(sys.argv[2]) if len(sys.argv) > 2 else 3
    with tempfile.TemporaryDirectory(prefix="terravel-bench-") as folder:
        paths = copies(Path(folder), count)
        terravel.run(paths[0])  # warm the file cache

        before = cpu_seconds()
        serial, runs = timed(lambda: [terravel.run(path) for path in paths], repeats)
        serial_cpu = (cpu_seconds() - before) / repeats
        assert all(run.completed for run in runs)
        engine = sum(run.seconds for run in runs)
        bare, _ = timed(lambda: [study.summary(terravel.run(path, files=False)) for path in paths], repeats)

        cold, results = timed(lambda: study.run_many(paths, workers=2), repeats)
        assert all(result["status"] == "completed" for result in results)
        with dask.config.set({"distributed.worker.profile.enabled": False}), \
                LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            study.run_many(paths[:2], client=client)  # the workers import terravel
            before = cluster_cpu_seconds(client)
            warm, results = timed(lambda: study.run_many(paths, client=client), repeats)
            cluster_cpu = (cluster_cpu_seconds(client) - before) / repeats
        assert all(result["status"] == "completed" for result in results)

    print("%d runs of %s, best of %d" % (count, EXAMPLE.name, repeats))
    print("  serial (terravel.run)           %7.2f s  (%.1f ms a run)" % (serial, 1000 * serial / count))
    print("  serial, no output files         %7.2f s  (%.1f ms a run)" % (bare, 1000 * bare / count))
    print("  run_many, 2 workers, with start %7.2f s  %.2f x serial" % (cold, cold / serial))
    print("  run_many, 2 workers, running    %7.2f s  %.2f x serial, %.2f x serial without files" % (
        warm, warm / serial, warm / bare))
    print("  processor time, serial          %7.2f s" % serial_cpu)
    print("  processor time, run_many        %7.2f s  %.2f x serial (workers, scheduler and client)" % (
        cluster_cpu, cluster_cpu / serial_cpu))
    print("  Python overhead of one run      %7.1f %%  (%.2f ms of %.2f ms)" % (
        100 * (serial - engine) / engine, 1000 * (serial - engine) / count, 1000 * engine / count))


if __name__ == "__main__":
    main()
