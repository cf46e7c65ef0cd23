#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program in its own Xvfb server: the typical use, axes for
# t and v up to 10 by 2, the grid, and the red line for v0 2 and a 0.5 (hidden). Build it first.
# Then docs/screenshot-displacement.png: the line for v0 3 and a −1 with its displacement from 0
# to 4 s, asked for from the keyboard through pic1's menu. Then docs/screenshot-projector.png: the
# typical use shown by «Показ на экране» on a 1024 × 768 screen, the pointer over the line.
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
VELOCITY_WORLD_MAPPING=${VELOCITY_WORLD_MAPPING:-$(dirname "$binary")/../tests/velocity-world-mapping} \
    python3 tests/e2e/test_projector.py "$binary" docs/screenshot-projector.png
echo "wrote docs/screenshot-projector.png"
