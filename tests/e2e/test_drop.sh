#!/usr/bin/env bash
# Real XDND drags onto the window, carried by xdotool from a small Qt drag source beside it,
# as a user drags from a file manager or an editor: one file, two files in the order the
# source lists them, a folder searched afterwards with FindButton, text that must be refused,
# and files that come with text. Every list is renamed with AddPrefix "x_", so the rows are
# proven real by what happens on disk and in the log. The drops land on different controls:
# the whole window is the drop area, and the edit fields must not take dragged text.
#
# The drag source comes from $E2E_DRAG_SOURCE or the second argument (ctest passes it).
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

DRAG_SOURCE=${2:-${E2E_DRAG_SOURCE:-}}
[[ -n $DRAG_SOURCE && -x $DRAG_SOURCE ]] ||
    fail "no drag source: pass it as the second argument or in E2E_DRAG_SOURCE"

e2e_start "${1:-}"

# shellcheck source=tests/e2e/drag.sh
. "$(dirname "$0")/drag.sh"

# folder_text: the whole text of FolderEdit, taken through the clipboard, with \r and \n
# written as escapes.
folder_text() {
    click "${FOLDER_EDIT[@]}"
    key ctrl+a ctrl+c
    (source_env "$DRAG_SOURCE" --clipboard)
}

expect_folder_text() {
    local text
    text=$(folder_text)
    [[ $text == "$1" ]] || fail "FolderEdit holds '$text', expected '$1'"
}

# rename_listed: AddPrefix "x_" over the whole list; waits until the list is empty.
rename_listed() {
    click_mode AddPrefix
    click "${PRIMARY_EDIT[@]}"
    key ctrl+a BackSpace
    type_text "x_"
    wait_shot batch rename_enabled "RenameButton is not enabled after choosing AddPrefix and typing x_"
    click "${RENAME_BUTTON[@]}"
    wait_shot batch list_has_rows 0 "the list is not empty after the batch"
}

RECORDS=()
# expect_records RECORD...: the log holds the earlier records and then exactly these.
expect_records() {
    RECORDS+=("$@")
    expect_log "${RECORDS[@]}"
}

expect_file() {
    [[ -f $1 ]] || fail "$1 does not exist; the folder holds: $(ls -A "$(dirname "$1")" 2>&1)"
    [[ $(cat "$1") == "$2" ]] || fail "$1 holds '$(cat "$1")', not '$2'"
}
expect_gone() { [[ ! -e $1 ]] || fail "$1 is still there"; }

# Drop points, client-area positions: the list, FolderEdit, MarkEdit, ModeGroup, the
# (disabled) RenameButton.
AT_LIST=(270 110)
AT_FOLDER_EDIT=(200 18)
AT_MARK_EDIT=(140 45)
AT_MODE_GROUP=(200 230)
AT_RENAME_BUTTON=(420 237)

D=$WORK/drop
mkdir -p "$D"

note "one file onto the list: its path in FolderEdit, one row, and that row renames the file"
# A space, CJK, "#" and "%" all travel percent-encoded in the file URL.
one="$D/旅行 #1 100%.txt"
echo one >"$one"
drag_onto accept "${AT_LIST[@]}" --file "$one"
[[ $DRAG_RESULT == "accepted copy" ]] || fail "the drop of one file was not accepted with Copy: '$DRAG_RESULT'"
wait_shot one list_has_rows 1 "the list does not show one row after dropping one file"
expect_folder_text "$one"

note "dragged text is refused, on the list and on the edit fields, and changes nothing"
# Text that reads like a file URL or a path is still text, not a list of files.
other="$D/other.txt"
echo other >"$other"
for case in "list|plain words" "folder|file://$other" "mark|$other"; do
    where=${case%%|*}
    text=${case#*|}
    case $where in
        list) at=("${AT_LIST[@]}") ;;
        folder) at=("${AT_FOLDER_EDIT[@]}") ;;
        mark) at=("${AT_MARK_EDIT[@]}") ;;
    esac
    drag_onto refuse "${at[@]}" --text "$text"
    if [[ $DRAG_RESULT != ignored ]] || source_said "drag over copy"; then
        fail "dragging the text '$text' onto the $where was taken (on its way or there): $(tr '\n' ';' <"$SOURCE_OUT")"
    fi
done
shot "$SHOTS/refused.png"
list_has_rows "$SHOTS/refused.png" 1 || fail "the list changed after refused text drags"
field_empty "$SHOTS/refused.png" 101 35 91 20 || fail "MarkEdit took dragged text"
expect_folder_text "$one"
rename_listed
expect_file "$D/x_旅行 #1 100%.txt" one
expect_gone "$one"
expect_file "$other" other
expect_records "$one→$D/x_旅行 #1 100%.txt"

