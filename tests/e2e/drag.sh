# Real XDND drags onto the window from the small Qt drag source beside it (drag_source.cpp),
# carried by xdotool as a user's hand carries them. Sourced after e2e_start, with DRAG_SOURCE set.
# shellcheck shell=bash

# The window's place on the screen: drops aim at client-area positions.
geometry=$(xwininfo -id "$WID")
WIN_X=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$geometry")
WIN_Y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$geometry")
# The drag source sits at the top left of the screen, well clear of the centred window.
SOURCE_X=60
SOURCE_Y=60
SOURCE_PID=
SOURCE_OUT=$E2E_TMP/drag.out

stop_source() {
    if [[ -n $SOURCE_PID ]]; then
        kill "$SOURCE_PID" 2>/dev/null || true
        wait "$SOURCE_PID" 2>/dev/null || true
        SOURCE_PID=
    fi
}
# The drag source goes first; e2e_cleanup reads the test's status from $?.
on_exit() {
    local status=$?
    set +e
    stop_source
    (exit "$status")
    e2e_cleanup
}
trap on_exit EXIT

# source_env COMMAND...: runs COMMAND in place of the shell, with the program's environment.
source_env() {
    exec env -u QT_SCALE_FACTOR -u QT_SCREEN_SCALE_FACTORS -u QT_AUTO_SCREEN_SCALE_FACTOR \
        LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$@"
}

source_said() { grep -q "^$1" "$SOURCE_OUT"; }

# drag_onto accept|refuse X Y SOURCE-ARGS...: starts a drag source carrying SOURCE-ARGS
# (--file PATH, --text TEXT) and drags from it with the left button held onto the client-area
# position X,Y. For a drag the window should accept, the button is released once the window
# has answered that it takes the drag (a busy machine may be slow to answer); a drag it should
# refuse hovers a moment before the release. Sets DRAG_RESULT to what the source reports at
# the end: "accepted copy", "ignored", ...
drag_onto() {
    local expect=$1 x=$2 y=$3
    shift 3
    : >"$SOURCE_OUT"
    # The subshell becomes the drag source, so that SOURCE_PID is the drag source itself.
    (source_env "$DRAG_SOURCE" --at "$SOURCE_X,$SOURCE_Y" "$@") >"$SOURCE_OUT" 2>"$E2E_TMP/drag.err" &
    SOURCE_PID=$!
    local source_wid=
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until source_wid=$(xdotool search --onlyvisible --pid "$SOURCE_PID" --name '^e2e drag source$' 2>/dev/null |
        head -n 1) &&
        [[ -n $source_wid ]] && xwininfo -id "$source_wid" 2>/dev/null | grep -q 'IsViewable'; do
        kill -0 "$SOURCE_PID" 2>/dev/null || fail "the drag source ended: $(cat "$E2E_TMP/drag.err")"
        ((SECONDS < deadline)) || fail "the drag source's window did not show"
        sleep 0.1
    done
    xdotool mousemove $((SOURCE_X + 60)) $((SOURCE_Y + 40))
    xdotool mousedown 1
    wait_for "the drag source did not start a drag on the press" source_said "drag started"
    # Across the screen in steps, as a hand moves; each motion is one XdndPosition.
    local to_x=$((WIN_X + x)) to_y=$((WIN_Y + y)) from_x=$((SOURCE_X + 60)) from_y=$((SOURCE_Y + 40)) i
    for ((i = 1; i <= 12; i++)); do
        xdotool mousemove $((from_x + (to_x - from_x) * i / 12)) $((from_y + (to_y - from_y) * i / 12))
        sleep 0.03
    done
    # Small moves over the target, each one more XdndPosition, until it answers with XdndStatus.
    if [[ $expect == accept ]]; then
        deadline=$((SECONDS + E2E_TIMEOUT))
        for ((i = 0; ; i++)); do
            xdotool mousemove $((to_x + i % 2)) "$to_y"
            if source_said "drag over copy"; then
                # The answer may be for a position on the way: let the last one be answered too.
                sleep 0.1
                xdotool mousemove "$to_x" "$to_y"
                sleep 0.1
                break
            fi
            ((SECONDS < deadline)) || fail "the window never answered that it takes the drag of $*"
            sleep 0.1
        done
    else
        for ((i = 0; i < 8; i++)); do
            xdotool mousemove $((to_x + i % 2)) "$to_y"
            sleep 0.1
        done
    fi
    xdotool mouseup 1
    wait_for "the drag source did not report the end of the drag" source_said "drag \(accepted\|ignored\)"
    DRAG_RESULT=$(sed -n 's/^drag \(accepted.*\|ignored\)$/\1/p' "$SOURCE_OUT" | head -n 1)
    stop_source
}

