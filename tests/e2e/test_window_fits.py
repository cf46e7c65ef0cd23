"""A screen shorter than the window, as on a school laptop (1366 × 768 at 125 %), with openbox
framing the window: the title bar is on the screen and drags the window, the form scrolls instead
of being cut off, and Tab reaches every control, each scrolled into view as it takes the focus.
Usage: test_window_fits.py BINARY"""

import sys

import harness

SCREEN = (1366, 768)
SCALE = 1.25
# Every control that takes the focus, in the order Tab walks them from the first field.
TAB_ORDER = ["txt2", "txt3", "txt5", "txt6", "txt7", "txt8", "cmd5", "cmd4", "cmd3", "cmdExit",
             "pic1", "cmd2", "cmd1", "Command1", "Command2", "Command3"]


def inside(inner, outer):
    x, y, width, height = inner
    left, top, outer_width, outer_height = outer
    return left <= x and top <= y and x + width <= left + outer_width and \
        y + height <= top + outer_height


def main():
    binary = sys.argv[1]
    screen = (0, 0, *SCREEN)
    with harness.Session(binary, scale=SCALE, screen=SCREEN, window_manager=True) as session:
        left, right, top, bottom = harness.wait_until(session.frame_extents,
                                                      what="the window's frame")

        def framed_on_screen():
            x, y, width, height = rect = session.window_rect()
            framed = (x - left, y - top, width + left + right, height + top + bottom)
            return rect if inside(framed, screen) else None

        x, y, width, height = harness.wait_until(framed_on_screen,
                                                 what="the framed window within the screen")
        harness.check(top >= 10, f"a title bar {top} pixels tall")
        harness.check(height < 657 * SCALE, f"the inner area is {height} tall, the form taller")

        # The title bar takes the window along when dragged, and back; openbox starts a move
        # once the pointer has gone a few pixels with the button held.
        def drag(from_x, from_y, by_x, by_y):
            session.xdotool("mousemove", "--sync", str(from_x), str(from_y))
            session.xdotool("mousedown", "1")
            for step in range(1, 6):
                session.xdotool("mousemove", "--sync", str(from_x + by_x * step // 5),
                                str(from_y + by_y * step // 5))
            session.xdotool("mouseup", "1")

        grab_x, grab_y = x + width // 2, y - top // 2
        drag(grab_x, grab_y, -40, 30)
        moved = harness.wait_until(
            lambda: (rect := session.window_rect())[:2] == (x - 40, y + 30) and rect,
            what="the window to follow its title bar")
        harness.check(moved[2:] == (width, height), f"the window resized to {moved[2:]}")
        drag(grab_x - 40, grab_y + 30, 40, -30)
        harness.wait_until(lambda: session.window_rect() == (x, y, width, height),
                           what="the window to go back")

        # Nothing is scaled: pic1 keeps its pixels.
        layout = session.reload_layout()
        _, _, pic1_width, pic1_height = layout["controls"]["pic1"]
        harness.check((pic1_width, pic1_height) == (round(611 * SCALE), round(553 * SCALE)),
                      f"pic1 is {pic1_width}x{pic1_height}")

        # Tab from the first field round to it again, each control on screen as it has the focus.
        harness.wait_until(lambda: session.reload_layout()["focus"] == "txt2",
                           what="the focus in the first field")
        session.xdotool("windowfocus", "--sync", session.window)
        form_places = set()
        for step in range(1, len(TAB_ORDER) + 1):
            expected = TAB_ORDER[step % len(TAB_ORDER)]
            session.xdotool("key", "Tab")
            layout = harness.wait_until(
                lambda: (dump := session.reload_layout())["focus"] == expected and dump,
                what=f"the focus on {expected}")
            viewport = session.control_rect("qt_scrollarea_viewport")
            control = session.control_rect(expected)
            visible = inside(control, viewport) if control[3] <= viewport[3] else \
                control[1] <= viewport[1] + viewport[3] and control[1] + control[3] >= viewport[1]
            harness.check(visible, f"{expected} at {control}, the form shown at {viewport}")
            harness.check(inside(viewport, screen), f"the form shown at {viewport}")
            form_places.add(tuple(layout["controls"]["Form1"][:2]))
        harness.check(len(form_places) > 1, f"the form never scrolled: at {form_places}")
    print(f"ok: framed {left},{right},{top},{bottom}; inner area {width}x{height} at {x},{y}; "
          f"Tab reached {len(TAB_ORDER)} controls")
    return 0


if __name__ == "__main__":
    harness.run_test(main, tools=("openbox", "xprop"))
