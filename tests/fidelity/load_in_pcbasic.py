#!/usr/bin/python3
"""Loads a saved numbered Штрихомат program into PC-BASIC with LOAD and runs it with RUN.

Usage: load_in_pcbasic.py FILE.bas  Prints what PC-BASIC said (nothing when the program
loaded and ran). A program saved for GW-BASIC loads as saved; in one saved for QBASIC, as a
person using PC-BASIC would, the first statement "Screen 12" is changed to "SCREEN 9", since
PC-BASIC has no SCREEN 12; nothing else is changed.
"""
import io
import os
import sys
import tempfile

from pcbasic import Session


def main(path):
    with open(path, 'rb') as file:
        text = file.read().decode('ascii')
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, 'PROGRAM.BAS'), 'w', newline='') as copy:
            copy.write(text.replace(' Screen 12\r\n', ' SCREEN 9\r\n', 1))
        said = io.StringIO()
        with Session(video='vga', input_streams=None, output_streams=said,
                     devices={'@:': folder}) as session:
            session.execute('LOAD "@:PROGRAM.BAS"')
            session.execute('RUN')
    print(said.getvalue().strip())


if __name__ == '__main__':
    main(sys.argv[1])
