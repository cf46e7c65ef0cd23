"""End to end, the program's typical use: axes 10, 2, 10, 2; the grid; v0 2 and a 0.5, hidden;
the line; then erasing it and clearing everything. Usage: test_typical_use.py BINARY"""

import sys

import harness

RED = (255, 0, 0)
CYAN = (0, 255, 255)
GREY = (224, 224, 224)
SILVER = (192, 192, 192)
WHITE = (255, 255, 255)
T_MAX = V_MAX = 10
# Inside a field's frame, clear of the border.
INSET = 3



def main():
    binary = sys.argv[1]
    with harness.Session(binary) as session:
        px, py, pw, ph = session.control_rect("pic1")

        mapping = session.area_mapping(-1, V_MAX, T_MAX, -1)

        def column(t):
            return px + mapping.pixel(t, 0)[0]

        def row(v):
            return py + mapping.pixel(0, v)[1]

        def area(shot):
            return ((x, y, shot.pixel(x, y)) for y in range(py, py + ph) for x in range(px, px + pw))

        def interior(shot, name):
            x, y, width, height = session.control_rect(name)
            return [shot.pixel(i, j) for j in range(y + INSET, y + height - INSET)
                    for i in range(x + INSET, x + width - INSET)]


        for field, text in (("txt2", "10"), ("txt3", "2"), ("txt5", "10"), ("txt6", "2")):
            session.type_into(field, text)
        session.click("cmd1")
        session.click("Command1")
        session.type_into("txt7", "2")
        session.type_into("txt8", "0.5")
        session.click("Command2")
        session.click("cmd3")
        end = (column(10), row(7))
        harness.wait_until(lambda: session.screenshot().pixel(*end) == RED, what="the line's end")
        shot = session.settled_screenshot()

        # Every red pixel within one pixel of v = 2 + 0.5·t, and the line unbroken from t = 0 to 10.
        off_line = []
        for x, y, rgb in area(shot):
            if rgb == RED:
                t = mapping.world(x - px, 0)[0]
                if t < -0.01 or abs(y - row(2 + 0.5 * t)) > 1:
                    off_line.append((x, y))
        harness.check(not off_line, f"red off the line at {off_line[:5]}")
        gaps = [t / 10 for t in range(0, 101)
                if not any(shot.pixel(column(t / 10) + dx, row(2 + 0.05 * t) + dy) == RED
                           for dx in (-1, 0, 1) for dy in (-1, 0, 1))]
        harness.check(not gaps, f"no red near the line at t = {gaps[:5]}")

        # Grid lines at every whole unit but 0, where the axes run; none between whole units.
        def share(pixels, color):
            pixels = list(pixels)
            return sum(rgb == color for rgb in pixels) / len(pixels)

        for t in [-1] + list(range(1, T_MAX + 1)):
            grey = share((shot.pixel(column(t), y) for y in range(py, py + ph)), GREY)
            harness.check(grey > 0.7, f"grid column t = {t} only {grey:.0%} grey")
        for v in [-1] + list(range(1, V_MAX + 1)):
            grey = share((shot.pixel(x, row(v)) for x in range(px, px + pw)), GREY)
            harness.check(grey > 0.7, f"grid row v = {v} only {grey:.0%} grey")
        harness.check(share((shot.pixel(column(0), y) for y in range(py, py + ph)), CYAN) > 0.9,
              "the v axis is not cyan")
        harness.check(share((shot.pixel(x, row(0)) for x in range(px, px + pw)), CYAN) > 0.9,
              "the t axis is not cyan")
        harness.check(share((shot.pixel(column(2.5), y) for y in range(py, py + ph)), GREY) < 0.2,
              "grey between whole units of t")

        for name in ("txt7", "txt8"):
            shown = set(interior(shot, name))
            harness.check(shown == {SILVER}, f"{name} shows {sorted(shown)[:4]}, not silver on silver")
        harness.check(any(rgb != WHITE for rgb in interior(shot, "txt2")), "txt2 shows no text")

        session.click("cmd4")
        shot = harness.wait_until(
            lambda: (lambda s: s if all(rgb != RED for _, _, rgb in area(s)) else None)(
                session.screenshot()),
            what="no red left")
        harness.check(share((shot.pixel(column(2.5), y) for y in range(py, py + ph)), WHITE) > 0.7,
              "erasing took more than the line")

        session.click("cmd5")
        # The fields' text is silver on silver while hidden; shown again they must be empty.
        session.click("Command3")
        shot = session.settled_screenshot()
        stained = [(x, y) for x, y, rgb in area(shot) if rgb != WHITE]
        harness.check(not stained, f"pic1 not white after cmd5 at {stained[:5]}")
        for name in ("txt2", "txt3", "txt5", "txt6", "txt7", "txt8"):
            harness.check(set(interior(shot, name)) == {WHITE}, f"{name} not empty after cmd5")
    print("ok: line, grid and hidden fields; erased; cleared")
    return 0


if __name__ == "__main__":
    harness.run_test(main)
