"""End to end with Orca itself: the window is announced as a frame with its title, every field by
a name of its own (the two «Максимальное значение» fields no longer sound alike), nothing of a
hidden v0 is spoken through any edit of the table the AT-SPI listener test uses, and the read-out
of the crosshair is spoken as it moves. Usage: test_screen_reader.py BINARY"""

import re
import sys

import accessibility_bus
import harness
import screen_reader
from test_hidden_values_unheard import A, EDITS, HIDDEN, V0, type_and_edit

# The fields in their tab order, from txt2 on.
FIELDS = ("Ось Ot: максимальное значение", "Ось Ot: шаг подписи делений",
          "Ось Ov: максимальное значение", "Ось Ov: шаг подписи делений", V0, A)
PICTURE = "Область графика"
CYAN = (0, 255, 255)
READING = re.compile(r"t = (-?\d+(?:,\d+)?) с   v = (-?\d+(?:,\d+)?) м/с(   на линии .*)?")
# What the edits type over the hidden value, and how Orca names its comma as a key.
TYPED = "9"
COMMA = "comma"


def number(text):
    return float(text.replace(",", "."))


def announces(name):
    """Orca announcing the object called name as it takes the focus."""
    return lambda utterance: utterance.startswith(name + " ")


def main():
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        window = harness.wait_until(accessibility_bus.find_window,
                                    what="the window on the AT-SPI bus")
        descriptions = {name: accessibility_bus.find_named(window, name).description
                        for name in (V0, A)}
        with screen_reader.Orca(session) as orca:
            session.xdotool("windowfocus", "--sync", session.window)
            heard = orca.wait_for(announces(FIELDS[0]), what="the first field announced")
            # Orca 43 ends the window's announcement with a full stop, Orca 48 without.
            harness.check({f"{harness.TITLE} frame.", f"{harness.TITLE} frame"} & set(heard),
                          f"the window announced as {heard}")
            for name in FIELDS[1:]:
                session.xdotool("key", "Tab")
                heard += orca.wait_for(announces(name), what=f"{name!r} announced")
            by_label = [utterance for utterance in heard
                        if utterance.startswith(("Максимальное значение", "Шаг подписи"))]
            harness.check(not by_label, f"fields announced by their labels: {by_label}")

            # The focus is in a; v0 gets its value while it can be seen.
            session.xdotool("key", "shift+Tab")
            orca.wait_for(announces(V0), what="v0 announced")
            session.xdotool("key", "--clearmodifiers", "ctrl+a")
            session.xdotool("type", "--delay", "10", HIDDEN)
            session.click("Command2")
            session.click("txt7")
            orca.wait_for(lambda utterance: utterance.startswith(V0 + " password text"),
                          what="the hidden v0 announced as a password field")

            told = {}
            for name, keys in EDITS.items():
                # Orca speaks in the order things happen: what the edit made it say comes first.
                type_and_edit(session, keys)
                heard = orca.wait_for(announces(A), what=f"a announced after {name}")
                session.xdotool("key", "shift+Tab")
                orca.wait_for(announces(V0), what=f"v0 announced after {name}")
                for utterance in heard:
                    rest = utterance
                    for known in (*descriptions.values(), A, V0):
                        rest = rest.replace(known, "")
                    if any(character in rest for character in HIDDEN + TYPED) or COMMA in rest:
                        told.setdefault(name, []).append(utterance)
            harness.check(not told, f"Orca spoke of the hidden v0: {told}")

            # The read-out, spoken as the crosshair moves over the axes 10 / 2 / 10 / 2.
            axes = zip(("txt2", "txt3", "txt5", "txt6"), FIELDS, ("10", "2", "10", "2"))
            for field, name, text in axes:
                session.type_into(field, text)
                box = accessibility_bus.find_named(window, name).queryText()
                harness.wait_until(lambda: box.getText(0, -1) == text, what=f"{text} in {field}")
            session.click("cmd1")
            px, py, pw, ph = session.control_rect("pic1")
            mapping = session.area_mapping(-1, 10, 10, -1)
            x0, y0 = mapping.pixel(0, 0)
            harness.wait_until(lambda: session.screenshot().pixel(px + pw // 2, py + y0) == CYAN,
                               what="the t axis")
            # From a, the tab order runs cmd5, cmd4, cmd3, cmdExit, pic1; the pointer is away.
            session.click("txt8")
            session.xdotool("mousemove", "--sync", str(px + pw + 40), str(py + ph // 2))
            orca.since()
            for _ in range(5):
                session.xdotool("key", "Tab")
            orca.wait_for(announces(PICTURE), what="the graph announced")
            for _ in range(5):
                session.xdotool("key", "Right")

            def reading_there():
                shown = (session.read_out() or [""])[-1]
                match = READING.fullmatch(shown)
                there = match and mapping.pixel(number(match[1]), number(match[2]))
                return shown if there == (x0 + 5, y0) else None

            reading = harness.wait_until(reading_there, what="the read-out five pixels right")
            orca.wait_for(lambda utterance: reading in utterance,
                          what=f"Orca to speak the read-out {reading!r}")
    print(f"ok: {len(FIELDS)} fields announced by their names, {len(EDITS)} edits unspoken, "
          f"the read-out {reading!r} spoken")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main, tools=("orca",))
