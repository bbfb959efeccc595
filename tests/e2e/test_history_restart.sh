#!/usr/bin/env bash
# Undo after a restart: a batch, the window closed, the program started again; RenameButton's
# tooltip names the batch, and Ctrl+Z brings every name back and lists the rows again.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start "${1:-}"

dir=$WORK/trip
mkdir -p "$dir"
for n in 1 2 3 4; do echo "photo $n" >"$dir/kq+$n.jpg"; done

click "${FOLDER_EDIT[@]}"
type_text "$dir"
click "${FIND_BUTTON[@]}"
wait_shot list list_has_rows 4 "the search does not list the four files"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text "2024+"
wait_shot batch rename_enabled "RenameButton is not enabled after typing the prefix"
click "${RENAME_BUTTON[@]}"
renamed() { [[ $(find "$dir" -name '2024+kq+*' | wc -l) == 4 ]]; }
wait_for "the four files were not renamed" renamed

note "closed and started again"
key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
e2e_launch

note "RenameButton's tooltip names the batch"
# With nothing to take back and no list, the button has no tooltip at all: one that shows now
# comes from the history.
xdotool mousemove --window "$WID" 100 250
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$WID")"
import -window root -crop "700x330+$((X - 20))+$((Y - 20))" +repage "$SHOTS/before_hover.png"
xdotool mousemove --window "$WID" "${RENAME_BUTTON[@]}"
sleep 1.5
import -window root -crop "700x330+$((X - 20))+$((Y - 20))" +repage "$SHOTS/hovered.png"
same_pixels "$SHOTS/before_hover.png" "$SHOTS/hovered.png" &&
    fail "no tooltip over RenameButton after the restart"
xdotool mousemove --window "$WID" 100 250

note "Ctrl+Z"
key ctrl+z
restored() { [[ $(find "$dir" -name 'kq+*' | wc -l) == 4 ]]; }
wait_for "Ctrl+Z did not bring the names back: $(ls "$dir")" restored
for n in 1 2 3 4; do
    [[ $(cat "$dir/kq+$n.jpg") == "photo $n" ]] || fail "kq+$n.jpg does not hold its photo"
done
wait_shot undo list_has_rows 4 "the four rows are not listed again after Ctrl+Z"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
