#!/usr/bin/env bash
# A large batch killed (SIGKILL) at random moments, several times: after each kill every rename
# on the disk is one the history holds or noted before it was made, the next start says the
# batch was cut short, and Ctrl+Z brings every file back.
#
#   history_kill.sh BATCH_DRIVER HISTORY_CHECK      (HISTORY_KILL_FILES, HISTORY_KILL_RUNS)
set -euo pipefail
export LC_ALL=C LANG=C QT_QPA_PLATFORM=offscreen
driver_built=$1
check=$2
files=${HISTORY_KILL_FILES:-200000}
runs=${HISTORY_KILL_RUNS:-4}
root=$(mktemp -d "${TMPDIR:-/tmp}/history_kill.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/app" "$root/tree" "$root/state"
export XDG_STATE_HOME=$root/state
cp "$driver_built" "$root/app/batch_driver"
log="$root/app/临时日志文件，若不用请删除即可.ini"
# "+" in the names and the prefix: no rule can match a part of the temporary path.
python3 - "$root/tree" "$files" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    os.close(os.open(os.path.join(folder, "kq+%06d.dat" % i), os.O_CREAT | os.O_WRONLY, 0o644))
PY
failed=0
for run in $(seq 1 "$runs"); do
    rm -f "$log"
    "$root/app/batch_driver" --folder "$root/tree" --mode 1 --primary 'p+' >/dev/null &
    pid=$!
    # The batch has begun once the log has its first record.
    while [ ! -s "$log" ] && kill -0 "$pid" 2>/dev/null; do sleep 0.01; done
    sleep "$(python3 -c 'import random; print(round(random.uniform(0, 5), 3))')"
    finished=()
    if kill -9 "$pid" 2>/dev/null; then :; else finished=(--finished); fi
    wait "$pid" 2>/dev/null || true
    echo "run $run ${finished[*]:-killed}"
    if ! "$check" --folder "$root/tree" --prefix 'p+' "${finished[@]}"; then
        echo "run $run: FAILED"
        failed=1
    fi
done
exit "$failed"
