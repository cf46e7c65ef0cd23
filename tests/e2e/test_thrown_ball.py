"""End to end, the ball thrown up in the real window: the v axis set to start at −10 through the
menu bar («Вид» → «Нижний край оси Ov…», from the keyboard), t to 2 s and v to 10 м/с, the line v0 = 10, a = −10
from corner to corner, and its displacement from 0 to 2 s tinting equal areas above and below
v = 0. Usage: test_thrown_ball.py BINARY [SCALE]"""

import sys

import harness
from test_displacement import ABOVE, BELOW, Window

RED = (255, 0, 0)
LOWER_END_TITLE = "Нижний край оси Ov"


def main():
    binary = sys.argv[1]
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with harness.Session(binary, scale=scale, screen=(1280 * scale, 1024 * scale)) as session:
        window = Window(session)
        window.mapping = session.area_mapping(-1, 10, 2, -10)
        for field, text in (("txt2", "2"), ("txt3", "0,5"), ("txt5", "10"), ("txt6", "2")):
            session.type_into(field, text)
        # Alt alone goes to the bar in any keyboard layout (a Cyrillic key typed by xdotool remaps
        # the keyboard, which the program may see late): «Вид» is the third menu, the item its
        # first.
        session.xdotool("key", "alt")
        session.xdotool("key", "--delay", "100", "Right", "Right", "Down", "Return")
        dialog = harness.wait_until(
            lambda: session.xdotool("search", "--onlyvisible", "--name", f"^{LOWER_END_TITLE}$",
                                    check=False).split(), what="the lower end's dialog")[0]
        session.xdotool("windowfocus", "--sync", dialog)
        session.xdotool("key", "ctrl+a")
        session.xdotool("type", "--delay", "10", "--", "-10")
        session.xdotool("key", "Return")
        harness.wait_until(
            lambda: not session.xdotool("search", "--onlyvisible", "--name",
                                        f"^{LOWER_END_TITLE}$", check=False),
            what="the dialog to close")
        session.xdotool("windowfocus", "--sync", session.window)
        session.click("cmd1")
        session.click("Command1")
        session.type_into("txt7", "10")
        session.type_into("txt8", "-10")
        session.click("cmd3")
        # From the top left corner of the area to its bottom right: the whole flight.
        harness.wait_until(lambda: window.pixel(session.screenshot(), 2, -10) == RED,
                           what="the line's end in the bottom right corner")
        shot = session.settled_screenshot()
        harness.check(window.pixel(shot, 0, 10) == RED, "the line does not start at (0; 10)")
        harness.check(window.pixel(shot, 1, 0) == RED, "the line does not cross v = 0 at 1 s")

        # From the keyboard, the crosshair left of the line: «до» offers the line's end.
        window.shade("Shift+F10", "2", "2")
        window.unfocus()
        shaded = session.settled_screenshot()
        area = window.area(shaded)
        pixels = [tuple(area[i:i + 3]) for i in range(0, len(area), 3)]
        above, below = pixels.count(ABOVE), pixels.count(BELOW)
        harness.check(above > 1000, f"only {above} pixels tinted above v = 0")
        # Equal triangles, but for a row of pixels at most.
        harness.check(abs(above - below) <= window.pic1[2],
                      f"{above} pixels tinted above v = 0, {below} below")
    return 0


if __name__ == "__main__":
    harness.run_test(main, tools=("xclip",))
