"""The exceptions of terravel. Each carries the program's own message lines in
``messages``."""


class Error(Exception):
    """Base of every terravel exception."""

    def __init__(self, text="", messages=None):
        super().__init__(text)
        self.messages = list(messages or [])


class FileError(Error, OSError):
    """A file could not be opened, read or written (terravel-cli exits with 4)."""


class Refused(Error, ValueError):
    """The program refused what it was given (a month out of range, a group
    that its check refuses); nothing was changed."""
