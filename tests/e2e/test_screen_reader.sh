#!/usr/bin/env bash
# What a screen reader hears of the preview: through a real AT-SPI client on a session bus of
# its own, the work list has a name, its columns come in their order on screen, the new-name
# column says each row's new name or why it keeps its own, each cell describes what the next
# batch does with its row and where it goes, RenameButton describes the whole batch, and the
# list announces its rows changing. After the click, every prediction is found true on disk.
# With E2E_SCREENSHOT_DIR set, the window with the new-name column is saved there, in Chinese
# (new-names-zh.png) and then in English (new-names-en.png).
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
grep -qx "columns	文件名	新文件名	文件路径" "$E2E_TMP/read.txt" ||
    fail "the columns are not name, new name, path: $(grep ^columns "$E2E_TMP/read.txt")"
grep -qx "summary	将改名 2 个；不会改名 2 个（目标已存在 1，前面的行先占用 1）" "$E2E_TMP/read.txt" ||
    fail "RenameButton's description is not the summary"
declare -A said=() named=()
while IFS=$'\t' read -r path new_name line; do
    [[ $path == "$dir"/* ]] || continue
    said[$path]=$line
    named[$path]=$new_name
done <"$E2E_TMP/read.txt"
((${#said[@]} == 4)) || fail "the client read ${#said[@]} rows, not 4"
# What the column says of each row, and what the cells describe. Of q-1 and q-2, the one the
# search listed first takes q.txt.
first_q=$dir/q-1.txt second_q=$dir/q-2.txt
[[ ${named[$first_q]} == q.txt ]] || { first_q=$dir/q-2.txt second_q=$dir/q-1.txt; }
declare -A expect_named=([$first_q]=q.txt [$second_q]="（“${first_q##*/}”先占用）q.txt"
                         [$dir/r-1.txt]=（目标已存在）r.txt [$dir/s-1.txt]=s.txt)
for path in "${!expect_named[@]}"; do
    [[ ${named[$path]:-} == "${expect_named[$path]}" ]] ||
        fail "the new-name cell of $path says '${named[$path]:-}', not '${expect_named[$path]}'"
done
[[ ${said[$first_q]} == "将改名\n新路径：$dir/q.txt" ]] ||
    fail "$first_q is described as '${said[$first_q]}'"
[[ ${said[$dir/r-1.txt]} == "不会改名：新路径处已有文件\n新路径：$dir/r.txt" ]] ||
    fail "r-1.txt is described as '${said[$dir/r-1.txt]}'"
shot_dir=${E2E_SCREENSHOT_DIR:-}
[[ -z $shot_dir ]] || { mkdir -p "$shot_dir" && shot "$shot_dir/new-names-zh.png"; }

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
        "将改名\n新路径：$target")
            [[ ! -e $path && $(cat "$target") == "$(basename "$base")" ]] ||
                fail "$path was predicted renamed to $target, but is not" ;;
        不会改名*)
            [[ $(cat "$path") == "$(basename "$base")" ]] ||
                fail "$path was predicted kept, but changed" ;;
        *) fail "$path: no prediction read (${said[$path]})" ;;
    esac
done
[[ $(cat "$dir/r.txt") == r ]] || fail "r.txt was replaced"

if [[ -n $shot_dir ]]; then
    note "the same rows in English, for the screenshot"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
    rm -f "$dir"/*.txt
    for name in q-1 q-2 r-1 r s-1; do echo "$name" >"$dir/$name.txt"; done
    mkdir -m 700 "$E2E_TMP/runtime-en"
    e2e_start_command "$WORK" env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb LC_ALL=en_US.UTF-8 \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime-en" "$APP" -- "$dir"/q-1.txt "$dir"/q-2.txt \
        "$dir"/r-1.txt "$dir"/s-1.txt
    click_mode SplitKeepFront
    click "${PRIMARY_EDIT[@]}"
    type_text "-"
    /usr/bin/python3 "$reader" read >"$E2E_TMP/read-en.txt" 2>&1 || true
    grep -q "^columns	Name	New name	Path" "$E2E_TMP/read-en.txt" ||
        fail "the English columns are not Name, New name, Path: $(head -n 3 "$E2E_TMP/read-en.txt")"
    sleep 1
    shot "$shot_dir/new-names-en.png"
    note "saved new-names-zh.png and new-names-en.png in $shot_dir"
fi
