"""Timed runs of the Python module (run from the source folder after the build):

    PYTHONPATH=build/python python3 bench/python_study.py [RUNS [ROUNDS]]

- serial: RUNS runs of examples/guided_example.inp (default 100), one after
  the other with terravel.run, each copy in a folder of its own; and the same
  without output files (files=False), the work of run_many's default summary;
- run_many: the same runs through terravel.study.run_many on a local cluster
  of 2 worker processes already running (its Client passed), and, apart,
  with the cluster's start and stop counted (the best of 3); the aim is at
  most 0.6 times the serial time on 2 cores; its runs, for the default
  summary, write no output files;
- overhead: the time of terravel.run against the time of the run itself
  (Run.seconds, measured in the core around the run); the aim is under 5 %.

Before the rounds, runs without files (the first 20 data sets, the best of 3
passes) are timed on each processor alone: a virtual machine's processors
need not be equally fast, and the ratio that two workers could reach at
best, with no cost of their own, against serial runs on the fastest
processor is printed beside it.

The serial runs and run_many take turns, ROUNDS times (default 7), each after
a short pause and with the files of the serial runs written to the disk
before the next one starts; every figure is the median of the rounds, with
the lowest and highest value, and every ratio is taken within a round. So a
machine whose speed drifts from minute to minute (another program, a virtual
machine's neighbours) moves both sides of a ratio alike. The processor
seconds spent (this process, with the cluster's scheduler and client, and
the workers) say what the cluster adds to the work of the runs.
"""

import os
import resource
import shutil
import statistics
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


def spread(values, scale=1.0, form="%.2f"):
    """The median of `values` with their range, each times `scale`."""
    low, mid, high = min(values), statistics.median(values), max(values)
    return (form + " (" + form + "-" + form + ")") % (mid * scale, low * scale, high * scale)


def processor_speeds(paths):
    """Seconds a run without files takes on each processor this process may
    use (the best of 3 passes over the first 20 data sets), by processor."""
    if not hasattr(os, "sched_setaffinity"):
        return {}
    allowed = os.sched_getaffinity(0)
    speeds = {}
    try:
        for processor in sorted(allowed):
            os.sched_setaffinity(0, {processor})
            some = paths[:20]
            seconds, _ = timed(lambda: [study.summary(terravel.run(path, files=False)) for path in some], 3)
            speeds[processor] = seconds / len(some)
    finally:
        os.sched_setaffinity(0, allowed)
    return speeds


def best_ratio(speeds, workers=2):
    """The time of runs shared by `workers` on the fastest processors at once,
    with nothing lost, against the same runs one after another on the fastest."""
    fastest = sorted(speeds.values())[:workers]
    return 1.0 / (fastest[0] * sum(1.0 / seconds for seconds in fastest)) if fastest else None


def settle():
    """Lets the disk take what the last step wrote, and the cores rest."""
    os.sync()
    time.sleep(0.1)


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 100
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 7
    with tempfile.TemporaryDirectory(prefix="terravel-bench-") as folder:
        paths = copies(Path(folder), count)
        terravel.run(paths[0])  # warm the file cache
        speeds = processor_speeds(paths)

        cold, results = timed(lambda: study.run_many(paths, workers=2), 3)
        assert all(result["status"] == "completed" for result in results)
        settle()

        serial, bare, many, overhead, serial_cpu, many_cpu = [], [], [], [], [], []
        with dask.config.set({"distributed.worker.profile.enabled": False}), \
                LocalCluster(n_workers=2, threads_per_worker=1, processes=True, dashboard_address=None) as cluster, \
                Client(cluster) as client:
            study.run_many(paths[:2], client=client)  # the workers import terravel
            for _ in range(rounds):
                before = cpu_seconds()
                seconds, runs = timed(lambda: [terravel.run(path) for path in paths])
                serial_cpu.append(cpu_seconds() - before)
                assert all(run.completed for run in runs)
                engine = sum(run.seconds for run in runs)
                serial.append(seconds)
                overhead.append((seconds - engine) / engine)
                settle()

                seconds, _ = timed(lambda: [study.summary(terravel.run(path, files=False)) for path in paths])
                bare.append(seconds)
                settle()

                before = cluster_cpu_seconds(client)
                seconds, results = timed(lambda: study.run_many(paths, client=client))
                many_cpu.append(cluster_cpu_seconds(client) - before)
                assert all(result["status"] == "completed" for result in results)
                many.append(seconds)
                settle()

    print("%d runs of %s: medians (lowest-highest) of %d rounds" % (count, EXAMPLE.name, rounds))
    if speeds:
        print("  a run without files, by processor: %s" % ", ".join(
            "%d: %.2f ms" % (processor, 1000 * seconds) for processor, seconds in speeds.items()))
        if len(speeds) >= 2:
            print("    two workers at best, against serial on the fastest: %.2f x" % best_ratio(speeds))
    print("  serial (terravel.run)           %s s" % spread(serial))
    print("  serial, no output files         %s s" % spread(bare))
    print("  run_many, 2 workers, running    %s s" % spread(many))
    print("    against serial                %s x" % spread([m / s for m, s in zip(many, serial)]))
    print("    against serial without files  %s x  (the same work)" % spread([m / b for m, b in zip(many, bare)]))
    print("  run_many, 2 workers, with start %.2f s (best of 3), %.2f x the median serial time" % (
        cold, cold / statistics.median(serial)))
    print("  processor time, serial          %s s" % spread(serial_cpu))
    print("  processor time, run_many        %s s  (workers, scheduler and client)" % spread(many_cpu))
    print("  Python overhead of one run      %s %%" % spread(overhead, 100, "%.1f"))


if __name__ == "__main__":
    main()