note "two files in one drag onto ModeGroup: both rows, in the order the source lists them"
# Listed against the alphabet, so that a sorted list would show in the log.
mkdir -p "$D/pair"
echo zeta >"$D/pair/zeta.txt"
echo alpha >"$D/pair/alpha.txt"
drag_onto accept "${AT_MODE_GROUP[@]}" --file "$D/pair/zeta.txt" --file "$D/pair/alpha.txt"
[[ $DRAG_RESULT == "accepted copy" ]] || fail "the drop of two files was not accepted: '$DRAG_RESULT'"
wait_shot pair list_has_rows 2 "the list does not show two rows after dropping two files"
expect_folder_text "$D/pair/zeta.txt\\r\\n$D/pair/alpha.txt\\r\\n"
rename_listed
expect_file "$D/pair/x_zeta.txt" zeta
expect_file "$D/pair/x_alpha.txt" alpha
expect_gone "$D/pair/zeta.txt"
expect_gone "$D/pair/alpha.txt"
expect_records "$D/pair/zeta.txt→$D/pair/x_zeta.txt" "$D/pair/alpha.txt→$D/pair/x_alpha.txt"

note "the root folder: one row, its path as it is"
drag_onto accept "${AT_LIST[@]}" --file /
wait_shot root list_has_rows 1 "the list does not show the one row of the root folder"
expect_folder_text "/"

note "a folder onto RenameButton: one row, the folder in FolderEdit, no search until FindButton"
album=$D/相册
mkdir -p "$album/sub"
echo one >"$album/one.jpg"
echo two >"$album/sub/two.jpg"
# As some file managers send a folder: with a slash at the end, which the path loses.
drag_onto accept "${AT_RENAME_BUTTON[@]}" --file "$album/"
[[ $DRAG_RESULT == "accepted copy" ]] || fail "the drop of a folder was not accepted: '$DRAG_RESULT'"
wait_shot folder list_has_rows 1 "the list does not show the one row of the dropped folder"
expect_folder_text "$album"
# A moment for a search that should not run; the folder's two files would show as rows.
sleep 0.5
shot "$SHOTS/folder.png"
list_has_rows "$SHOTS/folder.png" 1 || fail "the drop of a folder searched it without FindButton"
click "${FIND_BUTTON[@]}"
wait_shot found list_has_rows 2 "FindButton does not list the two files of the dropped folder"
rename_listed
expect_file "$album/x_one.jpg" one
expect_file "$album/sub/x_two.jpg" two
expect_gone "$album/one.jpg"
expect_gone "$album/sub/two.jpg"
# The order of a search is not the drop's concern: the two records in either order.
sorted_tail=$(tail -n 2 "$LOG" | sort | tr -d '\r')
expected_tail=$(printf '%s\n' "$album/one.jpg→$album/x_one.jpg" "$album/sub/two.jpg→$album/sub/x_two.jpg" | sort)
[[ $sorted_tail == "$expected_tail" ]] || fail "the log does not end with the folder's two renames: $(tail -n 2 "$LOG")"
[[ $(wc -l <"$LOG") == 5 ]] || fail "the log holds $(wc -l <"$LOG") records, not 5"
[[ $(tail -c 2 "$LOG" | od -An -tx1 | xargs) == '0d 0a' ]] || fail "the log does not end with CR LF"
RECORDS+=("$(sed -n 4p "$LOG" | tr -d '\r')" "$(sed -n 5p "$LOG" | tr -d '\r')")

note "files with text onto FolderEdit: taken as files, and they replace the rows of a search"
click "${FIND_BUTTON[@]}"
wait_shot rescan list_has_rows 2 "FindButton does not list the folder's renamed files again"
mixed=$D/mixed.txt
echo mixed >"$mixed"
drag_onto accept "${AT_FOLDER_EDIT[@]}" --file "$mixed" --text "some words"
[[ $DRAG_RESULT == "accepted copy" ]] || fail "the drop of a file with text was not accepted: '$DRAG_RESULT'"
wait_shot mixed list_has_rows 1 "the dropped file did not replace the rows of the search"
expect_folder_text "$mixed"
rename_listed
expect_file "$D/x_mixed.txt" mixed
expect_file "$album/x_one.jpg" one
expect_file "$album/sub/x_two.jpg" two
expect_records "$mixed→$D/x_mixed.txt"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
