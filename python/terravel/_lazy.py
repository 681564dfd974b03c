"""Modules imported when first needed."""


def pandas():
    """The pandas module, imported at the first table: a worker process of a
    study, which only runs data sets, does without it."""
    import pandas as module
    return module
