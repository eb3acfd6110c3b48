#!/usr/bin/python3
"""Loads a saved numbered Штрихомат program into PC-BASIC with LOAD and runs it with RUN.

Usage: load_in_pcbasic.py FILE.bas  Prints what PC-BASIC said (nothing when the program
loaded and ran). A program saved for GW-BASIC loads as saved; in one saved for QBASIC, as a
person using PC-BASIC would, the first statement "Screen 12" is changed to "SCREEN 9", since
PC-BASIC has no SCREEN 12; nothing else is changed. What PC-BASIC said for the same program
before is taken from its kept results (see pcbasic_results.py).
"""
import io
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # nothing written beside the sources
import pcbasic_results  # noqa: E402


def said_by_pcbasic(text):
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, 'PROGRAM.BAS'), 'w', newline='') as copy:
            copy.write(text.replace(' Screen 12\r\n', ' SCREEN 9\r\n', 1))
        said = io.StringIO()
        with pcbasic_results.unpaused_session(video='vga', input_streams=None,
                                              output_streams=said,
                                              devices={'@:': folder}) as session:
            session.execute('LOAD "@:PROGRAM.BAS"')
            session.execute('RUN')
    return said.getvalue().strip()


def main(path):
    with open(path, 'rb') as file:
        program = file.read()
    said = pcbasic_results.answer(
        __file__, program, lambda: said_by_pcbasic(program.decode('ascii')).encode())
    print(said.decode())


if __name__ == '__main__':
    main(sys.argv[1])
