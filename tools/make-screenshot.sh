#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program in its own Xvfb server: the typical use, axes for
# t and v up to 10 by 2, the grid, and the red line for v0 2 and a 0.5 (hidden). Build it first.
# Then docs/screenshot-displacement.png: the line for v0 3 and a −1 with its displacement from 0
# to 4 s, asked for from the keyboard through pic1's menu. Then docs/screenshot-projector.png: the
# typical use shown by «Показ на экране» on a 1024 × 768 screen, the pointer over the line. Then
# docs/screenshot-thrown-ball.png, the README's example task.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/src/velocity-graph}
mkdir -p docs
python3 tests/e2e/harness.py screenshot "$binary" docs/screenshot.png \
    txt2=10 txt3=2 txt5=10 txt6=2 click=cmd1 click=Command1 txt7=2 txt8=0.5 click=Command2 \
    click=cmd3
echo "wrote docs/screenshot.png"
python3 tests/e2e/harness.py screenshot "$binary" docs/screenshot-displacement.png \
    txt2=10 txt3=2 txt5=10 txt6=2 click=cmd1 click=Command1 txt7=3 txt8=-1 click=cmd3 \
    click=pic1 key=shift+F10 "key=Up Return" window=Перемещение type=4 key=Return window= \
    click=cmd3
echo "wrote docs/screenshot-displacement.png"
# The thrown ball: the v axis from −10 through «Вид» → «Нижний край оси Ov…» (Alt+В, Н), the
# line v0 10 and a −10 and a second line, v0 −8 and a 4, and the ball's displacement from 0 to 2 s,
# asked for with the crosshair moved from the middle of pic1, where the click put it, onto the
# ball's line at t = 1.
python3 tests/e2e/harness.py screenshot "$binary" docs/screenshot-thrown-ball.png \
    txt2=2 txt3=0.5 txt5=10 txt6=2 key=alt+Cyrillic_ve key=Cyrillic_en \
    "window=Нижний край оси Ov" key=ctrl+a type=-10 key=Return window= click=cmd1 \
    click=Command1 txt7=10 txt8=-10 click=cmd3 txt7=-8 txt8=4 click=cmd3 click=pic1 \
    "key=$(printf 'shift+Right %.0s' $(seq 10)) Right Right" key=shift+F10 "key=Up Return" \
    window=Перемещение type=2 key=Return window=
echo "wrote docs/screenshot-thrown-ball.png"
VELOCITY_WORLD_MAPPING=${VELOCITY_WORLD_MAPPING:-$(dirname "$binary")/../tests/velocity-world-mapping} \
    python3 tests/e2e/test_projector.py "$binary" 1 docs/screenshot-projector.png
echo "wrote docs/screenshot-projector.png"
