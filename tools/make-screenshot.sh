#!/usr/bin/env bash
# Makes docs/screenshot.png from the real program in its own Xvfb server: the axes drawn for
# t up to 10 by 2 and v up to 10 by 2, with v0 and a typed in. Build the program first.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build/default/src/velocity-graph}
mkdir -p docs
python3 tests/e2e/harness.py screenshot "$binary" docs/screenshot.png \
    txt2=10 txt3=2 txt5=10 txt6=2 click=cmd1 txt7=2 txt8=0.5
echo "wrote docs/screenshot.png"
