"""Modules imported when first needed."""


def pandas():
    """The pandas module, imported at the first table: a script that only
    checks and runs data sets does without it."""
    import pandas as module
    return module
