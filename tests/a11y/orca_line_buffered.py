"""Runs Orca with its debug file written line by line.

Orca opens its debug file with Python's default buffer of some kilobytes,
so what it spoke last can wait there for as long as it has nothing more to
say. The test reads the file while Orca runs: each line must be there as
soon as it is written.

    orca_line_buffered.py ORCA ARGUMENT... --debug-file FILE ...
"""

import builtins
import runpy
import sys

orca = sys.argv[1]
debug_file = sys.argv[sys.argv.index("--debug-file") + 1]
plain_open = builtins.open


def line_buffered_open(file, mode="r", *args, **kwargs):
    if file == debug_file and "w" in mode and not args:
        kwargs.setdefault("buffering", 1)
    return plain_open(file, mode, *args, **kwargs)


builtins.open = line_buffered_open
sys.argv = sys.argv[1:]
runpy.run_path(orca, run_name="__main__")
