#!/usr/bin/python3
"""Loads saved numbered Штрихомат programs into PC-BASIC and says how much memory each leaves.

Usage: free_in_pcbasic.py FILE.bas...  For each FILE.bas it writes FILE.free: what PC-BASIC
prints for FRE(0) once the program is loaded with LOAD (not run). In a program saved for
QBASIC the first statement "Screen 12" is changed to "SCREEN 9" (said_after_loading).
What PC-BASIC answered for the same program before is taken from its kept results (see
pcbasic_results.py).
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import pcbasic_results  # noqa: E402


def free_after_loading(program):
    return pcbasic_results.said_after_loading(program.decode('ascii'), 'PRINT FRE(0)').encode()


def main(paths):
    for path in paths:
        with open(path, 'rb') as file:
            program = file.read()
        free = pcbasic_results.answer(__file__, program, lambda: free_after_loading(program))
        with open(path[:-len('.bas')] + '.free', 'wb') as out:
            out.write(free)


if __name__ == '__main__':
    main(sys.argv[1:])
