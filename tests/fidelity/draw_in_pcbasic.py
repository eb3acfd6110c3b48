#!/usr/bin/python3
"""Draws scenes of BASIC statements in PC-BASIC and writes the screen each one leaves.

Usage: draw_in_pcbasic.py SCENES OUT.  SCENES holds one statement a line (ASCII, LF), a blank
line after each scene. Each scene is drawn on a cleared SCREEN 9 (640 x 350, 16 colours) in
one PC-BASIC session, and OUT receives the screens one after another: 640 x 350 colour
numbers each, one byte a pixel, row by row.
"""
import sys

from pcbasic import Session

WIDTH, HEIGHT = 640, 350


def scenes_of(path):
    with open(path, encoding='ascii') as file:
        scene = []
        for line in file.read().split('\n'):
            if line:
                scene.append(line)
            elif scene:
                yield scene
                scene = []
        if scene:
            yield scene


def main(scenes_path, out_path):
    # No console streams: each scene's output is the screen alone.
    with Session(video='vga', input_streams=None, output_streams=None) as session, \
            open(out_path, 'wb') as out:
        session.execute('SCREEN 9')
        for scene in scenes_of(scenes_path):
            session.execute('CLS')
            for statement in scene:
                session.execute(statement)
            pixels = session.get_pixels()
            if len(pixels) != HEIGHT or any(len(row) != WIDTH for row in pixels):
                raise ValueError(f'the screen is not {WIDTH} x {HEIGHT}')
            out.write(bytes(colour for row in pixels for colour in row))


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
