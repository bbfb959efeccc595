#!/usr/bin/env bash
# The program as a native Wayland client: under a headless Weston, with QT_QPA_PLATFORM=wayland,
# its toplevel appears with the application id and a first frame. The client's protocol log
# (WAYLAND_DEBUG) shows what it asked the compositor for. Skipped (77) only when Weston cannot
# start here.
set -euo pipefail
program=${1:-}
[[ -x $program ]] || { echo "FAIL: usage: $0 path/to/vantorel" >&2; exit 1; }
TIMEOUT=${E2E_TIMEOUT:-20}

TMP=$(mktemp -d "${TMPDIR:-/tmp}/vantorel-wayland.XXXXXX")
chmod 700 "$TMP"
SOCKET=vantorel-test-$$
WESTON_PID=
APP_PID=
cleanup() {
    local status=$? pid
    for pid in $APP_PID $WESTON_PID; do
        if kill -0 "$pid" 2>/dev/null; then
            kill "$pid" 2>/dev/null || true
            wait "$pid" 2>/dev/null || true
        fi
    done
    rm -rf "$TMP"
    exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM
fail() {
    echo "FAIL: $*" >&2
    echo "--- the client's protocol log and messages (last lines):" >&2
    tail -n 15 "$TMP/app.err" >&2 2>/dev/null || true
    exit 1
}
skip() {
    echo "SKIPPED: $*"
    exit 77
}

command -v weston >/dev/null || skip "weston is not installed (scripts/install-deps installs it)"
XDG_RUNTIME_DIR=$TMP weston --backend=headless-backend.so --socket="$SOCKET" --idle-time=0 \
    --no-config >"$TMP/weston.log" 2>&1 &
WESTON_PID=$!
deadline=$((SECONDS + TIMEOUT))
until [[ -S $TMP/$SOCKET ]]; do
    kill -0 "$WESTON_PID" 2>/dev/null || skip "weston did not start: $(tail -n 3 "$TMP/weston.log")"
    ((SECONDS < deadline)) || skip "weston made no socket in $TIMEOUT s"
    sleep 0.1
done

(
    unset DISPLAY QT_SCALE_FACTOR
    export XDG_RUNTIME_DIR=$TMP WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1
    exec "$program" >"$TMP/app.out" 2>"$TMP/app.err"
) &
APP_PID=$!

# toplevel_shown: the toplevel carries the application id, and the surface behind it has been
# given a buffer after the compositor's first configure.
toplevel_shown() {
    grep -q 'xdg_toplevel@[0-9]*\.set_app_id("org\.vantorel\.Vantorel")' "$TMP/app.err" || return 1
    local surface
    surface=$(sed -n 's/.*get_xdg_surface(new id xdg_surface@[0-9]*, \(wl_surface@[0-9]*\)).*/\1/p' \
        "$TMP/app.err" | head -n 1)
    [[ -n $surface ]] || return 1
    sed -n '/xdg_surface@[0-9]*\.ack_configure/,$p' "$TMP/app.err" |
        grep -q "$surface\.attach(wl_buffer@"
}
deadline=$((SECONDS + TIMEOUT))
until toplevel_shown; do
    kill -0 "$APP_PID" 2>/dev/null || fail "the program ended before its toplevel was shown"
    ((SECONDS < deadline)) || fail "no toplevel with the app id org.vantorel.Vantorel was shown"
    sleep 0.1
done
grep -q 'set_title("Vantorel1\.0' "$TMP/app.err" || fail "the toplevel has another title"
kill -0 "$APP_PID" 2>/dev/null || fail "the program did not keep running"
echo "PASS"
