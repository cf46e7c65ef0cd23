#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program in its own Xvfb server: the typical use, axes for
# t and v up to 10 by 2, the grid, and the red line for v0 2 and a 0.5 (hidden). Build it first.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/src/velocity-graph}
mkdir -p docs
python3 tests/e2e/harness.py screenshot "$binary" docs/screenshot.png \
    txt2=10 txt3=2 txt5=10 txt6=2 click=cmd1 click=Command1 txt7=2 txt8=0.5 click=Command2 \
    click=cmd3
echo "wrote docs/screenshot.png"
