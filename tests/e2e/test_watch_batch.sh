#!/usr/bin/env bash
# A batch of 200,000 rows under openbox. While it runs the window's title shows the share done,
# the window answers the window manager's ping (_NET_WM_PING) at once and paints the list as rows
# leave it. SIGTERM at a random moment of the batch, in several runs, ends the program with
# every rename on disk logged: the renamed files and the log's records match one for one.
# E2E_WATCH_SHOT names a file for a screenshot of the window during the batch.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
[[ -x ${E2E_WM_PING:-} ]] || fail "E2E_WM_PING must name the ping helper (built as e2e_wm_ping)"
cp "$program" "$APP"
FILES=${E2E_WATCH_FILES:-200000}
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))
big=$WORK/big
mkdir -p "$big"
(cd "$big" && seq -f 'f%06g.txt' 0 $((FILES - 1)) | xargs touch)
start_xvfb
start_openbox
mkdir -m 700 "$E2E_TMP/runtime"

# start_batch: the program, the rows still named f…, and a batch that cuts the leading "f".
start_batch() {
    e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime" HOME="$E2E_TMP/openbox-home" "$APP"
    split_off_f "$big"
}

# terminate: SIGTERM, and the program ends as the signal ends it.
terminate() {
    kill -TERM "$APP_PID"
    wait_exit
    [[ $APP_STATUS == 143 ]] || fail "the program ended with status $APP_STATUS, not by SIGTERM"
}

note "a batch that shows its progress and answers pings"
start_batch
xprop -id "$WID" WM_PROTOCOLS | grep -q _NET_WM_PING || fail "the window takes no _NET_WM_PING"
titles=()
for _ in 1 2 3; do
    titles+=("$(title)")
    sleep 0.3
done
"$E2E_WM_PING" "$WID" 5 100 500 || fail "a ping during the batch was not answered within 500 ms"
shot "$SHOTS/during.png"
if [[ -n ${E2E_WATCH_SHOT:-} ]]; then cp "$SHOTS/during.png" "$E2E_WATCH_SHOT"; fi
in_batch || fail "the batch ended before the pings were through; it is too short to watch"
printf '%s\n' "${titles[@]}"
[[ ${titles[0]} =~ ^Vantorel1\.0.*改名中\ ([0-9]+)%$ ]] || fail "no progress in the title: ${titles[0]}"
first=${BASH_REMATCH[1]}
[[ ${titles[2]} =~ 改名中\ ([0-9]+)%$ ]] || fail "no progress in the title: ${titles[2]}"
((BASH_REMATCH[1] > first)) || fail "the progress did not grow: ${titles[*]}"
terminate
every_rename_logged "$big"

for run in 1 2 3; do
    note "SIGTERM at a random moment, run $run"
    start_batch
    sleep "0.$((RANDOM % 10))$((RANDOM % 10))"
    terminate
    every_rename_logged "$big"
done
echo "PASS"
