#!/usr/bin/env bash
# On a mount that waits in every call (bench/delay_mount, a NAS stand-in), the window's batch
# against a plain loop of the same renames, with the calls each makes per row: for delays of
# 2 ms and 10 ms, 2,000 files over 20 folders and 2,000 files in one folder; and at 2 ms, 2,000
# files over 20 folders on a mount that refuses renames with flags (as sshfs and exFAT over FUSE
# do). The trees are made below the mount, at local speed.
# Runs in a private mount namespace; says so and skips where none can be made.
#
# MOUNT_BENCH_FILES        files per case (2000)
# MOUNT_BENCH_SLOW_BATCH   files for the window's batch at 10 ms (500: at some 15 calls a row it
#                          takes minutes at 2,000); the loop always moves MOUNT_BENCH_FILES, and
#                          the speed compares time per file
set -euo pipefail
cd "$(dirname "$0")/.."
bin=build/release/bench

if [[ -z ${MOUNT_BENCH_IN_NAMESPACE:-} ]]; then
    [[ -e /dev/fuse ]] || { echo "mount: skipped, no /dev/fuse here"; exit 0; }
    command -v unshare >/dev/null || { echo "mount: skipped, no unshare here"; exit 0; }
    unshare -m --propagation private true 2>/dev/null ||
        { echo "mount: skipped, no private mount namespace here (unshare -m needs root)"; exit 0; }
    scripts/build release mount_bench >/dev/null
    scripts/build release delay_mount >/dev/null 2>&1 || true
    [[ -x $bin/delay_mount ]] ||
        { echo "mount: skipped, delay_mount is not built (libfuse3-dev is missing)"; exit 0; }
    MOUNT_BENCH_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "$@"
fi

files=${MOUNT_BENCH_FILES:-2000}
slow_batch=${MOUNT_BENCH_SLOW_BATCH:-$((files < 500 ? files : 500))}
work=$(mktemp -d /tmp/vantorel-mount-XXXXXX)
mounts=()
daemons=()
cleanup() {
    local m pid
    for m in "${mounts[@]}"; do
        if mountpoint -q "$m" 2>/dev/null; then umount "$m" 2>/dev/null || umount -l "$m"; fi
    done
    for pid in "${daemons[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# The window's state, settings and caches stay local: only the renames are to reach the mount.
for d in state config cache data runtime; do mkdir -p "$work/xdg-$d"; done
chmod 700 "$work/xdg-runtime"
export XDG_STATE_HOME=$work/xdg-state XDG_CONFIG_HOME=$work/xdg-config
export XDG_CACHE_HOME=$work/xdg-cache XDG_DATA_HOME=$work/xdg-data
export XDG_RUNTIME_DIR=$work/xdg-runtime TMPDIR=$work QT_QPA_PLATFORM=offscreen

n=0
# run_case LABEL DELAY_MS FOLDERS BATCH_FILES [MOUNT OPTIONS]
run_case() {
    local label=$1 delay=$2 folders=$3 batch=$4 extra=${5:-}
    n=$((n + 1))
    local below=$work/below-$n at=$work/mount-$n counts=$work/counts-$n
    mkdir -p "$below" "$at"
    "$bin/delay_mount" "$below" "$at" -f \
        -o "delay_ms=$delay,counts=$counts${extra:+,$extra}" 2>"$work/mount-$n.err" &
    local pid=$!
    daemons+=("$pid")
    mounts+=("$at")
    for _ in $(seq 100); do mountpoint -q "$at" && break; sleep 0.05; done
    mountpoint -q "$at" || { echo "delay_mount did not mount: $(cat "$work/mount-$n.err")" >&2; exit 1; }
    [[ $batch -eq $files ]] || echo "$label note: the window's batch moves $batch files, the loop $files"
    MOUNT_ROOT=$at MOUNT_BACKING=$below MOUNT_PID=$pid MOUNT_COUNTS=$counts \
        MOUNT_FILES=$files MOUNT_FOLDERS=$folders MOUNT_BATCH_FILES=$batch \
        "$bin/mount_bench" | sed "s/^/$label /"
    umount "$at"
    wait "$pid" || true
}

start=$(date +%s)
run_case "2ms 20 folders" 2 20 "$files"
run_case "2ms 1 folder" 2 1 "$files"
run_case "2ms 20 folders refusing noreplace" 2 20 "$files" refuse_noreplace
run_case "10ms 20 folders" 10 20 "$slow_batch"
run_case "10ms 1 folder" 10 1 "$slow_batch"
echo "mount wall s: $(($(date +%s) - start))"
