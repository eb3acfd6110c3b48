#!/usr/bin/python3
"""Loads a saved numbered Штрихомат program into PC-BASIC with LOAD and runs it with RUN.

Usage: load_in_pcbasic.py FILE.bas  Prints what PC-BASIC said (nothing when the program
loaded and ran). A program saved for QBASIC runs as SCREEN 9 (see
pcbasic_results.said_after_loading). What PC-BASIC said for the same program
before is taken from its kept results (see pcbasic_results.py).
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import pcbasic_results  # noqa: E402


def said_by_pcbasic(program):
    return pcbasic_results.said_after_loading(program.decode('ascii'), 'RUN').encode()


def main(path):
    with open(path, 'rb') as file:
        program = file.read()
    said = pcbasic_results.answer(__file__, program, lambda: said_by_pcbasic(program))
    print(said.decode())


if __name__ == '__main__':
    main(sys.argv[1])
