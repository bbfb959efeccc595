#!/usr/bin/env bash
# The folder the user typed means one folder from the Find to Ctrl+Z. A folder typed with ".."
# after a link is read by the kernel, as the scan reads it: the list shows the folder reached,
# and the batch renames exactly the listed file, not the one the text would name. Then a Find
# in another folder starts a new list, and Ctrl+Z still takes the batch back where it ran.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start "${1:-}"

mkdir -p "$WORK/mnt/p" "$WORK/mnt/docs" "$WORK/home/docs" "$WORK/other"
echo "mnt doc" >"$WORK/mnt/docs/photo1.jpg"
echo "home doc" >"$WORK/home/docs/photo1.jpg"
echo "other" >"$WORK/other/photo9.jpg"
ln -s ../mnt/p "$WORK/home/photos"

click "${FOLDER_EDIT[@]}"
type_text "$WORK/home/photos/../docs"
click "${MARK_EDIT[@]}"
type_text photo
click "${FIND_BUTTON[@]}"
wait_shot list list_has_rows 1 "the search does not list the one file the kernel reaches"

click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text "x_"
wait_shot batch rename_enabled "RenameButton is not enabled after typing the prefix"
click "${RENAME_BUTTON[@]}"
wait_shot batch list_has_rows 0 "the row was not renamed"

note "exactly the listed file was renamed"
[[ $(cat "$WORK/mnt/docs/x_photo1.jpg" 2>/dev/null) == "mnt doc" ]] ||
    fail "the file the search listed was not renamed: $(ls "$WORK/mnt/docs")"
[[ $(cat "$WORK/home/docs/photo1.jpg") == "home doc" && ! -e $WORK/home/docs/x_photo1.jpg ]] ||
    fail "the file the typed text names was touched: $(ls "$WORK/home/docs")"
record="$WORK/mnt/docs/photo1.jpg→$WORK/mnt/docs/x_photo1.jpg"
expect_log "$record"

note "a Find elsewhere, then Ctrl+Z"
click "${FOLDER_EDIT[@]}"
key ctrl+a
type_text "$WORK/other"
click "${FIND_BUTTON[@]}"
wait_shot other list_has_rows 1 "the search in the other folder does not list its file"
key ctrl+z
wait_for "Ctrl+Z did not bring the name back" test -e "$WORK/mnt/docs/photo1.jpg"
wait_shot undo list_has_rows 1 "the batch's row is not listed again after Ctrl+Z"
[[ $(cat "$WORK/mnt/docs/photo1.jpg" 2>/dev/null) == "mnt doc" && ! -e $WORK/mnt/docs/x_photo1.jpg ]] ||
    fail "Ctrl+Z did not bring the name back: $(ls "$WORK/mnt/docs")"
[[ $(cat "$WORK/other/photo9.jpg") == other ]] || fail "the other folder's file changed"
expect_log "$record" "$WORK/mnt/docs/x_photo1.jpg→$WORK/mnt/docs/photo1.jpg"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
