"""End to end: the typical use, then F5 shows the graph alone on the whole screen, 1024 x 768
logical pixels at the scale given, redrawn for its device pixels: the line at least 0.3 % of their
height across, the grid lighter than the axes; Esc leaves it.
Usage: test_projector.py BINARY [SCALE [SCREENSHOT.png]] (saves what the screen shows)."""

import math
import sys

import harness

WHITE = (255, 255, 255)
SCALE = int(sys.argv[2]) if len(sys.argv) > 2 else 1
SCREEN = (1024 * SCALE, 768 * SCALE)


def is_red(rgb):
    red, green, blue = rgb
    return red >= 200 and green <= 60 and blue <= 60


def longest_run(shot, x, matches):
    longest = run = 0
    for y in range(SCREEN[1]):
        run = run + 1 if matches(shot.pixel(x, y)) else 0
        longest = max(longest, run)
    return longest


def main():
    binary = sys.argv[1]
    with harness.Session(binary, scale=SCALE, screen=SCREEN) as session:
        for name, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2"),
                           ("txt7", "2"), ("txt8", "0.5")):
            session.type_into(name, text)
        for button in ("cmd1", "Command1", "cmd3"):
            session.click(button)
        # Xvfb's background is black around the centred window: white there, in the read-out's
        # strip along the bottom, is the view.
        corner = (SCREEN[0] // 2, SCREEN[1] - 3)
        session.xdotool("key", "F5")
        harness.wait_until(lambda: session.screenshot().pixel(*corner) == WHITE,
                           what="the view over the whole screen")
        shot = session.settled_screenshot()
        # Down the middle: the red line, the cyan-dark t axis, the grid's greys.
        middle = SCREEN[0] // 2 + 3
        line = longest_run(shot, middle, is_red)
        harness.check(line >= math.ceil(0.003 * SCREEN[1]), f"the line is {line} pixels across")
        colours = {}
        for y in range(SCREEN[1] * 9 // 10):
            rgb = shot.pixel(middle, y)
            if rgb != WHITE and not is_red(rgb):
                colours[rgb] = colours.get(rgb, 0) + 1
        harness.check(len(colours) >= 2, f"no axis and grid down the middle: {colours}")
        darkest = min(colours, key=sum)
        lightest = max(colours, key=sum)
        harness.check(sum(darkest) < sum(lightest) < 3 * 255,
                      f"the axis {darkest} is not darker than the grid {lightest}")
        # The pointer over the line at t = 4: its reading along the bottom, in the labels' blue.
        # The grid's line at t = -1 runs down the left edge to the picture's last row.
        picture_height = max(y for y in range(SCREEN[1]) if shot.pixel(1, y) != WHITE) + 1
        x = round(5 / 11 * (SCREEN[0] - 1))
        y = round(6 / 11 * (picture_height - 1))
        session.xdotool("mousemove", "--sync", str(x), str(y))

        def read_out_written():
            now = session.screenshot()
            return now if any(now.pixel(column, row)[2] > 200 and now.pixel(column, row)[0] < 100
                              for row in range(picture_height + 2, SCREEN[1], 2)
                              for column in range(0, SCREEN[0] // 2, 2)) else None

        shot = harness.wait_until(read_out_written, what="the reading along the bottom")
        if len(sys.argv) > 3:
            shot.save(sys.argv[3])
        session.xdotool("key", "Escape")
        harness.wait_until(lambda: session.screenshot().pixel(*corner) != WHITE,
                           what="the view to leave")
    return 0


if __name__ == "__main__":
    raise SystemExit(harness.run_test(main))
