"""End to end from the keyboard: Enter in the t-axis step field draws the axes, Enter in the a
field draws the line; a hidden v0 selected with Ctrl+A shows nothing of itself and gives nothing
to either X clipboard, and shown again it copies as usual. Usage: test_keyboard_and_hidden_values.py
BINARY"""

import subprocess
import sys

import harness

CYAN = (0, 255, 255)
RED = (255, 0, 0)
SILVER = (192, 192, 192)
# A text caret is drawn by inverting what lies under it.
CARET = tuple(255 - channel for channel in SILVER)
T_MAX = V_MAX = 10
# Inside a field's frame, clear of the border.
INSET = 3
SENTINELS = {"clipboard": "clipboard before", "primary": "primary selection before"}


def main():
    binary = sys.argv[1]
    with harness.Session(binary) as session:
        px, py, _, _ = session.control_rect("pic1")
        mapping = session.area_mapping(-1, V_MAX, T_MAX, -1)

        def pixel(t, v):
            x, y = mapping.pixel(t, v)
            return (px + x, py + y)

        def xclip(*args, text=None):
            # xclip -i stays behind to serve the selection until another client takes it.
            return subprocess.run(["xclip", *args], env=session.env, input=text, text=True,
                                  stdout=subprocess.PIPE if text is None else subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL).stdout

        def clipboards():
            return {name: xclip("-o", "-selection", name) for name in SENTINELS}

        for field, text in (("txt2", "10"), ("txt5", "10"), ("txt6", "2"), ("txt3", "2")):
            session.type_into(field, text)
        session.xdotool("key", "Return")
        axis = pixel(5.5, 0)
        harness.wait_until(lambda: session.screenshot().pixel(*axis) == CYAN,
                           what="the t axis after Enter in txt3")

        session.type_into("txt7", "2")
        session.type_into("txt8", "0.5")
        session.xdotool("key", "KP_Enter")
        end = pixel(10, 7)
        harness.wait_until(lambda: session.screenshot().pixel(*end) == RED,
                           what="the line's end after keypad Enter in txt8")

        session.click("Command2")
        for name, text in SENTINELS.items():
            xclip("-i", "-selection", name, text=text)
        harness.check(clipboards() == SENTINELS, f"clipboards hold {clipboards()}")
        session.click("txt7")
        session.xdotool("key", "--clearmodifiers", "ctrl+a")
        session.xdotool("key", "--clearmodifiers", "ctrl+c")
        x, y, width, height = session.control_rect("txt7")
        shot = session.settled_screenshot()
        inside = {(i, j): shot.pixel(i, j) for j in range(y + INSET, y + height - INSET)
                  for i in range(x + INSET, x + width - INSET)}
        shown = set(inside.values()) - {SILVER}
        caret_columns = {i for (i, _), rgb in inside.items() if rgb == CARET}
        harness.check(shown <= {CARET} and len(caret_columns) <= 1,
                      f"hidden v0 selected shows {sorted(shown)[:4]}")
        harness.check(clipboards() == SENTINELS, f"hidden v0 copied: {clipboards()}")

        session.click("Command3")
        session.click("txt7")
        session.xdotool("key", "--clearmodifiers", "ctrl+a")
        session.xdotool("key", "--clearmodifiers", "ctrl+c")
        copied = harness.wait_until(lambda: clipboards()["clipboard"] == "2" and clipboards(),
                                    what="v0 on the clipboard once shown")
        harness.check(copied["primary"] == "2", f"shown v0 selected: {copied}")
    print("ok: Enter drew the axes and the line; hidden v0 showed and copied nothing")
    return 0


if __name__ == "__main__":
    harness.run_test(main, tools=("xclip",))
