#!/usr/bin/env bash
# Two windows of the program share one rename history, under openbox: a batch in A, then a batch
# in B; Ctrl+Z in A takes back A's batch (though B's is newer), and Ctrl+Z in B then takes back
# B's.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

count() { find "$1" -name "$2" | wc -l; }
# counted FOLDER PATTERN N: FOLDER holds N names that match PATTERN now (wait_for asks again
# each time).
counted() { (($(count "$1" "$2") == $3)); }
# use WINDOW PID: the window that the next clicks and keys go to, raised and given the focus by
# the window manager.
use() {
    WID=$1
    APP_PID=$2
    xdotool windowactivate --sync "$WID" 2>/dev/null || xdotool windowactivate "$WID"
}
# launch NAME: a window of the program; sets WID and APP_PID.
launch() {
    (
        cd "$WORK"
        exec env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_TMP/runtime" \
            HOME="$E2E_TMP/openbox-home" "$APP" >"$E2E_TMP/$1.out" 2>"$E2E_TMP/$1.err"
    ) &
    APP_PID=$!
    shown() {
        WID=$(xdotool search --all --onlyvisible --pid "$APP_PID" --name '^Vantorel' 2>/dev/null |
            head -n 1)
        [[ -n $WID ]]
    }
    wait_for "window $1 did not show" shown
    use "$WID" "$APP_PID"
    wait_for "window $1 was never painted" caption_painted
}
# batch FOLDER PREFIX: AddPrefix with PREFIX over FOLDER's four files, in the window in use.
batch() {
    click_mode AddPrefix
    click "${PRIMARY_EDIT[@]}"
    type_text "$2"
    search_and_rename "$1" "$2"
    wait_for "the batch did not rename the four files in $1" \
        counted "$1" "$2*" 4
}

mine=$WORK/mine theirs=$WORK/theirs
mkdir -p "$mine" "$theirs"
for n in 1 2 3 4; do
    echo "mine $n" >"$mine/kq_$n.jpg"
    echo "theirs $n" >"$theirs/kq_$n.jpg"
done

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
need_tools
cp "$program" "$APP"
start_xvfb
start_openbox
mkdir -m 700 "$E2E_TMP/runtime"
launch first
A=$WID A_PID=$APP_PID
note "a second window of the program"
launch second
B=$WID B_PID=$APP_PID

use "$A" "$A_PID"
batch "$mine" a+
use "$B" "$B_PID"
batch "$theirs" b+

note "Ctrl+Z in A takes back A's batch, not B's newer one"
use "$A" "$A_PID"
key ctrl+z
wait_for "Ctrl+Z in A did not bring A's files back" counted "$mine" 'kq_*' 4
(($(count "$theirs" 'b+*') == 4)) || fail "Ctrl+Z in A took back B's batch: $(ls "$theirs")"

note "Ctrl+Z in B takes back B's"
use "$B" "$B_PID"
key ctrl+z
wait_for "Ctrl+Z in B did not bring B's files back" \
    counted "$theirs" 'kq_*' 4
for n in 1 2 3 4; do
    [[ $(cat "$mine/kq_$n.jpg") == "mine $n" && $(cat "$theirs/kq_$n.jpg") == "theirs $n" ]] ||
        fail "kq_$n.jpg does not hold its own content"
done

for pair in "$B $B_PID" "$A $A_PID"; do
    # shellcheck disable=SC2086
    use $pair
    key Escape
    wait_exit
    [[ $APP_STATUS == 0 ]] || fail "a window's program ended with status $APP_STATUS"
done
echo "PASS"
