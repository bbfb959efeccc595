#!/usr/bin/env bash
# Sixty batches in one session, each of twenty files dropped from twenty folders, under Debian's
# default limit of 1,024 open files: every batch renames and records all its files, the window
# lets go of the folders of batches Ctrl+Z can no longer reach, and Ctrl+Z after the last batch
# still brings its files back.
#
# The drag source comes from $E2E_DRAG_SOURCE or the second argument (ctest passes it).
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel [drag-source]"
DRAG_SOURCE=${2:-${E2E_DRAG_SOURCE:-}}
[[ -n $DRAG_SOURCE && -x $DRAG_SOURCE ]] ||
    fail "no drag source: pass it as the second argument or in E2E_DRAG_SOURCE"
BATCHES=${E2E_DROP_BATCHES:-60}
PER_BATCH=20
cp "$program" "$APP"
mkdir -m 700 "$E2E_TMP/runtime"
drops=$WORK/drops
# The rule puts the prefix before every spelling of a file's base name in its path: a base name
# with "_" is nowhere else in these paths (mktemp's random letters included).
for ((b = 1; b <= BATCHES; b++)); do
    for ((f = 1; f <= PER_BATCH; f++)); do
        mkdir -p "$drops/b$b/d$f"
        echo "b$b/d$f" >"$drops/b$b/d$f/photo_x.txt"
    done
done

e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
    XDG_RUNTIME_DIR="$E2E_TMP/runtime" bash -c 'ulimit -n 1024 && exec "$0"' "$APP"
# shellcheck source=tests/e2e/drag.sh
. "$(dirname "$0")/drag.sh"

renamed_in() { find "$drops/b$1" -name 'p_photo_x.txt' | wc -l; }
records() { grep -c '→' "$LOG" 2>/dev/null || true; }

click_mode AddPrefix
click "${PRIMARY_EDIT[@]}"
type_text p_
for ((b = 1; b <= BATCHES; b++)); do
    files=()
    for ((f = 1; f <= PER_BATCH; f++)); do files+=(--file "$drops/b$b/d$f/photo_x.txt"); done
    drag_onto accept 270 110 "${files[@]}"
    [[ $DRAG_RESULT == "accepted copy" ]] || fail "batch $b: the drop ended '$DRAG_RESULT'"
    wait_shot dropped list_has_rows 4 "batch $b: the dropped files are not listed"
    click "${PRIMARY_EDIT[@]}"
    wait_shot ready rename_enabled "batch $b: RenameButton is not enabled"
    click "${RENAME_BUTTON[@]}"
    wait_for "batch $b renamed $(renamed_in "$b") of $PER_BATCH" \
        eval '(($(renamed_in "$b") == PER_BATCH))'
    wait_for "batch $b did not end" eval '! in_batch'
    wait_for "batch $b: $(records) records after $((b * PER_BATCH)) renames" \
        eval '(($(records) == b * PER_BATCH))'
done
while IFS= read -r line; do
    new=${line#*→}
    [[ -f ${new%$'\r'} ]] || fail "a record names no renamed file: $line"
done <"$LOG"

# The folders of batches Ctrl+Z can no longer reach were let go: far fewer descriptors than
# the 1,200 folders dropped.
open_now=$(find "/proc/$APP_PID/fd" -mindepth 1 | wc -l)
note "$open_now descriptors open after $BATCHES batches"
((open_now < 400)) || fail "$open_now descriptors open: the folders of old batches are still held"

note "Ctrl+Z"
key ctrl+z
wait_for "Ctrl+Z left $(renamed_in "$BATCHES") files of the last batch renamed" \
    eval '(($(renamed_in "$BATCHES") == 0))'
[[ $(cat "$drops/b$BATCHES/d1/photo_x.txt") == "b$BATCHES/d1" ]] || fail "the last batch's file did not come back"
((($(renamed_in $((BATCHES - 1)))) == PER_BATCH)) || fail "Ctrl+Z took back more than the last batch"
echo PASS
