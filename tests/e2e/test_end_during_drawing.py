"""End to end: cmdExit, or the window's close box, in the middle of long axes ends the real program
promptly with status 0 and nothing on stderr. Usage: test_end_during_drawing.py BINARY MODE, MODE
one of quit, quit-nested (cmdExit while a nested erase of a line runs inside the axes),
close (WM_DELETE_WINDOW, what a window manager sends for the close box), quit-deep and close-deep
(the same after a burst of clicks has nested over a hundred long drawings in one another)."""

import ctypes
import ctypes.util
import shutil
import subprocess
import sys
import tempfile
import time

import harness

RED = (255, 0, 0)
CYAN = (0, 255, 255)
WHITE = (255, 255, 255)
# Far longer than any test waits: axes of 10^8 t labels (a velocity line, which sets each pixel
# once, is over in a moment). The line erased runs along the t axis, from v = 0 to 10.
LONG_AXES = (("txt2", "1000000"), ("txt3", "0,01"), ("txt5", "10"), ("txt6", "1"), ("txt7", "0"),
             ("txt8", "0.00001"))
# Generous for a shared machine, yet far below the minutes the axes would need.
PROMPTLY = 5.0
# Axes clicks in the deep modes, and an erase after them: 121 drawings nested in one another. (A
# grid or a line nested there would go on after the erase and draw over what it erased.)
BURST_AXES = 120
MODES = ("quit", "quit-nested", "close", "quit-deep", "close-deep")


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    # Xlib pads every event to 24 longs.
    _fields_ = [("client", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


def send_close_box(display_name, window):
    """Sends WM_PROTOCOLS/WM_DELETE_WINDOW to window, as a window manager does for its close box
    (there is no window manager in the harness's server)."""
    x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(XEvent)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    if not display:
        raise harness.HarnessError(f"cannot open display {display_name}")
    try:
        event = XEvent()
        event.client.type = 33  # ClientMessage
        event.client.window = int(window)
        event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.client.format = 32
        event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        event.client.data[1] = 0  # CurrentTime
        if not x11.XSendEvent(display, int(window), 0, 0, ctypes.byref(event)):
            raise harness.HarnessError("XSendEvent failed")
        x11.XFlush(display)
    finally:
        x11.XCloseDisplay(display)



def main():
    binary, mode = sys.argv[1], sys.argv[2]
    if mode not in MODES:
        print(__doc__, file=sys.stderr)
        return 2
    # Qt complains on stderr when it has no runtime directory; every line there must be the
    # program's own.
    runtime_dir = tempfile.mkdtemp(prefix="velocity-runtime-")
    with harness.Session(binary, extra_env={"XDG_RUNTIME_DIR": runtime_dir}) as session:
        for field, text in LONG_AXES:
            session.type_into(field, text)
        px, py, pw, ph = session.control_rect("pic1")
        # The line, drawn first, is erased in the middle of the axes: its middle, away from the
        # axes and their labels, turns white then. The t axis shows at once; its labels come slowly.
        mapping = session.area_mapping(-1, 10, 1000000, -1)
        middle_column, middle_row = mapping.pixel(500000, 5)
        start = (px + middle_column, py + middle_row)
        axis_column, axis_row = mapping.pixel(500000, 0)
        session.click("cmd3")
        harness.wait_until(lambda: session.screenshot().pixel(*start) == RED,
                           what="the line to be drawn")
        session.click("cmd1")
        harness.wait_until(lambda: session.screenshot().pixel(px + axis_column, py + axis_row)
                           == CYAN, what="the axes to start")
        if mode == "quit-nested":
            # The line's points in white: its middle turns white once the nested erase runs.
            session.click("cmd4")
            harness.wait_until(lambda: session.screenshot().pixel(*start) == WHITE,
                               what="the nested erase to start")
        elif mode.endswith("-deep"):
            # One xdotool run, so the clicks come faster than any drawing ends; each one nests in
            # the drawing it interrupts. Only the last click erases: the middle turns white once it
            # runs, innermost of all.
            burst = []
            for button in ("cmd1",) * BURST_AXES + ("cmd4",):
                x, y, width, height = session.control_rect(button)
                burst += ["mousemove", str(x + width // 2), str(y + height // 2), "click", "--delay",
                          "1", "1"]
            session.xdotool(*burst)
            harness.wait_until(lambda: session.screenshot().pixel(*start) == WHITE,
                               what="the innermost erase to start")
        harness.check(session.program.poll() is None, "the program ended before it was told to")

        clicked = time.monotonic()
        if mode.startswith("close"):
            send_close_box(session.display, session.window)
        else:
            session.click("cmdExit")
        try:
            status = session.program.wait(timeout=PROMPTLY)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"still running {PROMPTLY} s after {mode}") from None
        took = time.monotonic() - clicked
        stderr = session.program.stderr.read().decode(errors="replace")
    shutil.rmtree(runtime_dir, ignore_errors=True)
    harness.check(status == 0, f"exit status {status}, stderr: {stderr}")
    harness.check(not stderr.strip(), f"stderr not empty: {stderr}")
    print(f"ok: {mode} ended the program in {took:.2f} s with status 0")
    return 0


if __name__ == "__main__":
    harness.run_test(main)
