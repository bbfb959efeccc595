#!/usr/bin/env bash
# The work list is the user's: a scanned folder's rows put in order by a click on the name
# header, one row taken out with Delete, the order reversed by a second click, and the batch.
# The row taken out names a file that must stay untouched; the others are renamed in the
# order shown, which the log's order proves.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start "${1:-}"

dir=$WORK/photos
mkdir -p "$dir"
for name in IMG_0044 IMG_0042 IMG_2 IMG_10; do echo "$name" >"$dir/$name.jpg"; done

click "${FOLDER_EDIT[@]}"
type_text "$dir"
click "${FIND_BUTTON[@]}"
wait_shot list list_has_rows 4 "the search does not list the four files"

# The header row lies above the first row (y 84); the name column starts at the left.
NAME_HEADER=(40 73)
row_point() { echo 40 $((84 + 17 * $1 + 8)); }

note "sort by name, take out the second row (IMG_10), reverse"
click "${NAME_HEADER[@]}"
# Natural order: IMG_2, IMG_10, IMG_0042, IMG_0044.
# shellcheck disable=SC2046
click $(row_point 1)
key Delete
wait_shot removed list_has_rows 3 "Delete did not take one row out"
click "${NAME_HEADER[@]}"

click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text p_
wait_shot batch rename_enabled "RenameButton is not enabled"
click "${RENAME_BUTTON[@]}"
wait_shot batch list_has_rows 0 "the list is not empty after the batch"

expect_log "$dir/IMG_0044.jpg→$dir/p_IMG_0044.jpg" \
    "$dir/IMG_0042.jpg→$dir/p_IMG_0042.jpg" \
    "$dir/IMG_2.jpg→$dir/p_IMG_2.jpg"
[[ -f $dir/IMG_10.jpg && ! -e $dir/p_IMG_10.jpg ]] || fail "the row taken out was renamed"
[[ $(cat "$dir/IMG_10.jpg") == IMG_10 ]] || fail "the file taken out of the list changed"
echo PASS
