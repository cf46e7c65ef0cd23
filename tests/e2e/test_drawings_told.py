"""End to end with Orca itself: the end of each drawing is told. After the axes, the grid and the
line (drawn with v0 and a hidden) Orca speaks a notification, with its text on the braille
display as well (Orca logs what it writes there, no display needed), and nothing it says or
brailles names the hidden v0 or a. Usage: test_drawings_told.py BINARY"""

import re
import sys

import accessibility_bus
import harness
import screen_reader

# v0 and a, and digits no other text of this use holds.
HIDDEN = re.compile(r"[346]")
TOLD = {
    "cmd1": "Оси построены: t до 10 с, v до 10 м/с",
    "Command1": "Сетка построена",
    "cmd3": "График скорости построен до t = 10 с",
}


def spoken_as(text):
    """Orca speaks the notification's text alone (its role before it) and ends with a stop."""
    return lambda utterance: utterance.removesuffix(".").endswith(text)


def main():
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2"),
                            ("txt7", "3,4"), ("txt8", "0,6")):
            session.type_into(field, text)
        session.click("Command2")
        with screen_reader.Orca(session, braille=True) as orca:
            for button, text in TOLD.items():
                session.click(button)
                orca.wait_for(spoken_as(text), what=f"{text!r} told", timeout=30)
                harness.wait_until(lambda: any(text in line for line in orca.brailled()),
                                   timeout=10,
                                   what=f"{text!r} on the braille display: {orca.brailled()}")
            said = orca.spoken() + orca.brailled()
    # The button names (cmd3 is «Построить график скорости») hold none of these digits.
    leaks = [line for line in said if HIDDEN.search(line.replace("10", ""))]
    harness.check(not leaks, f"hidden v0 or a told: {leaks}")
    print("ok: the axes, the grid and the hidden line told, spoken and in braille")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main, tools=("orca",))
