"""Drives the real velocity-graph binary in its own Xvfb server: start it, find its window, click
and type into controls by name, take screenshots and read pixels. Standard library only."""

import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

TITLE = "График скорости прямолинейного равноускоренного движения"
REQUIRED_TOOLS = ("Xvfb", "xdotool", "import")
# ctest's return code for a skipped test, used when the X tools are not installed.
SKIP = 77
# How long «Выход» may take, leak check under the sanitizers included.
ENDS_WITHIN = 30.0


class HarnessError(Exception):
    pass


def missing_tools(extra=()):
    return [tool for tool in (*REQUIRED_TOOLS, *extra) if shutil.which(tool) is None]


def check(condition, message):
    """Fails the running test with message unless condition holds."""
    if not condition:
        raise AssertionError(message)


class WorldMapping:
    """The program's own mapping between a world window and an area's device pixels, asked of
    velocity-world-mapping (its path in VELOCITY_WORLD_MAPPING, set by CTest), so that a test
    rounds exactly as pic1 does. (x1, y1) lies on the centre of the top-left pixel, (x2, y2) on
    the centre of the bottom-right one; pixels count from the area's top-left corner."""

    def __init__(self, x1, y1, x2, y2, width, height):
        tool = os.environ.get("VELOCITY_WORLD_MAPPING")
        if not tool:
            raise HarnessError("VELOCITY_WORLD_MAPPING does not name velocity-world-mapping")
        self.process = subprocess.Popen(
            [tool, *(repr(float(value)) for value in (x1, y1, x2, y2)), str(width), str(height)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        self.answers = {}

    def _ask(self, question, a, b):
        key = (question, a, b)
        if key not in self.answers:
            self.process.stdin.write(f"{question} {float(a)!r} {float(b)!r}\n")
            self.process.stdin.flush()
            answer = self.process.stdout.readline().split()
            if not answer:
                raise HarnessError("velocity-world-mapping gave no answer")
            self.answers[key] = answer
        return self.answers[key]

    def pixel(self, x, y):
        """The device pixel (column, row) world point (x, y) lands on, or None outside the area."""
        answer = self._ask("pixel", x, y)
        return None if answer == ["outside"] else (int(answer[0]), int(answer[1]))

    def world(self, column, row):
        """The world point (x, y) at the centre of device pixel (column, row)."""
        x, y = self._ask("world", column, row)
        return float(x), float(y)

    def close(self):
        if self.process.poll() is None:
            self.process.stdin.close()
            self.process.wait()
        self.process.stdout.close()


def run_test(main, tools=()):
    """Runs a test's main and exits with its status: a skip when the X tools or the further tools
    the test names are missing, 1 when a check fails or the harness gives up. In CI (CI set) the
    set-up has installed the further tools, so their absence is a failure there."""
    missing = missing_tools()
    further = [tool for tool in tools if shutil.which(tool) is None]
    if further and os.environ.get("CI"):
        print("FAIL: missing", " ".join(further), file=sys.stderr)
        raise SystemExit(1)
    if missing or further:
        print("skipped, missing:", " ".join(missing + further))
        raise SystemExit(SKIP)
    try:
        status = main()
    except (AssertionError, HarnessError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        status = 1
    raise SystemExit(status)


def wait_until(predicate, timeout=10.0, interval=0.05, what="condition"):
    """Polls predicate until it returns something true, and returns that."""
    deadline = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > deadline:
            raise HarnessError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Screenshot:
    """The whole screen as 8-bit RGB, read from ImageMagick's binary PPM."""

    def __init__(self, ppm):
        fields = []
        position = 0
        # Header: P6, width, height, maxval, each separated by whitespace; then one byte of it.
        while len(fields) < 4:
            while ppm[position : position + 1].isspace():
                position += 1
            end = position
            while not ppm[end : end + 1].isspace():
                end += 1
            fields.append(ppm[position:end])
            position = end
        if fields[0] != b"P6" or fields[3] != b"255":
            raise HarnessError("unexpected screenshot format")
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = ppm[position + 1 :]
        self.ppm = ppm

    def pixel(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise HarnessError(f"pixel ({x}, {y}) outside the {self.width}x{self.height} screen")
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset : offset + 3])

    def save(self, path, crop=None):
        """Writes a PNG, optionally of the rectangle crop = (x, y, width, height) only."""
        command = ["convert", "ppm:-"]
        if crop:
            command += ["-crop", "{2}x{3}+{0}+{1}".format(*crop), "+repage"]
        subprocess.run(command + [path], input=self.ppm, check=True)


class Session:
    """One Xvfb server with the program in it; use as a context manager.

    scale is handed to the program as QT_SCALE_FACTOR, args as its command line; control
    rectangles and pixels are in screen (device) pixels either way."""

    def __init__(self, binary, scale=1, screen=(1280, 1024), extra_env=None,
                 window_manager=False, args=()):
        self.binary = binary
        self.args = list(args)
        self.scale = scale
        self.screen = screen
        self.extra_env = extra_env or {}
        self.window_manager = window_manager
        self.xvfb = None
        self.openbox = None
        self.program = None
        self.window = None
        self.layout = None
        self.mappings = []
        self.workdir = tempfile.mkdtemp(prefix="velocity-e2e-")

    def __enter__(self):
        try:
            self._start_server()
            if self.window_manager:
                self._start_window_manager()
            self._start_program()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, *exc):
        try:
            if exc_type is None:
                self.end_through_exit_button()
        finally:
            self.close()

    def end_through_exit_button(self):
        """Ends a program still running with its own «Выход», the way a user leaves: a program
        built with LeakSanitizer checks for leaks there and fails with a report on stderr."""
        if self.program.poll() is not None:
            return
        self.click("cmdExit")
        try:
            status = self.program.wait(timeout=ENDS_WITHIN)
        except subprocess.TimeoutExpired:
            raise HarnessError(f"still running {ENDS_WITHIN} s after «Выход»") from None
        if status != 0:
            stderr = self.program.stderr.read().decode(errors="replace")
            raise HarnessError(f"«Выход» ended the program with status {status}: {stderr}")

    # The server picks a free display itself and reports it once it accepts clients.
    def _start_server(self):
        read_end, write_end = os.pipe()
        width, height = self.screen
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        with os.fdopen(read_end, "rb") as reader:
            while not number.endswith(b"\n"):
                chunk = reader.read(1)
                if not chunk:
                    raise HarnessError("Xvfb did not start")
                number += chunk
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("WAYLAND_DISPLAY", None)

    # openbox, which frames windows with a title bar as a desktop does; it has taken the screen
    # once it names itself on the root window.
    def _start_window_manager(self):
        self.openbox = subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env, capture_output=True,
            text=True).stdout, what="openbox to take the screen")

    def _start_program(self):
        dump = os.path.join(self.workdir, "geometry.json")
        self.read_out_log = os.path.join(self.workdir, "readout.log")
        self.warnings_file = os.path.join(self.workdir, "warnings.txt")
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(self.scale),
                   VELOCITY_GRAPH_DUMP_GEOMETRY=dump, VELOCITY_GRAPH_LOG_READOUT=self.read_out_log,
                   VELOCITY_GRAPH_WARNINGS=self.warnings_file,
                   **self.extra_env)
        self.program = subprocess.Popen([self.binary, *self.args], env=env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE)
        self.window = wait_until(lambda: self._find_window(), what="the program's window")
        self.layout = json.loads(
            wait_until(lambda: os.path.exists(dump) and open(dump, encoding="utf-8").read(),
                       what="the geometry dump"))
        # Ready when pic1's pixels are on screen: Xvfb's background is black, pic1 white.
        x, y, _, _ = self.control_rect("pic1")
        wait_until(lambda: self.screenshot().pixel(x + 1, y + 1) == (255, 255, 255),
                   what="the window to be painted")

    def _find_window(self):
        if self.program.poll() is not None:
            raise HarnessError("the program ended: " + self.program.stderr.read().decode())
        found = self.xdotool("search", "--onlyvisible", "--name", TITLE, check=False)
        return found.split()[0] if found else None

    def close(self):
        for mapping in self.mappings:
            mapping.close()
        for process in (self.program, self.openbox, self.xvfb):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        if self.program and self.program.stderr:
            self.program.stderr.close()
        shutil.rmtree(self.workdir, ignore_errors=True)

    def warnings(self):
        """The text of every message box the program has shown so far, one string each."""
        if not os.path.exists(self.warnings_file):
            return []
        with open(self.warnings_file, encoding="utf-8") as log:
            return log.read().splitlines()

    def message_box(self):
        """The window of the message box the program shows now, or None."""
        found = self.xdotool("search", "--onlyvisible", "--name", TITLE, check=False)
        others = [window for window in found.split() if window != self.window]
        return others[0] if others else None

    def dismiss_message_box(self):
        """Presses Return in the message box shown now and waits until it has gone."""
        box = wait_until(self.message_box, what="the message box")
        self.xdotool("windowfocus", "--sync", box)
        self.xdotool("key", "Return")
        wait_until(lambda: self.message_box() is None, what="the message box to close")

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise HarnessError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout.strip() if result.returncode == 0 else ""

    def title(self):
        return self.xdotool("getwindowname", self.window)

    def window_rect(self):
        """The window's inner area on the screen: (x, y, width, height). From xwininfo: in a
        window manager's frame, xdotool adds the inner area's place in the frame twice."""
        info = subprocess.run(["xwininfo", "-id", self.window], env=self.env, capture_output=True,
                              text=True, check=True).stdout
        values = dict(line.strip().split(":", 1) for line in info.splitlines() if ":" in line)
        return tuple(int(values[key]) for key in ("Absolute upper-left X", "Absolute upper-left Y",
                                                  "Width", "Height"))

    def frame_extents(self):
        """The window manager's frame around the inner area: (left, right, top, bottom), or None
        while the window has none."""
        found = subprocess.run(["xprop", "-id", self.window, "_NET_FRAME_EXTENTS"], env=self.env,
                               capture_output=True, text=True).stdout
        _, _, values = found.partition("=")
        return tuple(int(value) for value in values.split(",")) if values.strip() else None

    def reload_layout(self):
        """Reads the geometry dump again, which the program rewrites when the focus moves."""
        with open(os.path.join(self.workdir, "geometry.json"), encoding="utf-8") as dump:
            self.layout = json.load(dump)
        return self.layout

    def control_rect(self, name):
        """A control's rectangle on the screen, from the program's own geometry dump."""
        try:
            x, y, width, height = self.layout["controls"][name]
        except KeyError:
            raise HarnessError(f"no control named {name}") from None
        left, top, _, _ = self.window_rect()
        return left + x, top + y, width, height

    def area_mapping(self, x1, y1, x2, y2):
        """pic1's mapping after Scale (x1, y1)-(x2, y2), in device pixels from its top-left."""
        _, _, width, height = self.control_rect("pic1")
        mapping = WorldMapping(x1, y1, x2, y2, width, height)
        self.mappings.append(mapping)
        return mapping

    def read_out(self):
        """Every text the read-out under pic1 has shown since the start, oldest first; the last
        is what it shows now ("" when empty)."""
        try:
            with open(self.read_out_log, encoding="utf-8") as log:
                text = log.read()
        except FileNotFoundError:
            return []
        # A line still being written has no line end yet.
        return text.split("\n")[:-1]

    def click(self, name):
        x, y, width, height = self.control_rect(name)
        self.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        self.xdotool("click", "1")

    def type_into(self, name, text):
        """Clicks into a field, empties it and types text as key presses."""
        self.click(name)
        self.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        # After "--", a text starting with "-" is not taken for an option of xdotool's.
        self.xdotool("type", "--delay", "10", "--", text)

    def screenshot(self):
        result = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], env=self.env,
                                capture_output=True, check=True)
        return Screenshot(result.stdout)

    def settled_screenshot(self, interval=0.1):
        """A screenshot once two in a row agree: a drawing grows point by point."""
        previous = [None]

        def same_as_before():
            shot = self.screenshot()
            agree = previous[0] is not None and previous[0].pixels == shot.pixels
            previous[0] = shot
            return shot if agree else None

        return wait_until(same_as_before, interval=interval, what="the drawing to settle")


