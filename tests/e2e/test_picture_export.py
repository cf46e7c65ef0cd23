"""End to end, the picture out of the real window: Ctrl+C on the focused area puts on the clipboard
(read with xclip) the area's pixels as the screen shows them; Ctrl+E through the real file dialog
writes them as PNG, writes an A4 PDF page with the line on it and the set-up under it, and into a
missing folder gives a warning while the window goes on. Usage: test_picture_export.py BINARY MODE
[SCALE], MODE typical (after the typical use) or during (all of it in the middle of long axes,
which then complete)."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

import harness

RED = (255, 0, 0)
WHITE = (255, 255, 255)
CYAN = (0, 255, 255)
SAVE_TITLE = "Сохранить рисунок"
# The page as the program lays it out: A4, margins of 20 mm, a heading band of 12 mm.
A4_MM = (210, 297)
MARGIN_MM = 20
HEADING_MM = 12
PAGE_DPI = 72
# The line under the graph after the typical use, before the date.
SET_UP = ("Ось t: до 10 с, подписи через 2 с. Ось v: до 10 м/с, подписи через 2 м/с. "
          "v0 = 2 м/с, a = 0,5 м/с².")
# How long the long axes take unhindered: several times what the steps taken during them need.
DRAWING_SECONDS = 4
MODES = ("typical", "during")


def decode(data, kind):
    """An image file's bytes (PNG, or PPM as pdftoppm writes it) as the harness reads screens."""
    if kind != "ppm":
        data = subprocess.run(["convert", f"{kind}:-", "-depth", "8", "ppm:-"], input=data,
                              capture_output=True, check=True).stdout
    return harness.Screenshot(data)


def area_pixels(shot, rect):
    x0, y0, width, height = rect
    return [shot.pixel(x, y) for y in range(y0, y0 + height) for x in range(x0, x0 + width)]


def image_pixels(image):
    return area_pixels(image, (0, 0, image.width, image.height))


def first_difference(left, right, width):
    for index, (a, b) in enumerate(zip(left, right)):
        if a != b:
            return f"at {index % width},{index // width}: {a} against {b}"
    return None


class Export:
    """The session's window with the save dialog and the clipboard at hand."""

    def __init__(self, session, folder):
        self.session = session
        self.folder = folder
        self.pic1 = session.control_rect("pic1")

    def windows_titled(self, title):
        found = self.session.xdotool("search", "--onlyvisible", "--name", f"^{title}$",
                                     check=False)
        return found.split()

    def clipboard_png(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                env=self.session.env, capture_output=True, timeout=10)
        return result.stdout if result.returncode == 0 and result.stdout else None

    def copy(self):
        """Ctrl+C with the focus on pic1; the clipboard's PNG once the program offers it."""
        previous = self.clipboard_png()
        self.session.click("pic1")
        self.wait_for_focus(self.session.window, "the window to have the focus")
        self.session.xdotool("key", "ctrl+c")
        data = harness.wait_until(lambda: (lambda png: png if png and png != previous else None)(
            self.clipboard_png()), what="an image on the clipboard")
        return data

    def wait_for_focus(self, window, what):
        """Keys go where X has its input focus, which Qt sets once a window is shown."""
        harness.wait_until(lambda: self.session.xdotool("getwindowfocus", check=False) == window,
                           what=what)

    def open_save_dialog(self):
        self.wait_for_focus(self.session.window, "the window to have the focus")
        self.session.xdotool("key", "ctrl+e")
        dialog = harness.wait_until(lambda: self.windows_titled(SAVE_TITLE),
                                    what="the save dialog")[0]
        self.wait_for_focus(dialog, "the save dialog to have the focus")
        return dialog

    def type_into_dialog(self, path):
        """Types the path into the dialog's name box, which has the focus, and presses Return."""
        self.session.xdotool("key", "--clearmodifiers", "ctrl+a")
        self.session.xdotool("type", "--delay", "5", path)
        self.session.xdotool("key", "Return")
        harness.wait_until(lambda: not self.windows_titled(SAVE_TITLE),
                           what="the save dialog to close")

    def refocus(self):
        """Gives the focus back to the window, as a window manager does when a dialog closes:
        there is none in the harness's server, and X leaves the focus on the root window."""
        self.session.xdotool("windowfocus", "--sync", self.session.window)

    def save(self, name, before_typing=None):
        path = os.path.join(self.folder, name)
        dialog = self.open_save_dialog()
        seen = before_typing(dialog) if before_typing else None
        self.type_into_dialog(path)
        data = harness.wait_until(lambda: os.path.exists(path) and open(path, "rb").read(),
                                  what=f"{name} to be written")
        self.refocus()
        return data, seen

    def check_png(self, data, screen):
        saved = decode(data, "png")
        width, height = self.pic1[2:]
        harness.check((saved.width, saved.height) == (width, height),
                      f"the PNG is {saved.width}x{saved.height}, pic1 {width}x{height}")
        difference = first_difference(image_pixels(saved), area_pixels(screen, self.pic1), width)
        harness.check(difference is None, f"the PNG differs from the screen {difference}")
        return saved

    def check_pdf(self, path):
        """The first page at PAGE_DPI, checked to be A4, and the picture's top-left corner and the
        size of its pixels on it: the picture spans the printable width below the heading."""
        page = decode(subprocess.run(["pdftoppm", "-r", str(PAGE_DPI), "-f", "1", "-l", "1", path],
                                     capture_output=True, check=True).stdout, "ppm")
        dots = PAGE_DPI / 25.4
        harness.check((page.width, page.height) == tuple(round(mm * dots) for mm in A4_MM),
                      f"the page is {page.width}x{page.height} at {PAGE_DPI} dpi, not A4")
        square = (A4_MM[0] - 2 * MARGIN_MM) * dots / self.pic1[2]
        return page, (MARGIN_MM * dots, (MARGIN_MM + HEADING_MM) * dots), square

    def red_on_page(self, page, corner, square, t, v, t_max, v_max):
        """Whether the page shows red where world point (t, v) lands in the world window
        (-1, v_max)-(t_max, -1)."""
        column, row = self.session.area_mapping(-1, v_max, t_max, -1).pixel(t, v)
        x = corner[0] + (column + 0.5) * square
        y = corner[1] + (row + 0.5) * square
        return red_near(page, round(x - 0.5), round(y - 0.5))

    def wait_for_warning(self):
        """The warning box (titled as the window) appears; Return closes it."""
        title = harness.TITLE
        warning = harness.wait_until(
            lambda: [w for w in self.windows_titled(title) if w != self.session.window],
            what="the warning")[0]
        self.wait_for_focus(warning, "the warning to have the focus")
        self.session.xdotool("key", "Return")
        harness.wait_until(lambda: len(self.windows_titled(title)) == 1,
                           what="the warning to close")
        self.refocus()


