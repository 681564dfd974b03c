"""A scenario study of the guided example: the field irrigation of A crops
(IaA) from 0.5 to 1.5 times its value in 11 steps, the runs on a local
dask.distributed cluster, and the root-zone salinity of the A crops (CrA) in
month 24 of every irrigated polygon against the irrigation factor, drawn as
a PNG.

    PYTHONPATH=build/python python3 examples/scenarios.py [OUT.png]

(default: scenarios.png in the current folder). To run the study on a
cluster elsewhere, pass its client: study.run_many(..., client=Client(ADDRESS)).
"""

import sys
from pathlib import Path

import matplotlib
import numpy

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import terravel  # noqa: E402
from terravel import study  # noqa: E402

EXAMPLE = Path(__file__).resolve().parent / "guided_example.inp"
MONTH = 24


def crop_salinity(run):
    """Runs on the worker: CrA of every internal polygon in month 24."""
    output = terravel.Output.read(run.output_file)
    return output.series("CrA")[output.months.index(MONTH)]


def main():
    picture = Path(sys.argv[1] if len(sys.argv) > 1 else "scenarios.png")
    factors = numpy.linspace(0.5, 1.5, 11)
    base = terravel.DataSet.read(EXAMPLE)
    # IaA multiplied where it applies, saved as "Save group" saves the group.
    variants = study.vary(base, "Irrigation", "IaA", factors)
    results = study.run_many(variants, collect=crop_salinity)
    failed = [r for r in results if isinstance(r, dict)]
    for result in failed:
        print("%s: %s" % (result["name"], result["status"]), *result["messages"], sep="\n  ", file=sys.stderr)
    if failed:
        return 1

    salinity = numpy.array(results)  # [factor, polygon]
    nodes = base.polygons
    figure, axes = plt.subplots(figsize=(7, 4.5))
    markers = "osD^v<>ph*"
    for column, node in enumerate(nodes):
        if not numpy.isnan(salinity[:, column]).all():  # polygons without A crops have no CrA
            axes.plot(factors, salinity[:, column], marker=markers[column % len(markers)], markersize=5,
                      label="polygon %d" % node)
    axes.set_xlabel("Field irrigation of A crops (factor on IaA)")
    axes.set_ylabel("Root-zone salinity CrA, month %d (dS/m)" % MONTH)
    axes.set_title("Guided example: irrigation against root-zone salinity")
    axes.grid(True, alpha=0.3)
    axes.legend(fontsize="small", ncol=2)
    figure.tight_layout()
    figure.savefig(picture, dpi=120)
    print("The study of %d runs is drawn in %s" % (len(factors), picture))
    return 0


if __name__ == "__main__":
    sys.exit(main())