def main():
    """Command line use: harness.py screenshot BINARY OUT.png [STEP ...] takes the steps in the
    order given, then saves the window's inner area. A step is NAME=text (types text into the
    field NAME), click=NAME (clicks the control NAME), key=KEYS (presses the keys, blank-separated
    xdotool names, where the focus is), type=text (types text where the focus is), window=TITLE
    (waits for the window of that title and gives it the focus) or window= (gives the focus back
    to the program's window)."""
    if len(sys.argv) < 4 or sys.argv[1] != "screenshot":
        print(main.__doc__, file=sys.stderr)
        return 2
    binary, out = sys.argv[2], sys.argv[3]
    with Session(binary) as session:
        for step in sys.argv[4:]:
            key, _, value = step.partition("=")
            if key == "click":
                session.click(value)
            elif key == "key":
                session.xdotool("key", *value.split())
            elif key == "type":
                session.xdotool("type", "--delay", "10", "--", value)
            elif key == "window" and value:
                found = wait_until(lambda: session.xdotool("search", "--onlyvisible", "--name",
                                                           f"^{value}$", check=False),
                                   what=f"the window {value}")
                session.xdotool("windowfocus", "--sync", found.split()[0])
            elif key == "window":
                wait_until(lambda: session.message_box() is None and
                           session.xdotool("search", "--onlyvisible", "--class", "velocity-graph",
                                           check=False).split() == [session.window],
                           what="the program's other windows to close")
                session.xdotool("windowfocus", "--sync", session.window)
            else:
                session.type_into(key, value)
        session.settled_screenshot(interval=0.2).save(out, crop=session.window_rect())
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
