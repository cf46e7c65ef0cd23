"""End to end with Orca itself: the window is announced as a frame with its title, every field by
a name of its own (the two «Максимальное значение» fields no longer sound alike), and nothing of a
hidden v0 is spoken through any edit of the table the AT-SPI listener test uses. Usage:
test_screen_reader.py BINARY"""

import sys

import accessibility_bus
import harness
import screen_reader
from test_hidden_values_unheard import A, EDITS, HIDDEN, V0

# The fields in their tab order, from txt2 on.
FIELDS = ("Ось Ot: максимальное значение", "Ось Ot: шаг подписи делений",
          "Ось Ov: максимальное значение", "Ось Ov: шаг подписи делений", V0, A)
# What the edits type over the hidden value, and how Orca names its comma as a key.
TYPED = "9"
COMMA = "comma"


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
            harness.check(f"{harness.TITLE} frame." in heard, f"the window announced as {heard}")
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
                session.xdotool("key", "--clearmodifiers", "ctrl+a")
                session.xdotool("type", "--delay", "10", HIDDEN)
                for key in keys:
                    if key.startswith("type:"):
                        session.xdotool("type", "--delay", "10", key[len("type:"):])
                    else:
                        session.xdotool("key", "--clearmodifiers", key)
                # Orca speaks in the order things happen: what the edit made it say comes first.
                session.xdotool("key", "Tab")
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
    print(f"ok: {len(FIELDS)} fields announced by their names, {len(EDITS)} edits unspoken")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main, tools=("orca",))
