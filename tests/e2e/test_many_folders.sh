#!/usr/bin/env bash
# Files from more folders than the process may open descriptors for (ulimit -n 1024): every
# file is renamed and recorded, one record each, and Ctrl+Z brings every one back.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"
FOLDERS=${E2E_MANY_FOLDERS:-1500}
E2E_TIMEOUT=$((E2E_TIMEOUT * 3))
mkdir -m 700 "$E2E_TMP/runtime"
many=$WORK/many
mkdir -p "$many"
(cd "$many" && seq -f 'd%04g' 1 "$FOLDERS" | xargs mkdir &&
    for d in d*; do echo "$d" >"$d/f+$d.txt"; done)
renamed() { find "$many" -name 'p_f+*' | wc -l; }

e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" bash -c 'ulimit -n 1024 && exec "$0" "$@"' "$APP" \
    "$many"/d*/f+*.txt
wait_shot listed list_has_rows 4 "the command line's files are not listed"
click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text p_
wait_shot ready rename_enabled "RenameButton is not enabled"
click "${RENAME_BUTTON[@]}"
wait_for "not every file was renamed ($(renamed) of $FOLDERS)" eval '(($(renamed) == FOLDERS))'
wait_for "the batch did not end" eval '! in_batch'
records=$(grep -c '→' "$LOG" || true)
((records == FOLDERS)) || fail "$records records for $FOLDERS renames"
while IFS= read -r line; do
    new=${line#*→}
    [[ -f ${new%$'\r'} ]] || fail "a record names no renamed file: $line"
done <"$LOG"

note "Ctrl+Z"
key ctrl+z
wait_for "Ctrl+Z left $(renamed) files renamed" eval '(($(renamed) == 0))'
for d in d0001 "d$(printf %04d "$FOLDERS")"; do
    [[ $(cat "$many/$d/f+$d.txt") == "$d" ]] || fail "$d's file did not come back"
done
echo PASS
