#!/usr/bin/env bash
# A fuzzing campaign: every fuzz target for a given time, all at once on all cores, then each
# corpus merged into a minimised copy; prints per target the runs, the coverage and the crashes.
set -euo pipefail

usage() {
    cat >&2 <<'EOF'
usage: tools/fuzz-campaign.sh [-t SECONDS] [-j JOBS] [--into-seeds] [TARGET...]
  -t SECONDS    fuzzing time per target (default 1800)
  -j JOBS       parallel fuzzing processes (default: all cores)
  --into-seeds  afterwards, add the inputs that bring new coverage to fuzz/corpus/TARGET
  TARGET...     some of the targets (default: all of them)
Each target's corpus lives in build/fuzz/campaign/TARGET/corpus, starts from the seeds and is
kept, so a second campaign goes on from the first; crashes land in .../artifacts/.
EOF
    exit 2
}

seconds=1800
jobs=$(nproc)
into_seeds=0
targets=()
while [ $# -gt 0 ]; do
    case "$1" in
    -t) seconds=${2:?}; shift 2 ;;
    -j) jobs=${2:?}; shift 2 ;;
    --into-seeds) into_seeds=1; shift ;;
    -h | --help | -*) usage ;;
    *) targets+=("$1"); shift ;;
    esac
done

cd "$(dirname "$0")/.."
root=$PWD
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null
# The fuzz build lists its targets.
[ ${#targets[@]} -gt 0 ] || mapfile -t targets <build/fuzz/fuzz/targets.txt
export LSAN_OPTIONS=suppressions=$root/tools/lsan.supp

# All targets fuzz at the same time, sharing the cores, so that the campaign takes the given time
# once rather than once a target.
per_target=$(( jobs / ${#targets[@]} > 0 ? jobs / ${#targets[@]} : 1 ))
fuzzing=()
for target in "${targets[@]}"; do
    binary=$root/build/fuzz/fuzz/$target
    [ -x "$binary" ] || { echo "no fuzz target $target" >&2; exit 2; }
    dir=$root/build/fuzz/campaign/$target
    mkdir -p "$dir/corpus" "$dir/artifacts"
    for seed in "$root/fuzz/corpus/$target"/*; do
        [ -e "$dir/corpus/${seed##*/}" ] || cp "$seed" "$dir/corpus/"
    done
    echo "=== $target: $seconds s on $per_target processes (log: $dir/fuzz.log)"
    # Fork mode: one corpus and one running count for all processes; a crash is counted, its
    # input kept in artifacts/, and the fuzzing goes on. A hang counts as a timeout after 30 s.
    "$binary" -fork="$per_target" -ignore_crashes=1 -timeout=30 -max_total_time="$seconds" \
        -artifact_prefix="$dir/artifacts/" "$dir/corpus" >"$dir/fuzz.log" 2>&1 &
    fuzzing+=($!)
done
wait "${fuzzing[@]}" || true

summary=()
row='%-17s %12s %8s %11s %9s %16s %9s'
for target in "${targets[@]}"; do
    binary=$root/build/fuzz/fuzz/$target
    dir=$root/build/fuzz/campaign/$target
    rm -rf "$dir/minimised"
    mkdir -p "$dir/minimised"
    "$binary" -merge=1 -artifact_prefix="$dir/artifacts/" "$dir/minimised" "$dir/corpus" \
        >"$dir/merge.log" 2>&1

    # The last progress line of fork mode: #RUNS: cov: ... oom/timeout/crash: O/T/C time: Ss ...
    last=$(grep -E '^#[0-9]+: cov:' "$dir/fuzz.log" | tail -n 1 || true)
    read -r runs ooms timeouts crashes time < <(sed -E \
        's|^#([0-9]+): .*oom/timeout/crash: ([0-9]+)/([0-9]+)/([0-9]+) time: ([0-9]+)s.*|\1 \2 \3 \4 \5|' \
        <<<"${last:-#0: oom/timeout/crash: 0/0/0 time: 0s}") || true
    # What the minimised corpus covers, as the merge counts it from nothing.
    read -r files features edges < <(sed -nE \
        's/^MERGE-OUTER: ([0-9]+) new files with ([0-9]+) new features added; ([0-9]+) new coverage edges.*/\1 \2 \3/p' \
        "$dir/merge.log") || true
    artifacts=$(find "$dir/artifacts" -type f | wc -l)
    if [ "$into_seeds" = 1 ]; then
        "$binary" -merge=1 -artifact_prefix="$dir/artifacts/" "$root/fuzz/corpus/$target" \
            "$dir/minimised" >"$dir/seeds.log" 2>&1
        echo "seeds: $(ls "$root/fuzz/corpus/$target" | wc -l) files in fuzz/corpus/$target"
    fi
    summary+=("$(printf "$row" "$target" "$runs" "$((runs / (time > 0 ? time : 1)))" \
        "${edges:-?}/${features:-?}" "${files:-?}" "$crashes/$timeouts/$ooms" "$artifacts")")
done

echo
printf "$row\n" target runs runs/s cov/ft minimised crash/timeout/oom artifacts
printf '%s\n' "${summary[@]}"
echo "cov/ft: coverage edges and features of the minimised corpus, in build/fuzz/campaign/*/minimised;"
echo "crashes, timeouts and out-of-memory runs as fork mode counted them, inputs in .../artifacts/."
