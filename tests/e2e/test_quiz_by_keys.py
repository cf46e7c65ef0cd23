"""End to end with Orca itself: a blind pupil walks the quiz by keys alone. With v0 and a hidden,
Tab onto the graph, Ctrl+Home and Ctrl+End find the line's start and end, Ctrl+Right its grid
crossings and where it crosses v = 0; each is told by name, with «на линии» and no value. Nothing
Orca says holds v0 or a as typed, nor a number finer than the read-out's two decimals.
Usage: test_quiz_by_keys.py BINARY"""

import re
import sys

import accessibility_bus
import harness
import screen_reader

# Finer than a pixel of the graph tells apart: read off the picture, neither can be heard.
V0, A = "3,737", "-0,4537"
SECRETS = ("3,737", "3.737", "0,4537", "0.4537")
DECIMALS = re.compile(r"\d+,(\d+)")


def said_place(name):
    """Orca speaks the place's name, its reading and «на линии»; nothing may follow it there."""
    def told(utterance):
        text = utterance.removeprefix("notification ").removesuffix(".")
        return text.startswith(name) and "t = " in text
    return told


def main():
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        # The teacher sets the task.
        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2"),
                            ("txt7", V0), ("txt8", A)):
            session.type_into(field, text)
        for button in ("cmd1", "Command1", "Command2", "cmd3"):
            session.click(button)
        px, py, _, _ = session.control_rect("pic1")
        end = session.area_mapping(-1, 10, 10, -1).pixel(10, 3.737 - 4.537)
        harness.wait_until(lambda: session.screenshot().pixel(px + end[0], py + end[1])
                           == (255, 0, 0), timeout=30, what="the line's end")
        session.click("txt2")
        with screen_reader.Orca(session) as orca:
            # From txt2 the tab order runs the six fields, cmd5, cmd4, cmd3, cmdExit, pic1.
            session.xdotool("key", "--delay", "50", *["Tab"] * 10)
            orca.wait_for(lambda utterance: utterance.startswith("Область графика"),
                          what="the graph focused", timeout=15)
            heard = {}
            for keys, name in (("ctrl+End", "конец линии"), ("ctrl+Home", "начало линии"),
                               ("ctrl+Right", "пересечение с сеткой t = 1 с")):
                session.xdotool("key", keys)
                heard[name] = orca.wait_for(said_place(name), what=f"«{name}» told")[-1]
            # On along the line to where it crosses v = 0, past the grid's crossings.
            for _ in range(20):
                session.xdotool("key", "ctrl+Right")
                told = orca.wait_for(said_place("пересечение"), what="the next crossing")[-1]
                if "пересечение с осью t" in told:
                    heard["v = 0"] = told
                    break
            harness.check("v = 0" in heard, f"no crossing of v = 0 told: {heard}")
            said = orca.spoken()
    for name, utterance in heard.items():
        harness.check(utterance.removesuffix(".").endswith("на линии"),
                      f"«{name}» told with more than «на линии»: {utterance!r}")
    leaks = [u for u in said if any(secret in u for secret in SECRETS)]
    harness.check(not leaks, f"v0 or a told: {leaks}")
    fine = [u for u in said if any(len(d) > 2 for d in DECIMALS.findall(u))]
    harness.check(not fine, f"numbers finer than the read-out: {fine}")
    print(f"ok: the hidden line walked by keys: {list(heard.values())}")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main, tools=("orca",))
