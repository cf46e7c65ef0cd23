"""End to end, pic1 from the keyboard in the real window: Tab onto pic1 shows a frame just outside
it; → five times moves the crosshair five device pixels right of where it started, the read-out
reads there, and a screen reader on the AT-SPI bus is given the reading as a notification; End
reads the last column; a click puts the crosshair on the pixel clicked.
Usage: test_crosshair.py BINARY [SCALE]"""

import re
import sys

import accessibility_bus
import harness

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
CYAN = (0, 255, 255)
READING = re.compile(r"t = (-?\d+(?:,\d+)?) с   v = (-?\d+(?:,\d+)?) м/с(   на линии .*)?")


def number(text):
    return float(text.replace(",", "."))


def main():
    import pyatspi
    binary = sys.argv[1]
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, scale=scale, screen=(1280 * scale, 1024 * scale),
                         extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        px, py, pw, ph = session.control_rect("pic1")
        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2")):
            session.type_into(field, text)
        session.click("cmd1")
        mapping = session.area_mapping(-1, 10, 10, -1)
        x0, y0 = mapping.pixel(0, 0)
        harness.wait_until(lambda: session.screenshot().pixel(px + pw // 2, py + y0) == CYAN,
                           what="the t axis")

        # Away from pic1, so that the pointer reads nothing there.
        session.xdotool("mousemove", "--sync", str(px + pw + 40 * scale), str(py + ph // 2))
        harness.wait_until(lambda: session.read_out()[-1:] in ([], [""]),
                           what="an empty read-out")
        # From the last field the tab order runs cmd5, cmd4, cmd3, cmdExit, pic1.
        session.click("txt8")
        session.xdotool("mousemove", "--sync", str(px + pw + 40 * scale), str(py + ph // 2))
        for _ in range(5):
            session.xdotool("key", "Tab")

        def shown():
            log = session.read_out()
            return log[-1] if log else ""

        harness.wait_until(lambda: shown() == "t = 0,00 с   v = 0,00 м/с".replace(
            "0,00", "0,000" if scale == 2 else "0,00"), timeout=5,
            what=f"the crosshair where the axes cross, showing {shown()!r}")
        # The frame: 2 logical pixels just outside pic1, pic1's own edge pixels untouched. It is
        # painted on the event loop's next pass after the read-out, which a loaded machine may
        # not have reached by the first screenshot.
        framed = ((px - 1, py + ph // 2), (px + pw, py + ph // 2), (px + pw // 2, py - 1),
                  (px + pw // 2, py + ph), (px - 2 * scale, py - 2 * scale))
        shots = [None]

        def frame_shown():
            shots[0] = session.screenshot()
            return all(shots[0].pixel(x, y) not in (WHITE, BLACK) for x, y in framed)

        try:
            harness.wait_until(frame_shown, timeout=5, what="the focus frame")
        except harness.HarnessError:
            pass
        shot = shots[0]
        for x, y in framed:
            harness.check(shot.pixel(x, y) not in (WHITE, BLACK),
                          f"no focus frame at {x},{y}: {shot.pixel(x, y)}")
        for x, y in ((px, py + ph // 2 + 40), (px + pw - 1, py + 40), (px + pw // 2, py)):
            harness.check(shot.pixel(x, y) == WHITE, f"pic1's own pixel {x},{y} changed")

        for _ in range(5):
            session.xdotool("key", "Right")
        at = (x0 + 5, y0)

        def reads_there():
            match = READING.fullmatch(shown())
            return match and mapping.pixel(number(match[1]), number(match[2])) == at

        harness.wait_until(reads_there, timeout=5,
                           what=f"a reading of pixel {at}, showing {shown()!r}")
        # The arm above the crosshair is the picture inverted: black on white right of the v
        # axis, where the crosshair now stands, and the axis cyan where it started.
        arm_y = py + y0 - 4 * scale
        harness.wait_until(lambda: session.screenshot().pixel(px + at[0], arm_y) == BLACK,
                           timeout=5, what="the crosshair's arm five pixels right")
        harness.check(session.screenshot().pixel(px + x0, arm_y) == CYAN,
                      "the crosshair's arm is still on the v axis")

        # What a screen reader is given to speak and to braille: a notification holding a
        # label with the reading, both showing.
        window = harness.wait_until(accessibility_bus.find_window,
                                    what="the window on the AT-SPI bus")
        reading = shown()

        def showing(item):
            return item.getState().contains(pyatspi.STATE_SHOWING)

        def told():
            return ["".join(label.name for label in item if showing(label))
                    for item in accessibility_bus.accessibles(window)
                    if item.getRole() == pyatspi.ROLE_NOTIFICATION and showing(item)]

        harness.wait_until(lambda: reading in told(), timeout=5,
                           what=f"a notification of {reading!r}, not {told()!r}")

        # End: the last device column, which reads the t axis' end.
        session.xdotool("key", "End")
        harness.wait_until(lambda: shown().startswith("t = 10,00"), timeout=5,
                           what=f"the last column, showing {shown()!r}")
        match = READING.fullmatch(shown())
        harness.check(mapping.pixel(number(match[1]), number(match[2])) == (pw - 1, y0),
                      f"{shown()!r} is not the last column")

        # A click puts the crosshair on the very device pixel the pointer reads, an odd one at
        # scale 2 too; → then goes on from there.
        target = tuple(value | 1 for value in (x0 + 7, y0 - 9))
        session.xdotool("mousemove", "--sync", str(px + target[0]), str(py + target[1]))
        session.xdotool("click", "1")
        session.xdotool("key", "Right")
        after = (target[0] + 1, target[1])

        def reads(pixel):
            match = READING.fullmatch(shown())
            return match and mapping.pixel(number(match[1]), number(match[2])) == pixel

        harness.wait_until(lambda: reads(after), timeout=5,
                           what=f"a reading of pixel {after}, showing {shown()!r}")
    print(f"ok: scale {scale}")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main)
