#!/usr/bin/env bash
# SIGKILL in the middle of a batch of 100,000 files, the program started again, Ctrl+Z: every
# file is back under its name, none is left renamed, and each holds its own content.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

FILES=${E2E_KILL_FILES:-100000}
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))
big=$WORK/big
mkdir -p "$big"
(cd "$big" && seq -f 'kq_%06g.jpg' 0 $((FILES - 1)) | xargs touch)
# A few files whose content tells them apart, spread over the list.
for n in 000007 049999 099998; do [[ -e $big/kq_$n.jpg ]] && echo "own $n" >"$big/kq_$n.jpg"; done
count() { find "$big" -name "$1" | wc -l; }

e2e_start "${1:-}"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text "p+"
click "${FOLDER_EDIT[@]}"
type_text "$big"
click "${FIND_BUTTON[@]}"
wait_shot ready rename_enabled "RenameButton is not enabled once the search is through"
click "${RENAME_BUTTON[@]}"
wait_for "the title never showed the batch under way" in_batch
sleep "0.$((RANDOM % 10))"
in_batch || fail "the batch ended before the kill; it is too short for the case"
kill -KILL "$APP_PID"
wait_exit
renamed=$(count 'p+*')
note "killed with $renamed of $FILES files renamed"
((renamed > 0 && renamed < FILES)) || fail "the kill did not fall in the middle of the batch"

note "started again; Ctrl+Z"
e2e_launch
key ctrl+z
back() { (($(count 'p+*') == 0 && $(count 'kq_*') == FILES)); }
wait_for "Ctrl+Z left $(count 'p+*') files renamed, $(count 'kq_*') of $FILES back" back
for n in 000007 049999 099998; do
    [[ ! -e $big/kq_$n.jpg || $(cat "$big/kq_$n.jpg") == "own $n" ]] ||
        fail "kq_$n.jpg does not hold its own content"
done

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
