"""End to end, long drawings: with a t maximum of 10^20 the grid and the axes each end at once with
a warning that names the t maximum, and the line (10^16 points) is drawn at once; axes of 10^7
labels show the progress bar under pic1, and Esc stops them with the part already drawn kept; the
typical use shows no bar. Usage:
test_long_drawing.py BINARY MODE [SCALE], MODE one of refused, stop, typical."""

import sys
import time

import harness

RED = (255, 0, 0)
GREY = (224, 224, 224)
CYAN = (0, 255, 255)
WHITE = (255, 255, 255)
# The bar's filled part.
BAR = (6, 176, 37)
T_MAX_NAME = "«Максимальное значение» оси Ot"
# Generous for a shared machine; a drawing that does not end would take hours.
PROMPTLY = 5.0
MODES = ("refused", "stop", "typical")


def strip_of(session):
    """The right part of the strip under pic1, where the bar shows: (x, y, width, height)."""
    px, py, pw, ph = session.control_rect("pic1")
    wx, wy, ww, wh = session.window_rect()
    left = px + pw * 6 // 10
    return left, py + ph, px + pw - left, wy + wh - (py + ph)


def bar_filled(session, strip):
    """How many columns of the strip show the bar's filled part."""
    x, y, width, height = strip
    shot = session.screenshot()
    return sum(any(shot.pixel(i, j) == BAR for j in range(y, y + height))
               for i in range(x, x + width))


def bar_shown(session, strip):
    return bar_filled(session, strip) > 0


def type_fields(session, texts):
    """texts: each field's control name and the text to type into it."""
    for field, text in texts.items():
        session.type_into(field, text)


def refused(session):
    px, py, pw, ph = session.control_rect("pic1")
    type_fields(session, {"txt2": "100000000000000000000", "txt3": "1", "txt5": "10",
                          "txt6": "1", "txt7": "0", "txt8": "0"})
    for button in ("Command1", "cmd1"):
        shown = len(session.warnings())
        clicked = time.monotonic()
        session.click(button)
        new = harness.wait_until(lambda: session.warnings()[shown:], timeout=PROMPTLY,
                                 what=f"a warning after {button}")
        took = time.monotonic() - clicked
        harness.check(len(new) == 1 and T_MAX_NAME in new[0] and "Введите" in new[0],
                      f"{button} warned: {new}")
        print(f"{button}: warned in {took:.2f} s: {new[0]}")
        session.dismiss_message_box()
    # What came before the refused loops stays: the grid's horizontal lines, across the area.
    shot = session.settled_screenshot()
    mapping = session.area_mapping(-1, 10, 10, -1)
    row = py + mapping.pixel(0, 5)[1]
    harness.check(shot.pixel(px + pw // 2, row) == GREY, "the grid's line at v = 5 is gone")
    # The line has no bound: its counter stops moving at 2^44, and it sets each pixel once; all of
    # it lands on the left edge, over the t axis drawn before the axes were refused.
    axis_row = py + mapping.pixel(0, 0)[1]
    clicked = time.monotonic()
    session.click("cmd3")
    harness.wait_until(lambda: session.screenshot().pixel(px, axis_row) == RED,
                       timeout=PROMPTLY, what="the line of 10^16 points")
    print(f"cmd3: a line of 10^16 points shown in {time.monotonic() - clicked:.2f} s")
    # The window goes on working.
    session.type_into("txt2", "10")
    session.click("cmd3")
    end_x, end_y = mapping.pixel(9.9, 0)
    end = (px + end_x, py + end_y)
    harness.wait_until(lambda: session.screenshot().pixel(*end) == RED, what="a line after them")
    harness.check(len(session.warnings()) == 2, f"warnings: {session.warnings()}")
    print("ok: grid and axes refused at once, each naming the t maximum; the line drawn at once")


def stop(session):
    px, py, pw, ph = session.control_rect("pic1")
    strip = strip_of(session)
    # Axes of 10^7 t labels, half a minute or more; the v axis comes after them.
    type_fields(session, {"txt2": "100000", "txt3": "0,01", "txt5": "10",
                          "txt6": "1", "txt7": "5", "txt8": "0"})
    mapping = session.area_mapping(-1, 10, 100000, -1)
    row = py + mapping.pixel(0, 0)[1]
    v_axis = (px + mapping.pixel(0, 5)[0], py + mapping.pixel(0, 5)[1])
    harness.check(not bar_shown(session, strip), "a bar before any drawing")
    clicked = time.monotonic()
    session.click("cmd1")
    harness.wait_until(lambda: bar_shown(session, strip), timeout=PROMPTLY, interval=0.02,
                       what="the progress bar")
    shown_after = time.monotonic() - clicked
    harness.check(session.screenshot().pixel(px + pw // 2, row) == CYAN,
                  "the axes have not started")
    # It follows the labels as they grow.
    filled = bar_filled(session, strip)
    harness.wait_until(lambda: bar_filled(session, strip) > filled, timeout=PROMPTLY,
                       what="the bar to grow")
    session.xdotool("key", "Escape")
    harness.wait_until(lambda: not bar_shown(session, strip), timeout=PROMPTLY,
                       what="the bar to go")
    stopped_after = time.monotonic() - clicked
    shot = session.settled_screenshot(interval=0.3)
    harness.check(shot.pixel(px + pw // 2, row) == CYAN, "the t axis drawn was lost")
    harness.check(shot.pixel(*v_axis) == WHITE, "the axes were drawn to their end")
    harness.check(session.program.poll() is None, "the program ended")
    harness.check(session.warnings() == [], f"warnings: {session.warnings()}")
    print(f"ok: bar {shown_after:.2f} s after the click, stopped by Esc at {stopped_after:.2f} s")


def typical(session):
    strip = strip_of(session)
    type_fields(session, {"txt2": "10", "txt3": "2", "txt5": "10",
                          "txt6": "2", "txt7": "2", "txt8": "0.5"})
    for button in ("cmd1", "Command1", "cmd3"):
        session.click(button)
        for _ in range(5):
            harness.check(not bar_shown(session, strip), f"a bar after {button}")
    harness.check(session.warnings() == [], f"warnings: {session.warnings()}")
    print("ok: no bar in the typical use")


def main():
    if len(sys.argv) < 3 or sys.argv[2] not in MODES:
        print(__doc__, file=sys.stderr)
        return 2
    binary, mode = sys.argv[1], sys.argv[2]
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    with harness.Session(binary, scale=scale, screen=(1280 * scale, 1024 * scale)) as session:
        {"refused": refused, "stop": stop, "typical": typical}[mode](session)
    return 0


if __name__ == "__main__":
    harness.run_test(main)
