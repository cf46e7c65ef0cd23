"""End to end: the read-out under pic1 shows t and v at the mouse pointer, to as many decimals as
one pixel resolves, and nothing outside pic1, before the first drawing or after «Очистить».
Usage: test_readout.py BINARY [SCALE]"""

import re
import sys

import harness

CYAN = (0, 255, 255)
WHITE = (255, 255, 255)
READING = re.compile(r"t = (-?\d+(?:,(\d+))?) с   v = (-?\d+(?:,(\d+))?) м/с")
# Decimals of t and v for each pair of axes, at each scale: a pixel of 11/610 (scale 1) or
# 11/1221 (scale 2) of a unit takes two or three, one of 1001/610 none, one of 101/552 one.
DECIMALS = {("10", "10"): {1: (2, 2), 2: (3, 3)}, ("1000", "100"): {1: (0, 1), 2: (1, 2)}}


def parse(text):
    """(t, decimals of t, v, decimals of v) of a read-out text, or None if it is not a reading."""
    match = READING.fullmatch(text)
    if not match:
        return None
    t, t_fraction, v, v_fraction = match.groups()
    return (float(t.replace(",", ".")), len(t_fraction or ""), float(v.replace(",", ".")),
            len(v_fraction or ""))


def main():
    binary = sys.argv[1]
    scale = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    with harness.Session(binary, scale=scale, screen=(1280 * scale, 1024 * scale)) as session:
        px, py, pw, ph = session.control_rect("pic1")
        # Every device pixel reads, the last column and row at scale 2 too, which Qt gives to
        # the window around pic1.
        last_column, last_row = pw - 1, ph - 1
        samples = [(column * last_column // 6, row * last_row // 6)
                   for column in range(7) for row in range(7)]

        def hover(column, row, sync=True):
            # Without --sync where the reading is waited for anyway: at scale 2 it costs a
            # fifth of a second a move.
            session.xdotool("mousemove", *(["--sync"] if sync else []), str(px + column),
                            str(py + row))

        def shown():
            log = session.read_out()
            return log[-1] if log else ""

        def draw_axes(t_max, t_step, v_max, v_step):
            for field, text in (("txt2", t_max), ("txt3", t_step), ("txt5", v_max),
                                ("txt6", v_step)):
                session.type_into(field, text)
            session.click("cmd1")
            mapping = session.area_mapping(-1, float(v_max), float(t_max), -1)
            wait_for_t_axis(mapping)
            return mapping

        def wait_for_t_axis(mapping):
            # The t axis comes first, right after the world window is set; once it is on screen,
            # every event before the click has been handled.
            y = py + mapping.pixel(0, 0)[1]

            def drawn():
                shot = session.screenshot()
                return sum(shot.pixel(x, y) == CYAN for x in range(px, px + pw)) > 0.9 * pw

            harness.wait_until(drawn, what="the t axis")

        def verify_readings(mapping, decimals, points):
            # One pixel's width and height in world units.
            t0, v0 = mapping.world(0, 0)
            t1, v1 = mapping.world(1, 1)
            tolerance = (abs(t1 - t0), abs(v1 - v0))
            for column, row in points:
                hover(column, row, sync=False)
                t, v = mapping.world(column, row)

                def near():
                    reading = parse(shown())
                    return reading if reading and abs(reading[0] - t) <= tolerance[0] and abs(
                        reading[2] - v) <= tolerance[1] else None

                try:
                    reading = harness.wait_until(near, timeout=5)
                except harness.HarnessError:
                    raise AssertionError(f"pixel {column},{row} (t {t:.4f}, v {v:.4f}) reads "
                                         f"{shown()!r}") from None
                harness.check((reading[1], reading[3]) == decimals,
                              f"{shown()!r} has not {decimals} decimals")

        def verify_empty_after(what):
            harness.wait_until(lambda: shown() == "", timeout=5,
                               what=f"an empty read-out {what}")

        # Before the first drawing pic1 reads nothing; the drawing that follows runs after the
        # moves, so none of them can still show something later.
        for column, row in samples[::8]:
            hover(column, row)
        mapping = draw_axes("10", "2", "10", "2")
        harness.check(not any(session.read_out()), f"read before a drawing: {session.read_out()}")

        decimals = DECIMALS[("10", "10")][scale]
        d_t, d_v = decimals
        hover(0, 0)
        harness.wait_until(lambda: shown() == f"t = -1,{'0' * d_t} с   v = 10,{'0' * d_v} м/с",
                           timeout=5, what=f"the top-left corner, showing {shown()!r}")
        hover(pw - 1, ph - 1)
        harness.wait_until(
            lambda: shown() == f"t = 10,{'0' * d_t} с   v = -1,{'0' * d_v} м/с",
            timeout=5, what=f"the bottom-right corner, showing {shown()!r}")
        verify_readings(mapping, decimals, samples + [(pw // 2, ph // 2), (1, last_row - 1)])

        # Just left of pic1, then on the read-out itself below it.
        hover(-1, ph // 2)
        verify_empty_after("left of pic1")
        verify_readings(mapping, decimals, [(0, ph // 2)])
        hover(pw // 3, ph + 3 * scale)
        verify_empty_after("below pic1")

        mapping = draw_axes("1000", "100", "100", "10")
        verify_readings(mapping, DECIMALS[("1000", "100")][scale], samples[::4])

        # After «Очистить» pic1 reads nothing until the next drawing sets a world window again.
        session.click("cmd2")
        verify_empty_after("on cmd2")
        t_axis = (px + pw // 2, py + mapping.pixel(0, 0)[1])
        harness.wait_until(lambda: session.screenshot().pixel(*t_axis) == WHITE,
                           what="pic1 cleared")
        count = len(session.read_out())
        for column, row in samples[::8]:
            hover(column, row)
        session.click("cmd1")
        wait_for_t_axis(mapping)
        harness.check(not any(session.read_out()[count:]),
                      f"read after cmd2: {session.read_out()[count:]}")
        verify_readings(mapping, DECIMALS[("1000", "100")][scale], [(pw // 2, ph // 2)])
    print(f"ok: scale {scale}")
    return 0


if __name__ == "__main__":
    harness.run_test(main)
