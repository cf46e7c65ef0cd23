"""End to end, a task kept in a file: in the real window, the axes, the grid, two lines, the
displacement under the first and v0 and a hidden are saved with Ctrl+S through the real dialog;
the program ends with «Выход» and is started again, and the task opens with the same pixels,
fields and hidden state, from the command line (MODE command-line) or through «Файл» → «Открыть
задачу…» and the real open dialog, reached from the keyboard with Alt and the arrows (MODE
menu).
Usage: test_task_file.py BINARY MODE"""

import os
import shutil
import sys
import tempfile

import harness

# xdotool types Cyrillic by remapping keys as it goes, and may drop a letter: the dialogs are given
# a Latin name, and the command line (which nothing types) the Russian one.
TYPED_NAME = "task 2.5"
NAME = "Задача 2.5"
SILVER = (192, 192, 192)
FIELDS = ("txt2", "txt3", "txt5", "txt6", "txt7", "txt8")
MODES = ("command-line", "menu")


def crop(session, shot, name):
    """A control's pixels on the screen, row by row."""
    x0, y0, width, height = session.control_rect(name)
    return [shot.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def windows_titled(session, title):
    return session.xdotool("search", "--onlyvisible", "--name", f"^{title}$", check=False).split()


def wait_for_focus(session, window, what):
    harness.wait_until(lambda: session.xdotool("getwindowfocus", check=False) == window,
                       what=what)


def through_dialog(session, title, path):
    """Types path into the file dialog of that title, which has the focus, and accepts it."""
    dialog = harness.wait_until(lambda: windows_titled(session, title), what=title)[0]
    wait_for_focus(session, dialog, f"{title} to have the focus")
    session.xdotool("key", "--clearmodifiers", "ctrl+a")
    session.xdotool("type", "--delay", "5", path)
    session.xdotool("key", "Return")
    harness.wait_until(lambda: not windows_titled(session, title), what=f"{title} to close")
    # No window manager gives the focus back when a dialog closes.
    session.xdotool("windowfocus", "--sync", session.window)


def popups(session):
    """The program's windows other than its own: a menu, a dialog."""
    found = session.xdotool("search", "--onlyvisible", "--class", "velocity-graph", check=False)
    return [window for window in found.split() if window != session.window]


def shown(session):
    """What the task shows once settled: pic1 and every field, with the focus on «Очистить все»
    (Tab after the last field), so that no caret or focus frame is in what is compared."""
    session.click("txt8")
    session.xdotool("key", "Tab")
    shot = session.settled_screenshot()
    return {name: crop(session, shot, name) for name in ("pic1", *FIELDS)}


def make_task(session):
    for field, text in zip(FIELDS, ("10", "2", "10", "2", "2", "0.5")):
        session.type_into(field, text)
    for button in ("cmd1", "Command1", "cmd3"):
        session.click(button)
        session.settled_screenshot()
    session.type_into("txt7", "8")
    session.type_into("txt8", "-0,5")
    session.click("cmd3")
    session.settled_screenshot()
    # «Перемещение…» from the keyboard for the line drawn last: from 0 to 4.
    x, y, width, height = session.control_rect("pic1")
    session.xdotool("mousemove", "--sync", str(x + 3), str(y + height - 3))
    session.xdotool("click", "1")
    wait_for_focus(session, session.window, "the window to have the focus")
    session.xdotool("key", "shift+F10")
    harness.wait_until(lambda: popups(session), what="the picture's menu")
    session.xdotool("key", "Up", "Return")
    dialog = harness.wait_until(lambda: windows_titled(session, "Перемещение"),
                                what="the displacement's dialog")[0]
    session.xdotool("windowfocus", "--sync", dialog)
    session.xdotool("type", "--delay", "10", "4")
    session.xdotool("key", "Return")
    harness.wait_until(lambda: not windows_titled(session, "Перемещение"),
                       what="the dialog to close")
    session.xdotool("windowfocus", "--sync", session.window)
    session.click("Command2")


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in MODES:
        raise harness.HarnessError(f"MODE is one of {MODES}")
    folder = tempfile.mkdtemp(prefix="velocity-task-")
    home = {"HOME": folder, "XDG_CONFIG_HOME": os.path.join(folder, "config")}
    path = os.path.join(folder, TYPED_NAME + ".vgraph")
    try:
        with harness.Session(binary, extra_env=home) as session:
            harness.check(session.title() == harness.TITLE, f"title {session.title()!r}")
            make_task(session)
            saved = shown(session)
            x, y, _, _ = session.control_rect("txt7")
            harness.check(session.screenshot().pixel(x + 5, y + 5) == SILVER, "v0 is not hidden")
            session.xdotool("key", "ctrl+s")
            through_dialog(session, "Сохранить задачу", path)
            harness.wait_until(lambda: os.path.exists(path), what="the task to be written")
            harness.wait_until(lambda: session.title() == f"{TYPED_NAME} — {harness.TITLE}",
                               what=f"the title to name the task ({session.title()!r})")
            with open(path, encoding="utf-8") as task:
                text = task.read()
            harness.check('"0.5"' not in text and '"-0,5"' not in text,
                          "a hidden value shows in the file")
        # The task saved and unchanged, «Выход» ended the program at once, with status 0.

        name = TYPED_NAME
        args = []
        if mode == "command-line":
            name = NAME
            args = [os.path.join(folder, NAME + ".vgraph")]
            os.rename(path, args[0])
        with harness.Session(binary, extra_env=home, args=args) as session:
            if mode == "menu":
                session.xdotool("windowfocus", "--sync", session.window)
                # Alt alone goes to the bar, on «Файл»; Down opens it, on «Новая задача», and
                # Down again is «Открыть задачу…». (The Cyrillic letters would do it as well, but
                # xdotool types them by remapping keys as it goes, which Qt may see late.)
                session.xdotool("key", "alt")
                session.xdotool("key", "Down")
                harness.wait_until(lambda: popups(session), what="the menu «Файл»")
                session.xdotool("key", "Down", "Return")
                through_dialog(session, "Открыть задачу", path)
            harness.wait_until(lambda: session.title() == f"{name} — {harness.TITLE}",
                               what=f"the task to open ({session.title()!r})")
            opened = shown(session)
            for name in ("pic1", *FIELDS):
                differ = sum(a != b for a, b in zip(saved[name], opened[name]))
                harness.check(differ == 0, f"{name} differs from the saved task in {differ} pixels")
            harness.check(session.warnings() == [], f"warnings: {session.warnings()}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"ok: the task opened again ({mode}) with the same pixels, fields and hidden state")
    return 0


if __name__ == "__main__":
    harness.run_test(main)
