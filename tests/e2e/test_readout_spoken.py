"""End to end with Orca itself: the read-out is spoken. Tab onto the graph and Orca says where
the crosshair stands once it has stayed there; → five times in a row and it says the first step
and where the crosshair stopped, nothing in between; the mouse resting on the velocity line, with
the focus in a field, and it says the reading with the line's own value.
Usage: test_readout_spoken.py BINARY"""

import sys

import accessibility_bus
import harness
import screen_reader

# Orca names the role of what it speaks: the reading comes as a notification, in the same
# utterance (Orca 43) or the one before (Orca 48).
TOLD = "notification "


def told(utterance):
    return utterance.removeprefix(TOLD).startswith("t = ")


def reading(utterance):
    """The read-out's text in what Orca said of it; Orca ends a sentence with a full stop."""
    return utterance.removeprefix(TOLD).removesuffix(".")


def main():
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        px, py, pw, ph = session.control_rect("pic1")
        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2"),
                            ("txt7", "2"), ("txt8", "0,5")):
            session.type_into(field, text)
        session.click("cmd1")
        session.click("cmd3")
        mapping = session.area_mapping(-1, 10, 10, -1)
        end = mapping.pixel(10, 7)
        harness.wait_until(lambda: session.screenshot().pixel(px + end[0], py + end[1])
                           == (255, 0, 0), timeout=30, what="the line's end")
        away = (str(px + pw + 40), str(py + ph // 2))
        session.xdotool("mousemove", "--sync", *away)
        session.click("txt8")
        session.xdotool("mousemove", "--sync", *away)
        with screen_reader.Orca(session) as orca:
            # From the last field the tab order runs cmd5, cmd4, cmd3, cmdExit, pic1.
            for _ in range(5):
                session.xdotool("key", "Tab")
            heard = orca.wait_for(told, what="the crosshair's place told")
            harness.check(any(utterance.startswith("Область графика image")
                              for utterance in heard),
                          f"pic1 not announced before the reading: {heard}")
            harness.check(reading(heard[-1]) == "t = 0,00 с   v = 0,00 м/с",
                          f"told {heard[-1]!r} where the axes cross")
            harness.check(heard[-1].startswith(TOLD)
                          or [utterance.removesuffix(".") for utterance in heard[-2:-1]]
                          == [TOLD.strip()],
                          f"the reading not told as a notification: {heard}")

            # A tenth of a second apart: quicker than the half second between readings told.
            session.xdotool("key", "--delay", "100", *["Right"] * 5)
            stopped = "t = 0,08 с   v = 0,00 м/с"
            harness.wait_until(lambda: session.read_out()[-1:] == [stopped], timeout=5,
                               what=f"the read-out five pixels right: {session.read_out()[-1:]}")
            heard = orca.wait_for(
                lambda utterance: told(utterance) and reading(utterance) == stopped,
                what=f"{stopped!r} told")
            steps = [reading(utterance) for utterance in heard if told(utterance)]
            harness.check(len(steps) <= 2, f"every step told: {steps}")

            # The mouse resting on the line at t = 4 while the focus is in a field.
            session.click("txt2")
            orca.wait_for(lambda utterance: utterance.startswith("Ось Ot: максимальное значение"),
                          what="txt2 announced")
            x, y = mapping.pixel(4, 4)
            session.xdotool("mousemove", "--sync", str(px + x), str(py + y - 1))
            heard = orca.wait_for(
                lambda utterance: told(utterance)
                and reading(utterance).endswith("на линии v = 4,00 м/с"),
                what="the reading on the line told")

            # With a second line drawn, the reading names the line by its number, as shown.
            session.type_into("txt7", "8")
            session.type_into("txt8", "-1")
            session.click("cmd3")
            x, y = mapping.pixel(2, 3)
            session.xdotool("mousemove", "--sync", str(px + x), str(py + y - 1))
            heard = orca.wait_for(
                lambda utterance: told(utterance)
                and reading(utterance).endswith("на линии 1: v = 3,00 м/с"),
                what="the reading on line 1 told")
    print(f"ok: the read-out spoken, {heard[-1]!r}")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main, tools=("orca",))
