"""End to end, the displacement in the real window with axes 10 / 2 / 10 / 2 and the grid: pic1's
menu opened with the mouse (right click) and with the keyboard (the Menu key, Shift+F10), the
dialog answered by typing, the shading's pixels on the screen and in the copy, «Убрать
перемещение» and the line's «Очистить» leaving the picture as it was, the line that turns back,
and the quiz while v0 and a are hidden. Usage: test_displacement.py BINARY [SCALE]"""

import subprocess
import sys

import harness

WHITE = (255, 255, 255)
ABOVE = (255, 192, 192)
BELOW = (192, 216, 255)
DIALOG_TITLE = "Перемещение"


class Window:
    def __init__(self, session):
        self.session = session
        self.pic1 = session.control_rect("pic1")
        self.mapping = session.area_mapping(-1, 10, 10, -1)

    def at(self, t, v):
        column, row = self.mapping.pixel(t, v)
        return self.pic1[0] + column, self.pic1[1] + row

    def pixel(self, shot, t, v):
        return shot.pixel(*self.at(t, v))

    def area(self, shot):
        """pic1's pixels on the screen, row by row, as RGB bytes."""
        x0, y0, width, height = self.pic1
        return b"".join(shot.pixels[3 * ((y0 + y) * shot.width + x0):][:3 * width]
                        for y in range(height))

    def wait_for_focus(self, window):
        harness.wait_until(lambda: self.session.xdotool("getwindowfocus", check=False) == window,
                           what="the focus")

    def menu(self, how):
        """Opens pic1's menu by right click at t = 4 on the line, the Menu key or Shift+F10."""
        session = self.session
        if how == "mouse":
            x, y = self.at(4, 3)
            session.xdotool("mousemove", "--sync", str(x), str(y))
            session.xdotool("click", "3")
        else:
            # A click on the area's corner, below the t axis, gives it the focus.
            x, y = self.at(-0.5, -0.5)
            session.xdotool("mousemove", "--sync", str(x), str(y))
            session.xdotool("click", "1")
            self.wait_for_focus(session.window)
            session.xdotool("key", "Menu" if how == "Menu key" else "shift+F10")
        harness.wait_until(lambda: self.popup(), what="the context menu")

    def popup(self):
        found = self.session.xdotool("search", "--onlyvisible", "--class", "velocity-graph",
                                     check=False).split()
        # The menu is the program's one other window without a title of its own.
        return [w for w in found if w != self.session.window and
                self.session.xdotool("getwindowname", w, check=False) not in (harness.TITLE,
                                                                              DIALOG_TITLE)]

    def choose_last_item(self):
        """Up from the menu's top reaches its last item that can be chosen."""
        self.session.xdotool("key", "Up", "Return")
        harness.wait_until(lambda: not self.popup(), what="the menu to close")

    def unfocus(self):
        """Gives the focus to txt2, so that pic1's crosshair and focus frame, which only the
        screen shows, are gone from it."""
        self.session.click("txt2")

    def read_out_t(self):
        """The t the read-out under pic1 shows now, as it writes it."""
        log = self.session.read_out()
        return log[-1].split()[2] if log and log[-1] else None

    def dialog(self):
        found = self.session.xdotool("search", "--onlyvisible", "--name", f"^{DIALOG_TITLE}$",
                                     check=False)
        return found.split()[0] if found else None

    def shade(self, how, to, expect_offered=None):
        """«Перемещение…» through the menu; types «до» (which has the focus, its text chosen) and
        Return. Checks what «до» offered by copying it to the clipboard first: the t the read-out
        showed for the pointer unless expect_offered is given."""
        if how == "mouse":
            x, y = self.at(4, 3)
            self.session.xdotool("mousemove", "--sync", str(x), str(y))
            expect_offered = harness.wait_until(self.read_out_t, what="the read-out")
        self.menu(how)
        self.choose_last_item()
        dialog = harness.wait_until(self.dialog, what="the dialog")
        self.session.xdotool("windowfocus", "--sync", dialog)
        self.session.xdotool("key", "ctrl+c")
        offered = harness.wait_until(lambda: self.clipboard_text(), what="«до» on the clipboard")
        harness.check(offered == expect_offered,
                      f"«до t =» offered {offered!r}, not {expect_offered!r}")
        self.session.xdotool("type", "--delay", "10", to)
        self.session.xdotool("key", "Return")
        harness.wait_until(lambda: not self.dialog(), what="the dialog to close")
        self.session.xdotool("windowfocus", "--sync", self.session.window)
        subprocess.run(["xclip", "-selection", "clipboard", "-i", "/dev/null"],
                       env=self.session.env, check=False)

    def clipboard_text(self):
        result = subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=self.session.env,
                                capture_output=True, timeout=10)
        return result.stdout.decode() if result.returncode == 0 and result.stdout else None

    def copied_picture(self):
        self.session.xdotool("windowfocus", "--sync", self.session.window)
        x, y = self.at(-0.5, -0.5)
        self.session.xdotool("mousemove", "--sync", str(x), str(y))
        self.session.xdotool("click", "1")
        self.session.xdotool("key", "ctrl+c")

        def png():
            result = subprocess.run(["xclip", "-selection", "clipboard", "-t", "image/png", "-o"],
                                    env=self.session.env, capture_output=True, timeout=10)
            return result.stdout if result.returncode == 0 and result.stdout else None

        data = harness.wait_until(png, what="the picture on the clipboard")
        self.unfocus()
        ppm = subprocess.run(["convert", "png:-", "-depth", "8", "ppm:-"], input=data,
                             capture_output=True, check=True).stdout
        return harness.Screenshot(ppm)


