#!/usr/bin/python3
"""Runs saved Штрихомат programs in PC-BASIC and writes the screen each one leaves.

Usage: run_in_pcbasic.py FILE.bas...  For each FILE.bas it writes FILE.screen: the 640 x 350
colour numbers of SCREEN 9, one byte a pixel, row by row. A program saved for GW-BASIC opens
with "SCREEN 9" and runs exactly as saved. PC-BASIC has no SCREEN 12, so a program saved for
QBASIC, whose first statement is "Screen 12", is run with "SCREEN 9" there (the same 16
colours); nothing else is changed. Numbered programs are stored and RUN; unnumbered ones run
line by line. A screen PC-BASIC drew for the same program before is taken from its kept
results (see pcbasic_results.py).
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import pcbasic_results  # noqa: E402

WIDTH, HEIGHT = 640, 350


def program_lines(path):
    with open(path, 'rb') as file:
        text = file.read().decode('ascii')
    if not text.endswith('\r\n'):
        raise ValueError(f'{path}: the last line does not end in CR LF')
    lines = text[:-2].split('\r\n')
    first = lines[0]
    numbered = first[:1].isdigit()
    statement = first.split(' ', 1)[1] if numbered else first
    if statement == 'Screen 12':
        lines[0] = first.replace('Screen 12', 'SCREEN 9')
    elif statement != 'SCREEN 9':
        raise ValueError(f'{path}: the program opens with neither Screen 12 nor SCREEN 9')
    return lines, numbered


def screen_of(path):
    lines, numbered = program_lines(path)
    # No console streams: the program's output is the screen alone.
    with pcbasic_results.unpaused_session(video='vga', input_streams=None,
                                          output_streams=None) as session:
        for line in lines:
            session.execute(line)
        if numbered:
            session.execute('RUN')
        pixels = session.get_pixels()
    if len(pixels) != HEIGHT or any(len(row) != WIDTH for row in pixels):
        raise ValueError(f'{path}: the screen is not {WIDTH} x {HEIGHT}')
    return bytes(colour for row in pixels for colour in row)


def main(paths):
    for path in paths:
        with open(path, 'rb') as file:
            program = file.read()
        screen = pcbasic_results.answer(__file__, program, lambda: screen_of(path))
        with open(path[:-len('.bas')] + '.screen', 'wb') as out:
            out.write(screen)


if __name__ == '__main__':
    main(sys.argv[1:])
