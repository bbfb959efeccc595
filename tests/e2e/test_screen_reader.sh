#!/usr/bin/env bash
# What a screen reader hears of the preview: through a real AT-SPI client on a session bus of
# its own, the work list has a name, each cell describes what the next batch does with its row,
# RenameButton describes the whole batch, and the list announces its rows changing. After the
# click, every prediction is found true on disk.
# shellcheck source=tests/e2e/own_bus.sh
. "$(dirname "$0")/own_bus.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
reader=$(dirname "$0")/screen_reader.py

e2e_start "${1:-}"

dir=$WORK/sr
mkdir -p "$dir"
# q-1 renames to q; q-2 then meets q (taken by the first row); r-1 meets an r that exists;
# s-1 renames freely.
for name in q-1 q-2 r-1 r s-1; do echo "$name" >"$dir/$name.txt"; done

click "${FOLDER_EDIT[@]}"
type_text "$dir"
click "${MARK_EDIT[@]}"
type_text "-"
click "${FIND_BUTTON[@]}"
wait_shot list list_has_rows 4 "the search does not list the four files"
click_mode SplitKeepFront
click "${PRIMARY_EDIT[@]}"
type_text "-"

note "the cells and the summary, read by an AT-SPI client"
summary_ready() {
    /usr/bin/python3 "$reader" read >"$E2E_TMP/read.txt" 2>"$E2E_TMP/read.err" &&
        grep -q "^summary	将改名" "$E2E_TMP/read.txt"
}
wait_for "no summary on RenameButton: $(cat "$E2E_TMP/read.err" 2>/dev/null)" summary_ready
cat "$E2E_TMP/read.txt"
grep -qx "list	文件列表" "$E2E_TMP/read.txt" || fail "the work list has no accessible name"
grep -qx "summary	将改名 2 个；不会改名 2 个（目标已存在 1，前面的行先占用 1）" "$E2E_TMP/read.txt" ||
    fail "RenameButton's description is not the summary"
declare -A said=()
while IFS=$'\t' read -r path line; do
    [[ $path == "$dir"/* ]] && said[$path]=$line
done <"$E2E_TMP/read.txt"
((${#said[@]} == 4)) || fail "the client read ${#said[@]} rows, not 4"

note "the list's changes are announced"
/usr/bin/python3 "$reader" listen 6 >"$E2E_TMP/events.txt" 2>&1 &
LISTENER=$!
wait_for "the listener did not start" grep -q listening "$E2E_TMP/events.txt"
click "${RENAME_BUTTON[@]}"
wait_shot batch list_has_rows 2 "the two rows that fail are not kept"
wait "$LISTENER" || true
grep -E "^object:(model-changed|row-inserted|row-deleted|children-changed)[^	]*	table" "$E2E_TMP/events.txt" >/dev/null ||
    fail "no change of the list was announced: $(cat "$E2E_TMP/events.txt")"

note "every prediction is true on disk"
for path in "${!said[@]}"; do
    base=${path%.txt}
    name=${base##*/}
    target=$dir/${name%%-*}.txt
    case ${said[$path]} in
        将改名)
            [[ ! -e $path && $(cat "$target") == "$(basename "$base")" ]] ||
                fail "$path was predicted renamed to $target, but is not" ;;
        不会改名*)
            [[ $(cat "$path") == "$(basename "$base")" ]] ||
                fail "$path was predicted kept, but changed" ;;
        *) fail "$path: no prediction read (${said[$path]})" ;;
    esac
done
[[ $(cat "$dir/r.txt") == r ]] || fail "r.txt was replaced"