def red_near(page, x, y, reach=2):
    return any((lambda r, g, b: r - max(g, b) > 40)(*page.pixel(x + dx, y + dy))
               for dx in range(-reach, reach + 1) for dy in range(-reach, reach + 1))


def typical(session, export):
    px, py, pw, ph = export.pic1
    for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2")):
        session.type_into(field, text)
    session.click("cmd1")
    session.click("Command1")
    session.type_into("txt7", "2")
    session.type_into("txt8", "0,5")
    session.click("cmd3")
    end_x, end_y = session.area_mapping(-1, 10, 10, -1).pixel(10, 7)
    end = (px + end_x, py + end_y)
    harness.wait_until(lambda: session.screenshot().pixel(*end) == RED, what="the line's end")
    screen = session.settled_screenshot()

    copied = decode(export.copy(), "png")
    harness.check((copied.width, copied.height) == (pw, ph),
                  f"the clipboard holds {copied.width}x{copied.height}, pic1 is {pw}x{ph}")
    difference = first_difference(image_pixels(copied), area_pixels(screen, export.pic1), pw)
    harness.check(difference is None, f"the clipboard differs from the screen {difference}")

    png, _ = export.save("graph.png")
    export.check_png(png, screen)

    export.save("graph.pdf")
    path = os.path.join(export.folder, "graph.pdf")
    page, corner, square = export.check_pdf(path)
    missing = [step / 2 for step in range(0, 21)
               if not export.red_on_page(page, corner, square, step / 2, 2 + step / 4, 10, 10)]
    harness.check(not missing, f"no red line on the page at t = {missing}")
    words = " ".join(subprocess.run(["pdftotext", "-enc", "UTF-8", path, "-"], capture_output=True,
                                    check=True).stdout.decode("utf-8").split())
    harness.check(SET_UP in words, f"the page does not tell its set-up: {words!r}")

    # A folder that does not exist: a warning, nothing written, and the window goes on.
    nowhere = os.path.join(export.folder, "missing")
    export.open_save_dialog()
    export.type_into_dialog(os.path.join(nowhere, "graph.png"))
    export.wait_for_warning()
    harness.check(not os.path.exists(nowhere), "something was written for the missing folder")
    session.click("cmd4")
    harness.wait_until(lambda: session.screenshot().pixel(*end) != RED,
                       what="cmd4 to erase the line after the warning")
    return "copied, saved as PNG and PDF, warned about a missing folder"


def long_axes_t_max(session, export):
    """The tMax of axes of a label every hundredth that take about DRAWING_SECONDS: a sanitizer
    build draws several times slower, so short axes are timed first, then cleared. (A velocity
    line sets each pixel once and is over in a moment.)"""
    px, py, pw, ph = export.pic1
    for field, text in (("txt2", "1000"), ("txt3", "0,01"), ("txt5", "10"), ("txt6", "1")):
        session.type_into(field, text)
    end_x, end_y = session.area_mapping(-1, 10, 1000, -1).pixel(0, 8.5)
    end = (px + end_x, py + end_y)
    session.click("cmd1")
    started = time.monotonic()
    harness.wait_until(lambda: session.screenshot().pixel(*end) == CYAN, interval=0.01,
                       what="the short axes' v axis")
    labels_per_second = 100000 / (time.monotonic() - started)
    session.click("cmd2")
    harness.wait_until(lambda: session.screenshot().pixel(*end) == WHITE, what="pic1 cleared")
    return max(1000, round(labels_per_second * DRAWING_SECONDS / 100))


