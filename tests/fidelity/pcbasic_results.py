"""How the tests ask PC-BASIC: in a session that never pauses, and each question once.

PC-BASIC pauses for its tick (6 ms) every fourth row a PAINT fills, as a real machine's pace
and a moment to press Ctrl+Break; with no keyboard the pause changes nothing on the screen and
takes most of a program of fills. unpaused_session() sets the tick to nothing.

PC-BASIC takes far longer over a program than the tests take to compare its screen, and both
builds' tests (the plain one and the sanitizers') ask it the same questions. When the variable
SHTRIHOMAT_PCBASIC_RESULTS names a folder, each answer is kept there under the SHA-256 of the
question: the asking script's text, this file's, PC-BASIC's version and the input's bytes, so
that a change to any of them asks PC-BASIC again. Without the variable nothing is kept.

An entry is the SHA-256 of the answer followed by the answer compressed (a screen is mostly
black). One that does not unpack to what its hash says (cut short, or not written here) is
interpreted again. Entries are written to a temporary file
in the folder and renamed into place, so that tests running at once never read half of one.
"""
import hashlib
import io
import importlib.metadata
import os
import sys
import tempfile
import zlib

from pcbasic import Session
from pcbasic.basic import eventcycle

FOLDER_VARIABLE = 'SHTRIHOMAT_PCBASIC_RESULTS'
DIGEST_SIZE = hashlib.sha256().digest_size


def unpaused_session(**settings):
    """A PC-BASIC Session with `settings` whose waits for events last no time."""
    eventcycle.EventQueues.tick = 0
    return Session(**settings)


def said_after_loading(text, command):
    """What PC-BASIC prints when it has LOADed the numbered program `text` and runs `command`.

    In a program saved for QBASIC the first statement "Screen 12" is changed to "SCREEN 9",
    as a person using PC-BASIC would, since PC-BASIC has no SCREEN 12; nothing else is changed.
    """
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, 'PROGRAM.BAS'), 'w', newline='') as copy:
            copy.write(text.replace(' Screen 12\r\n', ' SCREEN 9\r\n', 1))
        said = io.StringIO()
        with unpaused_session(video='vga', input_streams=None, output_streams=said,
                              devices={'@:': folder}) as session:
            session.execute('LOAD "@:PROGRAM.BAS"')
            session.execute(command)
    return said.getvalue().strip()


def _key(asker, question):
    key = hashlib.sha256()
    with open(asker, 'rb') as script, open(__file__, 'rb') as this:
        parts = (script.read(), this.read(), importlib.metadata.version('pcbasic').encode(),
                 question)
    for part in parts:
        key.update(len(part).to_bytes(8, 'little'))
        key.update(part)
    return key.hexdigest()


def _kept(path):
    try:
        with open(path, 'rb') as entry:
            content = entry.read()
    except OSError:
        return None
    digest, packed = content[:DIGEST_SIZE], content[DIGEST_SIZE:]
    try:
        answer = zlib.decompress(packed)
    except zlib.error:
        return None
    return answer if hashlib.sha256(answer).digest() == digest else None


def _keep(folder, path, answer):
    os.makedirs(folder, exist_ok=True)
    descriptor, writing = tempfile.mkstemp(dir=folder, prefix='.writing-')
    try:
        with os.fdopen(descriptor, 'wb') as entry:
            entry.write(hashlib.sha256(answer).digest())
            entry.write(zlib.compress(answer, 1))
        os.replace(writing, path)
    except BaseException:
        os.unlink(writing)
        raise


def answer(asker, question, interpret):
    """The bytes interpret() returns for `question` (bytes), asked by the script `asker`;
    interpret() runs only when no sound answer is kept. An answer that cannot be kept is
    returned all the same: keeping it only saves time."""
    folder = os.environ.get(FOLDER_VARIABLE)
    if not folder:
        return interpret()
    path = os.path.join(folder, _key(asker, question))
    kept = _kept(path)
    if kept is not None:
        return kept
    fresh = interpret()
    try:
        _keep(folder, path, fresh)
    except OSError as error:
        print(f'PC-BASIC\'s answer not kept in {folder}: {error}', file=sys.stderr)
    return fresh
