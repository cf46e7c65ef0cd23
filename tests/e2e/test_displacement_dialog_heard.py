"""End to end with Orca itself: the «Перемещение» dialog's fields are read with their values.
Opened from the keyboard on the line, the dialog puts the focus in «до t =», which holds the
line's end, 10, all of it selected; Shift+Tab goes to «от t =», which holds 0. Orca says each
field's name and then its whole value, never a part of it, nor the value before the field.
Usage: test_displacement_dialog_heard.py BINARY"""

import re
import sys

import accessibility_bus
import harness
import screen_reader
from test_displacement import Window

NUMBER = re.compile(r"\d+(?:,\d+)?")


def heard_field(orca, name, value):
    """Waits until Orca has named the field and said a number after it, in the same utterance
    (Orca 48) or the next (Orca 43); checks the numbers said from the dialog's coming to there."""
    heard = []

    def said():
        heard.extend(orca.since())
        for index, utterance in enumerate(heard):
            if utterance.startswith(name):
                after = utterance[len(name):] + " " + " ".join(heard[index + 1:index + 2])
                if NUMBER.search(after):
                    return heard[:index], NUMBER.findall(after)
        return None

    before, numbers = harness.wait_until(said, timeout=15,
                                         what=f"{name} with its value; Orca said {heard}")
    harness.check(numbers[:1] == [value], f"{name} read as {numbers}, not {value}: {heard}")
    harness.check(not any(NUMBER.fullmatch(utterance.removesuffix(".").split(" ")[0])
                          for utterance in before),
                  f"a value said before its field: {heard}")


def main():
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2"),
                            ("txt7", "2"), ("txt8", "0,5")):
            session.type_into(field, text)
        session.click("cmd1")
        session.click("cmd3")
        window = Window(session)
        harness.wait_until(lambda: window.pixel(session.screenshot(), 10, 7) == (255, 0, 0),
                           timeout=30, what="the line's end")
        with screen_reader.Orca(session) as orca:
            # The Menu key on pic1, its crosshair left of the line's start: «до» offers its end.
            window.menu("Menu key")
            window.choose_last_item()
            harness.wait_until(window.dialog, what="the dialog")
            heard_field(orca, "до t = (с)", "10")
            session.xdotool("key", "shift+Tab")
            heard_field(orca, "от t = (с)", "0")
            session.xdotool("key", "Escape")
            harness.wait_until(lambda: not window.dialog(), what="the dialog to close")
    print("ok: the dialog's fields read with their values")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main, tools=("orca",))
