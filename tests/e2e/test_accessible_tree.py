"""End to end, what a screen reader is told: the real program, on the AT-SPI bus of a D-Bus session
of its own, is a frame with its title and lists a name of its own for every field and button and
one for the plotting area, under a menu bar of named menus. Usage: test_accessible_tree.py BINARY"""

import sys

import accessibility_bus
from accessibility_bus import accessibles, find_window
import harness

# Each field's name and the label beside it, which is the label for it.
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
MENUS = ["Файл", "Правка", "Вид", "Справка"]


def related(accessible, kind):
    """The names of the objects accessible's relations of kind point to."""
    return {relation.getTarget(index).name
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == kind
            for index in range(relation.getNTargets())}


def main():
    import pyatspi
    binary = sys.argv[1]
    accessibility_bus.start_accessibility_bus()
    with harness.Session(binary, extra_env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}):
        window = harness.wait_until(find_window, what="the window on the AT-SPI bus")
        harness.check(window.getRole() == pyatspi.ROLE_FRAME,
                      f"the window is a {window.getRoleName()}")
        # Roles as AT-SPI's constants: their names differ between releases (AT-SPI 2.46 says
        # "push button" where 2.56 says "button").
        tree = [(item.getRole(), item.name, item.description, item)
                for item in accessibles(window)]

        fields = {name: item for role, name, _, item in tree
                  if role in (pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT)}
        harness.check(sorted(fields) == sorted(FIELDS), f"fields named {sorted(fields)}")
        labels = {}
        for role, name, _, item in tree:
            if role == pyatspi.ROLE_LABEL:
                for field in related(item, pyatspi.RELATION_LABEL_FOR):
                    labels.setdefault(field, set()).add(name)
        for name, label in FIELDS.items():
            harness.check(labels.get(name) == {label},
                          f"{name!r} has the labels {labels.get(name)}")
            # A screen reader speaks a field labelled by a label by the label's text alone.
            harness.check(label not in related(fields[name], pyatspi.RELATION_LABELLED_BY),
                          f"{name!r} is labelled by {label!r}")
            harness.check(fields[name].description, f"{name!r} has no description")

        # The stop button of a long drawing is there all along, but shows only during one.
        buttons = [name for role, name, _, item in tree if role == pyatspi.ROLE_PUSH_BUTTON
                   and item.getState().contains(pyatspi.STATE_SHOWING)]
        harness.check("Остановить построение" in [name for role, name, _, _ in tree],
                      "the stop button is not named")
        harness.check(len(buttons) == len(set(buttons)), f"buttons share a name: {buttons}")
        harness.check(set(buttons) == BUTTONS, f"buttons named {buttons}")

        # The menu bar above the form, each menu named without its underline's ampersand.
        bars = [item for role, _, _, item in tree if role == pyatspi.ROLE_MENU_BAR]
        harness.check(len(bars) == 1, f"{len(bars)} menu bars")
        menus = [bars[0].getChildAtIndex(index).name for index in range(bars[0].childCount)]
        harness.check(menus == MENUS, f"menus named {menus}")

        pictures = [(name, description) for role, name, description, _ in tree
                    if role == pyatspi.ROLE_IMAGE]
        harness.check(len(pictures) == 1 and pictures[0][0] == PICTURE and pictures[0][1],
                      f"pictures: {pictures}")
    print(f"ok: {len(fields)} fields, {len(buttons)} buttons and the plotting area named")
    return 0


if __name__ == "__main__":
    accessibility_bus.run(main)
