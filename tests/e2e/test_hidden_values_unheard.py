"""End to end, a hidden v0 gives nothing of itself to assistive technology: an AT-SPI listener on
the program's text events receives nothing from the field through any edit of a table, while the
same edits of the field shown give the listener its text (so the listener is seen to hear). The
field's text, length, caret and selection read as those of an empty field, and Undo there leaves
the value in effect. Usage: test_hidden_values_unheard.py BINARY"""

import sys
import threading

import accessibility_bus
import harness

V0 = "Начальная скорость v0, м/с"
A = "Ускорение a, м/с²"
HIDDEN = "7,3"
EVENTS = ("object:text-changed", "object:text-caret-moved", "object:text-selection-changed",
          "object:property-change")
# Each edit as xdotool key names, starting from the whole value in the field and the caret at
# its end; "type:" types its text.
EDITS = {
    "BackSpace": ["End", "BackSpace"],
    "Delete": ["Home", "Delete"],
    "Ctrl+A then Delete": ["ctrl+a", "Delete"],
    "Shift+Delete": ["ctrl+a", "shift+Delete"],
    "Ctrl+Z": ["End", "BackSpace", "ctrl+z"],
    "Ctrl+Shift+Z": ["End", "BackSpace", "ctrl+z", "ctrl+shift+z"],
    "typing over a selection": ["ctrl+a", "type:9"],
    "Ctrl+A then Ctrl+C": ["ctrl+a", "ctrl+c"],
}


class Listener:
    """What the program sends on the AT-SPI bus, as a screen reader would receive it."""

    def __init__(self):
        import pyatspi
        self.lock = threading.Lock()
        self.events = []
        for kind in (*EVENTS, "focus:"):
            pyatspi.Registry.registerEventListener(self._heard, kind)
        self.thread = threading.Thread(target=pyatspi.Registry.start, daemon=True)
        self.thread.start()

    def _heard(self, event):
        try:
            source = event.source.name
        except Exception:  # an object already gone
            source = None
        with self.lock:
            self.events.append((event.type, source, event.detail1, event.detail2,
                                str(event.any_data)))

    def take(self):
        with self.lock:
            events, self.events = self.events, []
        return events

    def stop(self):
        import pyatspi
        pyatspi.Registry.stop()


def type_and_edit(session, keys):
    """With the focus in v0, puts HIDDEN there by typing, makes the edit (a key, or "type:TEXT"),
    and presses Tab: the focus going on to a comes after everything the edit caused."""
    session.xdotool("key", "--clearmodifiers", "ctrl+a")
    session.xdotool("type", "--delay", "10", HIDDEN)
    for key in keys:
        if key.startswith("type:"):
            session.xdotool("type", "--delay", "10", key[len("type:"):])
        else:
            session.xdotool("key", "--clearmodifiers", key)
    session.xdotool("key", "Tab")


def edit(session, listener, keys):
    """The edit, and what v0 sent meanwhile. The focus is back in v0 at the end."""
    type_and_edit(session, keys)
    heard = focus_moves_to(listener, A)
    # Back in v0, whatever its coming back told is not part of the edit.
    session.xdotool("key", "shift+Tab")
    focus_moves_to(listener, V0)
    return [event for event in heard if event[0] != "focus:" and event[1] == V0]


def focus_moves_to(listener, name):
    """Everything heard until the focus moves to the object called name."""
    heard = []

    def focused():
        heard.extend(listener.take())
        return any(kind == "focus:" and source == name for kind, source, *_ in heard)

    harness.wait_until(focused, what=f"{name} to take the focus")
    return heard


def main():
    import pyatspi
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}) as session:
        window = harness.wait_until(accessibility_bus.find_window,
                                    what="the window on the AT-SPI bus")
        listener = Listener()
        try:
            session.click("txt7")
            focus_moves_to(listener, V0)
            # Shown, the same edits tell the listener about the text: it hears what there is.
            shown = {name: edit(session, listener, keys) for name, keys in EDITS.items()}
            told = [name for name, events in shown.items()
                    if any(character in text for *_, text in events for character in HIDDEN)]
            harness.check(told, f"the shown field told nothing: {shown}")

            session.click("Command2")
            session.click("txt7")
            focus_moves_to(listener, V0)
            for name, keys in EDITS.items():
                heard = edit(session, listener, keys)
                harness.check(not heard, f"{name} in the hidden v0 sent {heard}")

            # The field as a screen reader reads it, after the last edit has left HIDDEN in it.
            session.xdotool("key", "--clearmodifiers", "ctrl+a")
            field = harness.wait_until(lambda: accessibility_bus.find_named(window, V0),
                                       what="v0 on the AT-SPI bus")
            text = field.queryText()
            read = (text.getText(0, -1), text.characterCount, text.caretOffset,
                    text.getNSelections())
            harness.check(read == ("", 0, 0, 0), f"the hidden v0 reads as {read}")
            harness.check(field.getRole() == pyatspi.ROLE_PASSWORD_TEXT,
                          f"the hidden v0 is a {field.getRoleName()}")
        finally:
            listener.stop()
    print(f"ok: {len(EDITS)} edits of the hidden v0 sent nothing; shown, {len(told)} told")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main)
