#!/usr/bin/env python3
"""What the water and salt balance costs a whole run, timed with terravel-cli.

Runs the large example (examples/grid_190.inp: 190 polygons, 99 months) with
the balance and without it (--no-balance), each kind in a scratch folder of
its own (so that every run replaces the files of the run of its kind before
it, as a user's run does), in pairs whose order alternates, and prints the
median times and the median of the ratios within the pairs. A machine whose
speed drifts moves both runs of a pair alike, so the ratio of a pair holds
where times taken minutes apart do not. It prints as well what each kind of
run writes: a run's files go to the disk, and on a slow one the bytes weigh
as much as the computation.

    python3 bench/balance_cost.py [PAIRS] [--cli build/src/cli/terravel-cli] [--folder DIR]

--folder makes the scratch folders in DIR, for example /dev/shm (a file
system in memory) to time the runs without the disk where the system's
temporary folder lies on one.
"""
import argparse
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("pairs", nargs="?", type=int, default=30, help="pairs of runs (default 30)")
    parser.add_argument("--cli", default=str(ROOT / "build" / "src" / "cli" / "terravel-cli"),
                        help="the terravel-cli to time (default: the build's)")
    parser.add_argument("--folder", help="where to make the scratch folders (default: the system's temporary folder)")
    args = parser.parse_args()
    if args.pairs < 1:
        parser.error("at least one pair of runs")
    if args.folder is not None:
        if not pathlib.Path(args.folder).is_dir():
            parser.error(f"{args.folder}: no such folder")
        args.folder = str(pathlib.Path(args.folder).resolve())  # the runs start in folders of their own
    cli = pathlib.Path(args.cli)
    if not cli.is_file():
        sys.exit(f"{cli}: no such program; build first (cmake --build build)")

    try:
        scratch_folder = tempfile.TemporaryDirectory(prefix="terravel-balance-cost-", dir=args.folder)
    except OSError as error:
        parser.error(f"no scratch folder could be made: {error}")
    with scratch_folder as scratch:
        data = {}
        for kind in ("with", "without"):
            folder = pathlib.Path(scratch) / kind
            folder.mkdir()
            data[kind] = folder / "grid_190.inp"
            shutil.copyfile(ROOT / "examples" / "grid_190.inp", data[kind])

        def run(*options):
            path = data["without" if options else "with"]
            start = time.perf_counter()
            # The working files (error.lst, Storage.dat) go beside the data set.
            done = subprocess.run([str(cli), "run", str(path), *options], cwd=path.parent,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
            seconds = time.perf_counter() - start
            if done.returncode != 0:
                sys.exit(f"terravel-cli run {' '.join(options)} exited {done.returncode}:\n{done.stderr}")
            return seconds

        # One of each first: every timed run then replaces the files of the
        # run before it.
        run()
        run("--no-balance")
        with_balance, without, ratios = [], [], []
        for pair in range(args.pairs):
            if pair % 2:
                a = run()
                b = run("--no-balance")
            else:
                b = run("--no-balance")
                a = run()
            with_balance.append(a)
            without.append(b)
            ratios.append(a / b)
        written = {kind: sum(f.stat().st_size for f in path.parent.iterdir() if f.suffix != ".inp")
                   for kind, path in data.items()}

    quartiles = statistics.quantiles(ratios, n=4) if len(ratios) > 1 else [ratios[0]] * 3
    print(f"{args.pairs} pairs of runs of examples/grid_190.inp (190 polygons, 99 months) "
          f"in {pathlib.Path(scratch).parent}")
    print(f"  with the balance         {1000 * statistics.median(with_balance):7.1f} ms (median), "
          f"writes {written['with'] / 1e6:.1f} MB")
    print(f"  without (--no-balance)   {1000 * statistics.median(without):7.1f} ms (median), "
          f"writes {written['without'] / 1e6:.1f} MB")
    print(f"  with / without           {statistics.median(ratios):7.3f} (median of the pairs; "
          f"quartiles {quartiles[0]:.3f} to {quartiles[2]:.3f}; aim: at most 1.10)")


if __name__ == "__main__":
    main()
