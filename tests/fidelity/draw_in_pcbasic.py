#!/usr/bin/python3
"""Draws scenes of BASIC statements in PC-BASIC and writes the screen each one leaves.

Usage: draw_in_pcbasic.py SCENES OUT.  SCENES holds one statement a line (ASCII, LF), a blank
line after each scene. Each scene is drawn on a cleared SCREEN 9 (640 x 350, 16 colours) in
one PC-BASIC session, and OUT receives the screens one after another: 640 x 350 colour
numbers each, one byte a pixel, row by row. Screens PC-BASIC drew for the same scenes before
are taken from its kept results (see pcbasic_results.py).
"""
import sys

sys.dont_write_bytecode = True  # nothing written beside the sources
import pcbasic_results  # noqa: E402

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


def screens_of(scenes_path):
    screens = bytearray()
    # No console streams: each scene's output is the screen alone.
    with pcbasic_results.unpaused_session(video='vga', input_streams=None,
                                          output_streams=None) as session:
        session.execute('SCREEN 9')
        for scene in scenes_of(scenes_path):
            session.execute('CLS')
            for statement in scene:
                session.execute(statement)
            pixels = session.get_pixels()
            if len(pixels) != HEIGHT or any(len(row) != WIDTH for row in pixels):
                raise ValueError(f'the screen is not {WIDTH} x {HEIGHT}')
            screens += bytes(colour for row in pixels for colour in row)
    return bytes(screens)


def main(scenes_path, out_path):
    with open(scenes_path, 'rb') as file:
        scenes = file.read()
    screens = pcbasic_results.answer(__file__, scenes, lambda: screens_of(scenes_path))
    with open(out_path, 'wb') as out:
        out.write(screens)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
