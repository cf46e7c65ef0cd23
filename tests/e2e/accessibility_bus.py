"""What the end-to-end tests of assistive technology share: a D-Bus session of their own with the
AT-SPI bus in it, and the program's accessible objects as pyatspi (Debian's python3-pyatspi) shows
them to a screen reader."""

import os
import shutil
import subprocess
import sys
import tempfile

import harness

# The AT-SPI bus launcher that the session bus starts on demand (Debian's at-spi2-core).
A11Y_SERVICE = "/usr/share/dbus-1/services/org.a11y.Bus.service"
# Set once a script runs inside the D-Bus session it started for itself.
IN_SESSION = "VELOCITY_A11Y_SESSION"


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


def find_window():
    import pyatspi
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        for child in accessibles(application) if application is not None else ():
            if child.name == harness.TITLE:
                return child
    return None


def find_named(root, name):
    for item in accessibles(root):
        if item.name == name:
            return item
    return None


def run_in_own_session():
    """Runs this script again inside a D-Bus session of its own, with a home, settings and runtime
    folder of its own (for the AT-SPI bus's socket, and for whatever a screen reader or the desktop
    settings would write), so that tests running side by side never share a bus and nothing of
    the user's is read or touched."""
    home = tempfile.mkdtemp(prefix="velocity-a11y-")
    try:
        folders = {name: os.path.join(home, folder) for name, folder in (
            ("XDG_RUNTIME_DIR", "runtime"), ("XDG_CONFIG_HOME", "config"),
            ("XDG_DATA_HOME", "data"), ("XDG_CACHE_HOME", "cache"))}
        for folder in folders.values():
            os.makedirs(folder, mode=0o700)
        env = dict(os.environ, HOME=home, GSETTINGS_BACKEND="memory", **folders,
                   **{IN_SESSION: "1"})
        env.pop("AT_SPI_BUS_ADDRESS", None)
        return subprocess.call(["dbus-run-session", "--", sys.executable, *sys.argv], env=env)
    finally:
        shutil.rmtree(home, ignore_errors=True)


def run(main, tools=()):
    """Runs main inside its own D-Bus session: a skip when the X tools or the accessibility tools
    are missing, and for the further tools named as harness.run_test says, before any session."""
    missing = harness.missing_tools() + missing_accessibility_tools()
    if missing:
        print("skipped, missing:", " ".join(missing))
        raise SystemExit(harness.SKIP)
    harness.run_test(main if os.environ.get(IN_SESSION) else run_in_own_session, tools)
