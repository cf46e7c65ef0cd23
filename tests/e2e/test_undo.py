"""End to end, Undo and Redo from the keyboard: each of the axes, the grid, the line and «Очистить
все» taken back to the very pixels of pic1 and of the fields before it, and done again to those
after it; Ctrl+Z in the middle of axes of 10^7 labels stops them and gives back the picture of
before, and Ctrl+Shift+Z brings back what they had drawn. Usage: test_undo.py BINARY [SCALE]."""

import sys

import harness

CYAN = (0, 255, 255)
FIELDS = ("txt2", "txt3", "txt5", "txt6", "txt7", "txt8")
# Generous for a shared machine.
PROMPTLY = 10.0
# The progress bar's filled part.
BAR = (6, 176, 37)


def crop(shot, rect):
    x, y, width, height = rect
    return tuple(shot.pixel(i, j) for j in range(y, y + height) for i in range(x, x + width))


def seen(session):
    """pic1's pixels and the six fields' pixels, once the drawing has settled."""
    shot = session.settled_screenshot(interval=0.2)
    return (crop(shot, session.control_rect("pic1")),
            tuple(crop(shot, session.control_rect(field)) for field in FIELDS))


def press(session, keys, expected, what):
    """Presses keys on the window and waits until pic1 and the fields show `expected`."""
    session.xdotool("key", "--clearmodifiers", keys)
    harness.wait_until(lambda: seen(session) == expected, timeout=PROMPTLY, what=what)


def bar_shown(session):
    px, py, pw, ph = session.control_rect("pic1")
    _, wy, _, wh = session.window_rect()
    shot = session.screenshot()
    return any(shot.pixel(i, j) == BAR for j in range(py + ph, wy + wh)
               for i in range(px + pw // 2, px + pw, 4))


def commands(session):
    for field, text in zip(FIELDS, ("10", "2", "10", "2", "2", "0.5")):
        session.type_into(field, text)
    # Away from the fields, so that no caret blinks in what is compared.
    session.click("cmd2")
    states = [seen(session)]
    for button in ("cmd1", "Command1", "cmd3", "cmd5"):
        session.click(button)
        states.append(seen(session))
        harness.check(states[-1] != states[-2], f"{button} changed nothing")
    # Back to the start, each step at a time, then forward again.
    for index in range(len(states) - 2, -1, -1):
        press(session, "ctrl+z", states[index], f"Undo to state {index}")
    for index in range(1, len(states)):
        keys = "ctrl+shift+z" if index % 2 else "ctrl+y"
        press(session, keys, states[index], f"Redo to state {index}")
    print(f"ok: {len(states) - 1} commands undone and redone to the pixel")


def during_a_long_drawing(session):
    px, py, pw, ph = session.control_rect("pic1")
    before = seen(session)
    # Axes of 10^7 t labels, half a minute or more.
    for field, text in zip(FIELDS, ("100000", "0,01", "10", "1", "5", "0")):
        session.type_into(field, text)
    session.click("cmd2")
    before = seen(session)
    mapping = session.area_mapping(-1, 10, 100000, -1)
    row = py + mapping.pixel(0, 0)[1]
    session.click("cmd1")
    harness.wait_until(lambda: bar_shown(session), timeout=PROMPTLY, what="the progress bar")
    harness.check(session.screenshot().pixel(px + pw // 2, row) == CYAN, "no t axis drawn")
    session.xdotool("key", "--clearmodifiers", "ctrl+z")
    harness.wait_until(lambda: not bar_shown(session), timeout=PROMPTLY, what="the axes to stop")
    harness.wait_until(lambda: seen(session) == before, timeout=PROMPTLY,
                       what="the picture of before the axes")
    session.xdotool("key", "--clearmodifiers", "ctrl+shift+z")
    harness.wait_until(lambda: session.screenshot().pixel(px + pw // 2, row) == CYAN,
                       timeout=PROMPTLY, what="the stopped axes back")
    harness.check(session.program.poll() is None, "the program ended")
    harness.check(session.warnings() == [], f"warnings: {session.warnings()}")
    print("ok: Undo stopped the long axes and took them back; Redo brought back what they drew")


def main():
    if len(sys.argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    binary = sys.argv[1]
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with harness.Session(binary, scale=scale, screen=(1280 * scale, 1024 * scale)) as session:
        commands(session)
        during_a_long_drawing(session)
    return 0


if __name__ == "__main__":
    harness.run_test(main)
