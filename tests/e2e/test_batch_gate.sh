#!/usr/bin/env bash
# No door into a running batch: while a large batch runs, a screen reader's user presses
# FindButton and BrowseButton and toggles a mode button through a real AT-SPI client. Each is
# refused as a click is: every file is renamed exactly once, the log holds one record a rename,
# no folder dialog opens, and the mode stays as it was.
# shellcheck source=tests/e2e/own_bus.sh
. "$(dirname "$0")/own_bus.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
reader=$(dirname "$0")/screen_reader.py
FILES=${E2E_GATE_FILES:-100000}
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))

big=$WORK/big
mkdir -p "$big"
(cd "$big" && seq -f 'f%06g.txt' 0 $((FILES - 1)) | xargs touch)
e2e_start "${1:-}"

acted() { (($(grep -c '^acted' "$E2E_TMP/act.txt") == 3)); }
client_ready() { grep -q '^ready' "$E2E_TMP/act.txt"; }

find_marked "$big" f
click_mode AddSuffix
click "${PRIMARY_EDIT[@]}"
type_text "_x"
wait_shot ready rename_enabled "RenameButton is not enabled once the search is through"

note "FindButton, BrowseButton and a mode button, acted on during the batch"
go=$E2E_TMP/go
/usr/bin/python3 "$reader" act "$go" 查找 选择目录 批量增加前缀 >"$E2E_TMP/act.txt" 2>&1 &
CLIENT=$!
wait_for "the AT-SPI client found no buttons: $(cat "$E2E_TMP/act.txt")" client_ready
click "${RENAME_BUTTON[@]}"
wait_for "the title never showed the batch under way" in_batch
touch "$go"
wait_for "the client's actions did not go through: $(cat "$E2E_TMP/act.txt")" acted
in_batch || fail "the batch was through before the actions: make E2E_GATE_FILES larger"
wait "$CLIENT" || fail "the AT-SPI client failed: $(cat "$E2E_TMP/act.txt")"
cat "$E2E_TMP/act.txt"
not_in_batch() { ! in_batch; }
wait_for "the batch did not end" not_in_batch

note "every file renamed once, one record each, no dialog"
twice=$(find "$big" -name '*_x_x*' | wc -l)
once=$(find "$big" -name 'f*_x.txt' | wc -l)
((twice == 0 && once == FILES)) ||
    fail "$once of $FILES files renamed once, $twice twice"
records=$(grep -c $'\r$' "$LOG")
((records == FILES)) || fail "$records records for $FILES renames"
! xdotool search --name '请选择您要查找的文件夹' >/dev/null 2>&1 || fail "the folder dialog opened"
wait_shot after list_has_rows 0 "the list is not empty after the batch"
shot "$SHOTS/after.png"
mode_checked "$SHOTS/after.png" AddSuffix || fail "the mode button changed during the batch"
echo "PASS"
