"""End to end, what a screen reader is told: the real program, on the AT-SPI bus of a D-Bus session
of its own, lists a name of its own for every field and button and one for the plotting area.
Usage: test_accessible_tree.py BINARY"""

import os
import shutil
import subprocess
import sys
import tempfile

import harness

# The AT-SPI bus launcher that the session bus starts on demand (Debian's at-spi2-core).
A11Y_SERVICE = "/usr/share/dbus-1/services/org.a11y.Bus.service"
# Set once this script runs inside the D-Bus session it started for itself.
IN_SESSION = "VELOCITY_A11Y_SESSION"

# Each field's name and the label it is labelled by.
FIELDS = {
    "Ось Ot: максимальное значение": "Максимальное значение -",
    "Ось Ot: шаг подписи делений": "Шаг подписи делений -",
    "Ось Ov: максимальное значение": "Максимальное значение -",
    "Ось Ov: шаг подписи делений": "Шаг подписи делений -",
    "Начальная скорость v0, м/с": "v0 =",
    "Ускорение a, м/с²": "a =",
}
BUTTONS = {
    "Построить оси", "Очистить область графика", "Построить график скорости",
    "Стереть график скорости", "Показать сетку", "Скрыть начальные значения",
    "Показать начальные значения", "Очистить все поля и область графика", "Выход из программы",
}
PICTURE = "Область графика"


def missing_accessibility_tools():
    missing = [tool for tool in ("dbus-run-session",) if shutil.which(tool) is None]
    if not os.path.exists(A11Y_SERVICE):
        missing.append("at-spi2-core")
    try:
        import pyatspi  # noqa: F401  (Debian's python3-pyatspi)
    except ImportError:
        missing.append(f"pyatspi for {sys.executable}")
    return missing


def start_accessibility_bus():
    """Asks the session bus for the AT-SPI bus, which starts it: Qt connects to it only if it
    is there when the program starts."""
    from gi.repository import Gio, GLib
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                      GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 10000, None)


def accessibles(root):
    """Every accessible under root, root included, depth first."""
    yield root
    for index in range(root.childCount):
        child = root.getChildAtIndex(index)
        if child is not None:
            yield from accessibles(child)


def labelled_by(accessible):
    import pyatspi
    return {relation.getTarget(index).name
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for index in range(relation.getNTargets())}


def find_window():
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        for child in accessibles(application) if application is not None else ():
            if child.name == harness.TITLE:
                return child
    return None


def main():
    import pyatspi
    binary = sys.argv[1]
    start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}):
        window = harness.wait_until(find_window, what="the window on the AT-SPI bus")
        # Roles as AT-SPI's constants: their names differ between releases (AT-SPI 2.46 says
        # "push button" where 2.56 says "button").
        tree = [(item.getRole(), item.name, item.description, item)
                for item in accessibles(window)]

        fields = {name: item for role, name, _, item in tree
                  if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT)}
        harness.check(sorted(fields) == sorted(FIELDS), f"fields named {sorted(fields)}")
        for name, label in FIELDS.items():
            harness.check(label in labelled_by(fields[name]),
                          f"{name!r} labelled by {sorted(labelled_by(fields[name]))}")
            harness.check(fields[name].description, f"{name!r} has no description")

        # The stop button of a long drawing is there all along, but shows only during one.
        buttons = [name for role, name, _, item in tree if role == pyatspi.ROLE_PUSH_BUTTON
                   and item.getState().contains(pyatspi.STATE_SHOWING)]
        harness.check("Остановить построение" in [name for role, name, _, _ in tree],
                      "the stop button is not named")
        harness.check(len(buttons) == len(set(buttons)), f"buttons share a name: {buttons}")
        harness.check(set(buttons) == BUTTONS, f"buttons named {buttons}")

        pictures = [(name, description) for role, name, description, _ in tree
                    if role == pyatspi.ROLE_IMAGE]
        harness.check(len(pictures) == 1 and pictures[0][0] == PICTURE and pictures[0][1],
                      f"pictures: {pictures}")
    print(f"ok: {len(fields)} fields, {len(buttons)} buttons and the plotting area named")
    return 0


def run_in_own_session():
    """Runs this script again inside a D-Bus session of its own, with a runtime folder of its own
    for the AT-SPI bus's socket, so that tests running side by side never share a bus."""
    runtime = tempfile.mkdtemp(prefix="velocity-a11y-")
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime, **{IN_SESSION: "1"})
        env.pop("AT_SPI_BUS_ADDRESS", None)
        return subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


if __name__ == "__main__":
    missing = harness.missing_tools() + missing_accessibility_tools()
    if missing:
        print("skipped, missing:", " ".join(missing))
        raise SystemExit(harness.SKIP)
    if not os.environ.get(IN_SESSION):
        raise SystemExit(run_in_own_session())
    harness.run_test(main)
