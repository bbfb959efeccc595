#!/usr/bin/env bash
# The position field of the insertion modes with the real keyboard and the field's own context
# menu: Delete edits it, and a paste from the menu is not taken for leaving the field.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start "${1:-}"

# position_shows NAME: moves the focus to PrimaryEdit (leaving the position field), types
# there so that RenameButton shows when every key has been handled, and saves SecondaryEdit
# as $SHOTS/NAME.png.
position_shows() {
    click "${PRIMARY_EDIT[@]}"
    type_text "x"
    wait_shot button rename_enabled "typing into PrimaryEdit does not enable RenameButton"
    crop "$SHOTS/button.png" "${SECONDARY_RECT[@]}" "$SHOTS/$1.png"
}
# fresh_position: InsertFromFront chosen again, both fields empty, the focus in SecondaryEdit.
fresh_position() {
    click_mode InsertFromFront
    wait_shot button rename_disabled "choosing InsertFromFront leaves RenameButton enabled"
    click "${SECONDARY_EDIT[@]}"
}
popups() { xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null | wc -l; }
menu_open() { (($(popups) > 1)); }
menu_closed() { (($(popups) == 1)); }

note "what the field shows for -5 and 23 typed straight in"
for text in -5 23; do
    fresh_position
    type_text "$text"
    position_shows "typed_$text"
done
same_pixels "$SHOTS/typed_-5.png" "$SHOTS/typed_23.png" &&
    fail "the field looks the same with -5 and 23: the crop misses the text"

note "Delete deletes the next character"
fresh_position
type_text "123"
key Home Delete
position_shows deleted
same_pixels "$SHOTS/deleted.png" "$SHOTS/typed_23.png" ||
    fail "Home, Delete in 123 does not leave 23 (see $SHOTS/deleted.png)"

note "a paste from the field's context menu acts like Ctrl+V"
# The clipboard gets "5" from PrimaryEdit.
click_mode InsertFromFront
click "${PRIMARY_EDIT[@]}"
type_text "5"
key ctrl+a ctrl+c BackSpace
wait_shot button rename_disabled "emptying PrimaryEdit does not disable RenameButton"
click "${SECONDARY_EDIT[@]}"
type_text "-"
xdotool mousemove --window "$WID" "${SECONDARY_EDIT[@]}" click 3
wait_for "no context menu opened on a right click in the field" menu_open
# The menu's Paste item, by its key.
key p
wait_for "the context menu did not close after Paste" menu_closed
position_shows menu_pasted
same_pixels "$SHOTS/menu_pasted.png" "$SHOTS/typed_-5.png" ||
    fail "- then 5 pasted from the context menu does not give -5 (see $SHOTS/menu_pasted.png)"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
