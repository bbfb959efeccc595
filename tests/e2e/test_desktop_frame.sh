#!/usr/bin/env bash
# The window under a real window manager (Debian's openbox): its outer frame, title bar and
# border included, is centred on the screen, and the window manager offers neither maximise
# nor resize. With E2E_SCREENSHOT_DIR set, the framed window is saved there as framed.png.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"
start_xvfb
start_openbox
mkdir -m 700 "$E2E_TMP/runtime"
e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" HOME="$E2E_TMP/openbox-home" "$APP"

read -r screen_w screen_h < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 }
    END { print w, h }')

note "openbox frames the window"
wait_for "openbox put no frame around the window" \
    bash -c "xprop -id $WID _NET_FRAME_EXTENTS | grep -q '= '"
read -r left right top bottom < <(xprop -id "$WID" _NET_FRAME_EXTENTS |
    sed 's/.*= //; s/,/ /g')
((top > left)) || fail "the frame has no title bar: extents $left $right $top $bottom"
frame=$(outer_frame "$WID")
[[ $frame != "$WID" ]] || fail "the window was not reparented into a frame"

# frame_centred: the outer frame's top-left corner is within a pixel of the centred place.
frame_centred() {
    read -r fx fy fw fh < <(window_box "$frame")
    local want_x=$(((screen_w - fw) / 2)) want_y=$(((screen_h - fh) / 2))
    ((fx - want_x <= 1 && want_x - fx <= 1 && fy - want_y <= 1 && want_y - fy <= 1))
}
note "the outer frame is centred"
wait_for_centre() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until frame_centred; do
        ((SECONDS < deadline)) ||
            fail "the frame is not centred: at $fx,$fy, ${fw}x$fh on ${screen_w}x$screen_h"
        sleep 0.1
    done
}
wait_for_centre
read -r fx fy fw fh < <(window_box "$frame")
read -r cx cy cw ch < <(window_box "$WID")
note "screen ${screen_w}x$screen_h, frame ${fw}x$fh at $fx,$fy, client ${cw}x$ch at $cx,$cy"
((cw == 550 && ch == 268)) || fail "the client area is ${cw}x$ch, not 550x268"
((fw == cw + left + right && fh == ch + top + bottom)) ||
    fail "the frame ${fw}x$fh does not match the extents $left $right $top $bottom"
# Once there, it stays: the window is not moved again after the frame is known.
shot "$SHOTS/settled.png"
frame_centred || fail "the window moved off the centre after settling"

note "the window manager offers neither maximise nor resize"
actions=$(xprop -id "$WID" _NET_WM_ALLOWED_ACTIONS)
for refused in _NET_WM_ACTION_RESIZE _NET_WM_ACTION_MAXIMIZE_HORZ _NET_WM_ACTION_MAXIMIZE_VERT; do
    [[ $actions != *"$refused"* ]] || fail "the window manager offers $refused: $actions"
done
for offered in _NET_WM_ACTION_MOVE _NET_WM_ACTION_CLOSE; do
    [[ $actions == *"$offered"* ]] || fail "the window manager does not offer $offered: $actions"
done
hints=$(xprop -id "$WID" WM_NORMAL_HINTS)
[[ $hints == *"minimum size: 550 by 268"* && $hints == *"maximum size: 550 by 268"* ]] ||
    fail "the size hints do not fix the size: $hints"

# moved_to X Y: the frame's top-left corner is at X,Y. After a move the window manager has
# handled every earlier request of ours too.
moved_to() { read -r fx fy fw fh < <(window_box "$frame") && ((fx == $1 && fy == $2)); }
unchanged_size() {
    read -r cx cy cw ch < <(window_box "$WID")
    ((cw == 550 && ch == 268)) || fail "$1 changed the window to ${cw}x$ch"
    [[ $(xprop -id "$WID" _NET_WM_STATE) != *MAXIMIZED* ]] || fail "$1 maximised the window"
}
read -r fx fy fw fh < <(window_box "$frame")
title_y=$((fy + top / 2))

# A double click on the title bar maximises a window in openbox.
xdotool mousemove $((fx + fw / 3)) "$title_y" click --repeat 2 --delay 80 1
# Alt and the right button dragged from inside the window resize it in openbox.
xdotool mousemove $((cx + cw - 20)) $((cy + ch - 20)) keydown alt sleep 0.2 mousedown 3 \
    sleep 0.2 mousemove_relative 60 45 sleep 0.2 mousemove_relative 60 45 sleep 0.2 mouseup 3 \
    keyup alt
# The title bar dragged moves it: allowed, and a sign that the requests before were handled.
xdotool mousemove $((fx + fw / 3)) "$title_y" sleep 0.2 mousedown 1 sleep 0.2 \
    mousemove $((fx + fw / 3 - 20)) $((title_y - 15)) sleep 0.2 \
    mousemove $((fx + fw / 3 - 40)) $((title_y - 30)) sleep 0.2 mouseup 1
wait_for "dragging the title bar did not move the window" moved_to $((fx - 40)) $((fy - 30))
unchanged_size "a double click on the title bar or an Alt+right drag"
# The maximise request any pager or taskbar sends, and a resize asked for by a program.
read -r fx fy fw fh < <(window_box "$frame")
before="$fx $fy"
xdotool windowsize "$WID" 900 700
xdotool windowmove "$WID" 200 200
moved_from() { read -r fx fy fw fh < <(window_box "$frame") && [[ "$fx $fy" != "$1" ]]; }
wait_for "the window manager did not move the window on request" moved_from "$before"
unchanged_size "a resize request"

if [[ -n ${E2E_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$E2E_SCREENSHOT_DIR"
    import -window root "$E2E_TMP/root.png"
    read -r fx fy fw fh < <(window_box "$frame")
    crop "$E2E_TMP/root.png" "$fx" "$fy" "$fw" "$fh" "$E2E_SCREENSHOT_DIR/framed.png"
    note "saved $E2E_SCREENSHOT_DIR/framed.png"
fi

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
kill "$OPENBOX_PID" 2>/dev/null || true
wait "$OPENBOX_PID" 2>/dev/null || true
echo "PASS"