def main():
    binary = sys.argv[1]
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with harness.Session(binary, scale=scale, screen=(1280 * scale, 1024 * scale)) as session:
        window = Window(session)
        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2")):
            session.type_into(field, text)
        session.click("cmd1")
        session.click("Command1")
        session.type_into("txt7", "2")
        session.type_into("txt8", "0,5")
        session.click("cmd3")
        harness.wait_until(lambda: window.pixel(session.screenshot(), 10, 7) == (255, 0, 0),
                           what="the line's end")
        before = session.settled_screenshot()

        # The mouse at t = 4 on the line: «до» offers the pointer's t.
        window.shade("mouse", "4")
        window.unfocus()
        shaded = session.settled_screenshot()
        harness.check(window.pixel(shaded, 2.5, 1.5) == ABOVE, "(2,5; 1,5) is not tinted")
        for t, v in ((2.5, 3.5), (5.5, 1.5)):
            harness.check(window.pixel(shaded, t, v) == WHITE, f"({t}; {v}) is not white")
        # Below the text's box, nothing that was drawn changed: the grid, the axes, the line.
        changed_drawn = [(x, y) for x in range(window.pic1[0], window.pic1[0] + window.pic1[2])
                         for y in range(window.at(0, 7.5)[1], window.pic1[1] + window.pic1[3])
                         if before.pixel(x, y) != WHITE and shaded.pixel(x, y) != before.pixel(x, y)]
        harness.check(not changed_drawn, f"drawn pixels changed under the shading: "
                                         f"{changed_drawn[:3]}")
        copied = window.copied_picture()
        harness.check(window.area(session.settled_screenshot()) == copied.pixels,
                      "the copy differs from the screen")

        # «Убрать перемещение» from the keyboard: the picture as it was.
        window.menu("Shift+F10")
        window.choose_last_item()
        window.unfocus()
        harness.wait_until(lambda: window.area(session.screenshot()) == window.area(before),
                           what="the picture as it was before the shading")

        # The Menu key: «до» offers the line's end; the line's «Очистить» takes both away.
        window.shade("Menu key", "4", "10")
        harness.check(window.pixel(session.settled_screenshot(), 2.5, 1.5) == ABOVE,
                      "no shading from the keyboard")
        session.click("cmd4")
        harness.wait_until(
            lambda: (lambda shot: window.pixel(shot, 2.5, 1.5) == WHITE and
                     window.pixel(shot, 4, 4) == WHITE)(session.screenshot()),
            what="the line and its shading to go")

        # The line that turns back at t = 2.
        session.type_into("txt7", "1")
        session.type_into("txt8", "-0,5")
        session.click("cmd3")
        harness.wait_until(lambda: window.pixel(session.screenshot(), 4, -1) == (255, 0, 0),
                           what="the second line")
        window.shade("Shift+F10", "4", "10")
        window.unfocus()
        turned = session.settled_screenshot()
        expected = {(1.5, 0.1): ABOVE, (3.5, -0.25): BELOW, (1.5, 0.5): WHITE, (3.5, -0.9): WHITE}
        for (t, v), color in expected.items():
            harness.check(window.pixel(turned, t, v) == color,
                          f"({t}; {v}) is {window.pixel(turned, t, v)}, not {color}")

        # Hidden: the shading stays, the numbers go, on the screen and in the copy alike.
        session.click("Command2")
        hidden = harness.wait_until(
            lambda: (lambda shot: shot if window.area(shot) != window.area(turned) else None)(
                session.settled_screenshot()), what="the text to change")
        harness.check(window.pixel(hidden, 1.5, 0.1) == ABOVE, "the shading went with hiding")
        copied = window.copied_picture()
        harness.check(window.area(hidden) == copied.pixels,
                      "the hidden copy differs from the screen")
        session.click("Command3")
        harness.wait_until(lambda: window.area(session.screenshot()) == window.area(turned),
                           what="«Показать» to bring the numbers back")
        harness.check(session.program.poll() is None, "the program ended")
    print(f"ok: at scale {scale}: shaded from the mouse, the Menu key and Shift+F10, copied, "
          "taken away, erased with its line, turned back and hidden")
    return 0


if __name__ == "__main__":
    harness.run_test(main, tools=("xclip", "convert"))
