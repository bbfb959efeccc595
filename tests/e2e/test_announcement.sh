#!/usr/bin/env bash
# A screen reader is told how a batch and its Ctrl+Z went: through a real AT-SPI client on a
# session bus of its own, each is one change of an accessible name, saying how many files were
# renamed (or taken back) and how many were not.
# shellcheck source=tests/e2e/own_bus.sh
. "$(dirname "$0")/own_bus.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
reader=$(dirname "$0")/screen_reader.py

e2e_start "${1:-}"

dir=$WORK/told
mkdir -p "$dir"
# a-1 and b-1 rename freely; c-1 meets a c that exists and stays.
for name in a-1 b-1 c-1 c; do echo "$name" >"$dir/$name.txt"; done

click "${FOLDER_EDIT[@]}"
type_text "$dir"
click "${MARK_EDIT[@]}"
type_text "-"
click "${FIND_BUTTON[@]}"
wait_shot list list_has_rows 3 "the search does not list the three files"
click_mode SplitKeepFront
click "${PRIMARY_EDIT[@]}"
type_text "-"
wait_shot ready rename_enabled "RenameButton is not enabled"

# hear_after WHAT EXPECTED ACTION...: runs the action while the client listens, and finds
# the announcement among what it heard, once.
hear_after() {
    local what=$1 expected=$2
    shift 2
    local heard=$E2E_TMP/heard-$what.txt
    /usr/bin/python3 "$reader" hear 8 >"$heard" 2>&1 &
    local listener=$!
    wait_for "the client did not start listening" grep -q listening "$heard"
    "$@"
    wait_for "no announcement after $what: $(cat "$heard")" \
        grep -qxF "object:property-change:accessible-name	$expected" "$heard"
    kill "$listener" 2>/dev/null || true
    wait "$listener" 2>/dev/null || true
    (($(grep -cxF "object:property-change:accessible-name	$expected" "$heard") == 1)) ||
        fail "the announcement after $what was heard more than once: $(cat "$heard")"
    note "heard after $what: $expected"
}

hear_after batch "已改名 2 个，未改名 1 个，Ctrl+Z 撤销" click "${RENAME_BUTTON[@]}"
[[ -f $dir/a.txt && -f $dir/b.txt && -f $dir/c-1.txt ]] || fail "the batch did not do what it said"
hear_after undo "已撤销 2 个，未撤销 0 个，Ctrl+Shift+Z 重做" key ctrl+z
[[ -f $dir/a-1.txt && -f $dir/b-1.txt && ! -e $dir/a.txt ]] || fail "Ctrl+Z did not take the batch back"
