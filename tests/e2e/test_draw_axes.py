"""End to end: type 10, 2, 10, 2 into the axis fields, click cmd1, and find the axes and their
labels where the world window puts them. Usage: test_draw_axes.py BINARY [SCALE]"""

import sys

import harness

CYAN = (0, 255, 255)
WHITE = (255, 255, 255)


def is_blue_ink(rgb):
    red, green, blue = rgb
    return blue >= 200 and red <= 100 and green <= 100



def main():
    binary = sys.argv[1]
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    screen = (1280 * scale, 1024 * scale)
    with harness.Session(binary, scale=scale, screen=screen) as session:
        harness.check(session.title() == harness.TITLE, f"title is {session.title()!r}")
        left, top, width, height = session.window_rect()
        # The form's inner area as laid out, under the menu bar, which alone makes the window taller.
        _, bar_top, bar_width, bar_height = session.layout["controls"]["menuBar"]
        harness.check(bar_top == 0 and bar_width == width and bar_height > 0,
                      f"menu bar at {session.layout['controls']['menuBar']}")
        harness.check(session.layout["controls"]["Form1"] == [0, bar_height, 940 * scale, 657 * scale],
                      f"form at {session.layout['controls']['Form1']}")
        harness.check((width, height) == (940 * scale, 657 * scale + bar_height),
                      f"inner size {width}x{height}")
        # Centred on the screen (no window manager here, so no frame to allow for).
        harness.check(abs(left - (screen[0] - width) // 2) <= 1 and abs(top - (screen[1] - height) // 2) <= 1,
              f"window at {left},{top}")

        px, py, pw, ph = session.control_rect("pic1")
        harness.check((pw, ph) == (611 * scale, 553 * scale), f"pic1 is {pw}x{ph}")
        blank = session.screenshot()
        non_white = [(x, y) for y in range(py, py + ph, 3) for x in range(px, px + pw, 3)
                     if blank.pixel(x, y) != WHITE]
        harness.check(not non_white, f"pic1 not white at {non_white[:5]}")

        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2")):
            session.type_into(field, text)
        session.click("cmd1")

        # World window (-1, 10)-(10, -1): t from -1 to 10 left to right, v from 10 down to -1.
        mapping = session.area_mapping(-1, 10, 10, -1)
        origin_column, origin_row = mapping.pixel(0, 0)
        axis_row = py + origin_row
        axis_column = px + origin_column

        def cyan_share_of_row(shot, y):
            return sum(shot.pixel(x, y) == CYAN for x in range(px, px + pw)) / pw

        def cyan_share_of_column(shot, x):
            return sum(shot.pixel(x, y) == CYAN for y in range(py, py + ph)) / ph

        # The v axis is drawn last, after the t labels; once it is there the drawing is complete.
        shot = harness.wait_until(
            lambda: (lambda s: s if cyan_share_of_column(s, axis_column) > 0.9 else None)(
                session.screenshot()),
            what="the v axis")
        row_share = cyan_share_of_row(shot, axis_row)
        harness.check(row_share > 0.9, f"t axis row {axis_row} only {row_share:.0%} cyan")
        for y in (axis_row - 1, axis_row + 1):
            harness.check(cyan_share_of_row(shot, y) < 0.05, f"cyan spills onto row {y}")
        for x in (axis_column - 1, axis_column + 1):
            harness.check(cyan_share_of_column(shot, x) < 0.05, f"cyan spills onto column {x}")

        # The label "2" starts at (2, 0) and runs right and down: blue ink just below the t axis,
        # none just above it.
        label_x = px + mapping.pixel(2, 0)[0]
        band = 14 * scale
        below = [(x, y) for x in range(label_x, label_x + 8 * scale)
                 for y in range(axis_row + 1, axis_row + 1 + band) if is_blue_ink(shot.pixel(x, y))]
        above = [(x, y) for x in range(label_x + 1, label_x + 8 * scale)
                 for y in range(axis_row - band, axis_row) if is_blue_ink(shot.pixel(x, y))]
        harness.check(len(below) >= 3 * scale, f"no blue label below the t axis at column {label_x}")
        harness.check(not above, f"blue ink above the t axis at {above[:5]}")
    print(f"ok: scale {scale}, t axis on row {axis_row}, v axis on column {axis_column}")
    return 0


if __name__ == "__main__":
    harness.run_test(main)