def during(session, export):
    px, py, pw, ph = export.pic1
    t_max = long_axes_t_max(session, export)
    # The line from (0, 0) to (t_max, 9), drawn at once, then axes whose labels take seconds; their
    # v axis comes last.
    for field, text in (("txt2", str(t_max)), ("txt8", f"{9 / t_max:.12f}".replace(".", ",")),
                        ("txt7", "0")):
        session.type_into(field, text)
    mapping = session.area_mapping(-1, 10, t_max, -1)
    line_end = (px + pw - 1, py + mapping.pixel(0, 9)[1])
    session.click("cmd3")
    harness.wait_until(lambda: session.screenshot().pixel(*line_end) == RED, what="the line")
    axis_x, axis_y = mapping.pixel(t_max / 2, 0)
    end_x, end_y = mapping.pixel(0, 8.5)
    end = (px + end_x, py + end_y)
    session.click("cmd1")
    harness.wait_until(lambda: session.screenshot().pixel(px + axis_x, py + axis_y) == CYAN,
                       what="the axes to start")

    # Every step is taken first and checked after the axes have completed, since they go on
    # meanwhile except while a dialog or the warning is open.
    copied = export.copy()
    after_copy = session.screenshot()

    # While the dialog is open the axes wait: the screen, with the dialog moved off pic1, is what
    # the PNG then holds.
    def frozen_screen(dialog):
        session.xdotool("windowmove", "--sync", dialog, "0", "0")
        return session.settled_screenshot()

    png, frozen = export.save("during.png", before_typing=frozen_screen)
    export.save("during.pdf")
    export.open_save_dialog()
    export.type_into_dialog(os.path.join(export.folder, "missing", "during.png"))
    export.wait_for_warning()

    harness.check(session.screenshot().pixel(*end) != CYAN, "the axes ended during the saves")
    harness.wait_until(lambda: session.screenshot().pixel(*end) == CYAN, timeout=120,
                       interval=0.2, what="the interrupted axes to complete")

    # The clipboard holds the axes as far as they were: the screen just after differs only where
    # labels have come since, in the band under the t axis (where they print over each other), and
    # where the keyboard's crosshair (shown since the click gave pic1 the focus, and never copied)
    # inverts what is under it.
    copied = decode(copied, "png")
    harness.check(copied.pixel(*end_in(end, export.pic1)) == WHITE,
                  "the axes were finished before Ctrl+C")

    def inverse(color):
        return tuple(255 - channel for channel in color)

    labels = range(axis_y, axis_y + 30)
    grown = [(a, b) for at, (a, b) in
             enumerate(zip(image_pixels(copied), area_pixels(after_copy, export.pic1)))
             if a != b and at // pw not in labels and b != inverse(a)]
    harness.check(not grown, f"the clipboard differs from the screen other than by the labels: "
                             f"{grown[:3]}")
    saved = export.check_png(png, frozen)
    harness.check(saved.pixel(*end_in(end, export.pic1)) == WHITE,
                  "the axes were finished before Ctrl+E")
    page, corner, square = export.check_pdf(os.path.join(export.folder, "during.pdf"))
    harness.check(export.red_on_page(page, corner, square, 0, 0, t_max, 10),
                  "no line on the page")
    return (f"copied, saved as PNG and PDF and warned in the middle of axes of {t_max}00 labels, "
            "which then completed")


def end_in(point, rect):
    return point[0] - rect[0], point[1] - rect[1]


def main():
    binary, mode = sys.argv[1], sys.argv[2]
    scale = int(sys.argv[3]) if len(sys.argv) > 3 else 1
    if mode not in MODES:
        print(__doc__, file=sys.stderr)
        return 2
    # A home of the test's own: the settings and the Pictures folder are never the user's.
    home = tempfile.mkdtemp(prefix="velocity-export-")
    folder = os.path.join(home, "out")
    os.makedirs(os.path.join(home, "Pictures"))
    os.makedirs(folder)
    runtime_dir = os.path.join(home, "runtime")
    os.makedirs(runtime_dir, mode=0o700)
    env = {"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
           "XDG_DATA_HOME": os.path.join(home, ".local", "share"), "XDG_RUNTIME_DIR": runtime_dir}
    # Wide enough that the save dialog, moved to the corner, leaves pic1 in view.
    screen = (2200 * scale, 1200 * scale)
    try:
        with harness.Session(binary, scale=scale, screen=screen, extra_env=env) as session:
            outcome = (typical if mode == "typical" else during)(session, Export(session, folder))
            harness.check(session.program.poll() is None, "the program ended")
    finally:
        shutil.rmtree(home, ignore_errors=True)
    print(f"ok: {mode} at scale {scale}: {outcome}")
    return 0


if __name__ == "__main__":
    harness.run_test(main, tools=("xclip", "pdftoppm", "pdftotext", "convert"))
