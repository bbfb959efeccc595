#!/usr/bin/env bash
# A subfolder of the searched folder that another program moves away right after the batch's
# first rename: no file is renamed after the move, the rows left stay listed, and every rename
# has its record, naming the folder as it stood when the file was renamed in it.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"
FILES=${E2E_MOVED_FILES:-20000}
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))
mkdir -m 700 "$E2E_TMP/runtime"
r=$WORK/r
mkdir -p "$r/sub"
(cd "$r/sub" && seq -f 'f%06g.txt' 0 $((FILES - 1)) | xargs touch)

e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" "$APP"
click_mode SplitKeepBack
click "${PRIMARY_EDIT[@]}"
type_text "f"
find_marked "$r" f
wait_shot ready rename_enabled "RenameButton is not enabled once the search is through"
click "${RENAME_BUTTON[@]}"
# The first record is written right after the first rename.
deadline=$((SECONDS + E2E_TIMEOUT))
while [[ ! -s $LOG ]]; do ((SECONDS < deadline)) || fail "the batch never wrote a record"; done
mv "$r/sub" "$WORK/away"
touch "$E2E_TMP/moved"
wait_for "the batch did not end" eval '! in_batch'
sleep 0.5

renamed=$(find "$WORK/away" -maxdepth 1 -name '[0-9]*.txt' | wc -l)
late=$(find "$WORK/away" -maxdepth 1 -name '[0-9]*.txt' -cnewer "$E2E_TMP/moved" | wc -l)
left=$(find "$WORK/away" -maxdepth 1 -name 'f*.txt' | wc -l)
note "$renamed renamed before the move, $left left, $late renamed after the move"
((late == 0)) || fail "$late files were renamed after their folder was moved away"
((renamed >= 1 && renamed + left == FILES)) || fail "files lost or doubled: $renamed + $left"
((left > 0)) || fail "the move came after the whole batch: make E2E_MOVED_FILES larger"
# One record for every attempt; each file renamed has the record of its rename, naming where it
# was renamed: in the folder as it stood then.
records=$(grep -c '→' "$LOG")
((records == FILES)) || fail "$records records for $FILES rows"
for file in $(find "$WORK/away" -maxdepth 1 -name '[0-9]*.txt' -printf '%f\n' | head -n 200); do
    grep -qF "$r/sub/f$file→$r/sub/$file" "$LOG" || fail "no record of the rename to $file"
done
# The rows left stay in the list, with the reason.
wait_shot kept list_has_rows 4 "the rows left are not in the list"
echo PASS
