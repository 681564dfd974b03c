"""Scenario studies: many runs on a dask.distributed cluster.

``run_many`` sends every data set to a worker as the text of its input file,
so the workers need no access to the caller's files: a local cluster of
worker processes, or any Client the caller passes, connected to a scheduler
on other machines (terravel must be importable on its workers)."""

import contextlib
import os
import shutil
import tempfile
from pathlib import Path

from .data_set import DataSet
from .errors import Error, Refused
from .runs import run


def summary(run_result):
    """The default ``collect``: the name, status, messages and warnings of a
    run, and ``balance``, the run totals of its network balance (None when it
    computed no month)."""
    return {
        "name": run_result.name,
        "status": run_result.status,
        "messages": list(run_result.messages),
        "warnings": list(run_result.warnings),
        "balance": run_result.network_balance,
    }


def _file_error(name, text):
    return {"name": name, "status": "file error", "messages": [text], "warnings": [], "balance": None}


def _task_input(dataset, position):
    """(name, input file bytes, problem) of a path or a DataSet, read on the
    caller's side; a file that cannot be read becomes a task that reports it."""
    if isinstance(dataset, DataSet):
        return dataset.name or "data_set_%d" % position, dataset.text(), None
    path = Path(os.fspath(dataset))
    try:
        return path.stem, path.read_bytes(), None
    except OSError as error:
        return path.stem, None, 'the input file "%s" cannot be read: %s' % (path, error.strerror or error)


def _no_folder(name, error):
    return _file_error(name, "no folder could be made for the run: %s" % (error.strerror or error))


def _run_task(task, collect, folder):
    """One run on a worker, in ``folder``, private to the batch. A run that did
    not complete comes back as its summary, whatever ``collect``. The summary
    reads no file: for it the run writes no output files, and only its input
    file is removed afterwards (the next run writes its working files anew);
    any other ``collect`` finds the run alone in a folder of its own, which
    goes when it is done."""
    name, text, problem = task
    if problem is not None:
        return _file_error(name, problem)
    files = collect is not summary
    if files:
        try:
            folder = tempfile.mkdtemp(prefix="task-", dir=folder)
        except OSError as error:
            return _no_folder(name, error)
    input_file = Path(folder) / ((Path(name).name or "data_set") + ".inp")
    try:
        try:
            input_file.write_bytes(text)
        except OSError as error:
            return _file_error(name, 'the input file "%s" cannot be written: %s' % (input_file, error.strerror or error))
        try:
            finished = run(input_file, workdir=folder, files=files)
        except Error as error:
            return _file_error(name, str(error))
        return collect(finished) if finished.completed else summary(finished)
    finally:
        if files:
            shutil.rmtree(folder, ignore_errors=True)
        else:
            with contextlib.suppress(OSError):
                input_file.unlink(missing_ok=True)


def _cores():
    try:
        return len(os.sched_getaffinity(0))
    except AttributeError:
        return os.cpu_count() or 1


def run_many(datasets, client=None, workers=None, collect=None):
    """Runs every data set of ``datasets`` (input file paths or DataSet
    objects) on a dask.distributed cluster and returns, in the order of
    ``datasets``, what ``collect`` (called on the worker with the finished
    Run, its output files still in place) takes from each completed run; by
    default its summary, for which the runs write no output files (nobody
    would read them, and they cost more than the computation of a short
    run). A run that did not complete (input errors, stopped, accuracy
    failure, a file error) comes back as its summary dict with its
    status and messages; an exception raised by ``collect`` itself ends the
    study with that exception.

    Without ``client`` a local cluster of ``workers`` worker processes (by
    default one per core) is started and closed again, which takes a second
    or more: a script that runs several studies, or short ones, starts a
    cluster once and passes its Client. The processes of a local cluster
    import the calling script anew, so a script must call run_many under
    ``if __name__ == "__main__":``."""
    collect = collect or summary  # the summary needs no output files: the runs write none
    tasks = [_task_input(dataset, i) for i, dataset in enumerate(datasets)]
    if not tasks:
        return []
    if client is not None:
        return _gather(client, tasks, collect)
    import dask
    from dask.distributed import Client, LocalCluster

    count = workers or min(_cores(), len(tasks))
    # Without a dashboard nobody sees the workers' statistical profile, which
    # costs them about a tenth of a short run.
    with dask.config.set({"distributed.worker.profile.enabled": False}), \
            LocalCluster(n_workers=count, threads_per_worker=1, processes=True,
                         dashboard_address=None) as cluster, Client(cluster) as local:
        return _gather(local, tasks, collect)


_memory_kept = False


def _keep_freed_memory():
    """Dask starts its worker processes with MALLOC_TRIM_THRESHOLD_ set, so
    that they give freed memory back to the system at once; every month of a
    run then asks for its memory afresh, which costs a third more processor
    time. Runs on a worker keep freed memory as a process without the setting
    does."""
    global _memory_kept
    if not _memory_kept and "MALLOC_TRIM_THRESHOLD_" in os.environ:
        from . import _core
        _core.keep_freed_memory()
    _memory_kept = True


def _run_batch(batch, collect):
    _keep_freed_memory()
    try:
        folder = tempfile.mkdtemp(prefix="terravel-batch-")
    except OSError as error:
        return [_no_folder(task[0], error) for task in batch]
    try:
        return [_run_task(task, collect, folder) for task in batch]
    finally:
        shutil.rmtree(folder, ignore_errors=True)


# Runs go to the workers in batches, so that the scheduler's work per task
# stays small beside short runs: this many batches per worker thread (or one
# per data set, when there are fewer). More batches let the workers finish
# closer together when runs differ in length, but each costs the scheduler a
# round trip of a few milliseconds: with 100 runs of the guided example on 2
# workers, 8 batches took about a tenth longer than 4.
BATCHES_PER_WORKER = 2


def _gather(client, tasks, collect):
    threads = sum(worker.get("nthreads", 1) for worker in client.scheduler_info()["workers"].values())
    count = min(len(tasks), max(1, threads) * BATCHES_PER_WORKER)
    # The data sets are dealt to the batches in turn: a stretch of the list
    # whose runs take longer (neighbouring variants often do alike) spreads
    # over the batches. The results are put back in the order of the list.
    batches = [tasks[first::count] for first in range(count)]
    futures = client.map(_run_batch, batches, collect=collect, pure=False)
    results = [None] * len(tasks)
    for first, batch in enumerate(client.gather(futures)):
        results[first::count] = batch
    return results


def vary(base, group, column, factors):
    """One copy of the DataSet ``base`` per factor, with ``column`` of the
    data group ``group`` multiplied by the factor in every row where it
    applies (where the value is not "-"), saved as "Save group" does. Each
    copy is named after ``base`` and the factor ("guided_example_x1.25").
    Raises Refused when the group refuses a variant, naming the factor."""
    variants = []
    frame = base.group(group)
    if column not in frame.columns:
        raise ValueError('the group %s has no column "%s"; its columns are %s' % (
            group, column, ", ".join(map(str, frame.columns))))
    for factor in factors:
        variant = base.copy(name="%s_x%s" % (base.name, _factor_text(factor)))
        changed = frame.copy()
        changed[column] = frame[column] * factor
        try:
            variant.set_group(group, changed)
        except Refused as refused:
            raise Refused("%s times %s: %s" % (column, _factor_text(factor), refused), refused.messages) from refused
        variants.append(variant)
    return variants


def _factor_text(factor):
    return ("%g" % factor) if isinstance(factor, float) else str(factor)
