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


def missing_tools():
    return [tool for tool in REQUIRED_TOOLS if shutil.which(tool) is None]


def check(condition, message):
    """Fails the running test with message unless condition holds."""
    if not condition:
        raise AssertionError(message)


def world_to_pixel(value, low, high, size):
    """The pixel a world coordinate lands on, along an axis of size pixels that runs from low to
    high: the world window's corners are the centres of the corner pixels."""
    return round((value - low) * (size - 1) / (high - low))


def run_test(main):
    """Runs a test's main and exits with its status: a skip when the X tools are missing, 1 when
    a check fails or the harness gives up."""
    missing = missing_tools()
    if missing:
        print("skipped, missing:", " ".join(missing))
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

    scale is handed to the program as QT_SCALE_FACTOR; control rectangles and pixels are in
    screen (device) pixels either way."""

    def __init__(self, binary, scale=1, screen=(1280, 1024), extra_env=None):
        self.binary = binary
        self.scale = scale
        self.screen = screen
        self.extra_env = extra_env or {}
        self.xvfb = None
        self.program = None
        self.window = None
        self.layout = None
        self.workdir = tempfile.mkdtemp(prefix="velocity-e2e-")

    def __enter__(self):
        try:
            self._start_server()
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

    def _start_program(self):
        dump = os.path.join(self.workdir, "geometry.json")
        env = dict(self.env, QT_QPA_PLATFORM="xcb", QT_SCALE_FACTOR=str(self.scale),
                   VELOCITY_GRAPH_DUMP_GEOMETRY=dump, **self.extra_env)
        self.program = subprocess.Popen([self.binary], env=env, stdout=subprocess.DEVNULL,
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
        for process in (self.program, self.xvfb):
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

    def xdotool(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise HarnessError(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout.strip() if result.returncode == 0 else ""

    def title(self):
        return self.xdotool("getwindowname", self.window)

    def window_rect(self):
        """The window's inner area on the screen: (x, y, width, height)."""
        shell = self.xdotool("getwindowgeometry", "--shell", self.window)
        values = dict(line.split("=", 1) for line in shell.splitlines())
        return tuple(int(values[key]) for key in ("X", "Y", "WIDTH", "HEIGHT"))

    def control_rect(self, name):
        """A control's rectangle on the screen, from the program's own geometry dump."""
        try:
            x, y, width, height = self.layout["controls"][name]
        except KeyError:
            raise HarnessError(f"no control named {name}") from None
        left, top, _, _ = self.window_rect()
        return left + x, top + y, width, height

    def click(self, name):
        x, y, width, height = self.control_rect(name)
        self.xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
        self.xdotool("click", "1")

    def type_into(self, name, text):
        """Clicks into a field, empties it and types text as key presses."""
        self.click(name)
        self.xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
        self.xdotool("type", "--delay", "10", text)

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
    """Command line use: harness.py screenshot BINARY OUT.png [v=text ...] [click=NAME ...]
    types each text into its field and clicks each button in the order given, then saves the
    window's inner area."""
    if len(sys.argv) < 4 or sys.argv[1] != "screenshot":
        print(main.__doc__, file=sys.stderr)
        return 2
    binary, out = sys.argv[2], sys.argv[3]
    with Session(binary) as session:
        for step in sys.argv[4:]:
            key, _, value = step.partition("=")
            if key == "click":
                session.click(value)
            else:
                session.type_into(key, value)
        session.settled_screenshot(interval=0.2).save(out, crop=session.window_rect())
    return 0


if __name__ == "__main__":
    raise SystemExit(main())
