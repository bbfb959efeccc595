#!/usr/bin/env bash
# The name rules of exFAT through FUSE, as a screen reader hears them: AddSuffix ":" on two files
# is predicted to fail for the character, and the batch fails with that very reason, the files
# untouched; a 100-character CJK name (300 bytes, 100 UTF-16 units) with AddSuffix "x" is
# predicted renamed, and is. Runs in a private mount namespace on a session bus of its own;
# skips where either cannot be had.
E2E_ARGS=("$@")
# shellcheck source=tests/e2e/own_namespace.sh
. "$(dirname "$0")/own_namespace.sh" mkfs.exfat mount.exfat-fuse
# shellcheck source=tests/e2e/own_bus.sh
. "$(dirname "$0")/own_bus.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
reader=$(dirname "$0")/screen_reader.py

MOUNT=$E2E_TMP/exfat
LOOP=
cleanup_mount() {
    mountpoint -q "$MOUNT" 2>/dev/null && { fusermount -u "$MOUNT" 2>/dev/null || umount -l "$MOUNT"; }
    [[ -z $LOOP ]] || losetup -d "$LOOP" 2>/dev/null || true
}
trap 'status=$?; cleanup_mount; (exit $status); e2e_cleanup' EXIT

truncate -s 16M "$E2E_TMP/exfat.img"
mkfs.exfat "$E2E_TMP/exfat.img" >/dev/null 2>&1 || { echo "skip: mkfs.exfat failed"; exit 77; }
LOOP=$(losetup -f --show "$E2E_TMP/exfat.img" 2>/dev/null) || { echo "skip: no loop device"; exit 77; }
mkdir "$MOUNT"
mount.exfat-fuse "$LOOP" "$MOUNT" >"$E2E_TMP/exfat.err" 2>&1 ||
    { echo "skip: exFAT would not mount: $(cat "$E2E_TMP/exfat.err")"; exit 77; }

e2e_start "${1:-}"

# Reads the list until its summary says $1; the rows are in $E2E_TMP/read.txt.
read_until() {
    local want=$1
    summary_is() {
        /usr/bin/python3 "$reader" read >"$E2E_TMP/read.txt" 2>"$E2E_TMP/read.err" &&
            grep -qx "summary	$want" "$E2E_TMP/read.txt"
    }
    wait_for "RenameButton's summary is not '$want': $(grep ^summary "$E2E_TMP/read.txt" 2>/dev/null) $(cat "$E2E_TMP/read.err" 2>/dev/null)" summary_is
}
# What the screen reader reads of the row whose path is $1: "new name<TAB>description".
row_said() { awk -F'\t' -v p="$1" '$1 == p { print $2 "\t" $3 }' "$E2E_TMP/read.txt"; }

reason='新文件名含有此文件系统不允许的字符“:”'
dir=$MOUNT/colon
mkdir "$dir"
for n in 1 2; do echo "photo $n" >"$dir/pic$n.jpg"; done
click "${FOLDER_EDIT[@]}"
type_text "$dir"
click "${MARK_EDIT[@]}"
type_text "pic"
click "${FIND_BUTTON[@]}"
wait_shot colon-list list_has_rows 2 "the search does not list the two pictures"
click_mode AddSuffix
click "${PRIMARY_EDIT[@]}"
type_text ":"

note "AddSuffix ':' is predicted to fail for the character"
read_until "将改名 0 个；不会改名 2 个（新文件名含有此文件系统不允许的字符 2）"
cat "$E2E_TMP/read.txt"
for n in 1 2; do
    said=$(row_said "$dir/pic$n.jpg")
    # The cell: the reason, then the name the row would have had.
    [[ $said == "（$reason）pic$n:.jpg	不会改名：$reason\n新路径：$dir/pic$n:.jpg" ]] ||
        fail "pic$n.jpg is read as '$said'"
done

note "the batch fails with that reason, and the files keep their names"
click "${RENAME_BUTTON[@]}"
wait_for "the batch did not end" sh -c "/usr/bin/python3 '$reader' read 2>/dev/null | grep -q '上次改名失败'"
/usr/bin/python3 "$reader" read >"$E2E_TMP/read.txt" 2>&1
cat "$E2E_TMP/read.txt"
for n in 1 2; do
    said=$(row_said "$dir/pic$n.jpg")
    [[ $said == *"\n\n上次改名失败：$reason" ]] || fail "pic$n.jpg after the batch is read as '$said'"
    [[ $(cat "$dir/pic$n.jpg") == "photo $n" ]] || fail "pic$n.jpg changed"
done
names=$(cd "$dir" && ls)
[[ $names == $'pic1.jpg\npic2.jpg' ]] || fail "after the batch the folder holds: $names"

note "a 100-character CJK name with AddSuffix 'x' is predicted renamed, and is"
long=$(printf '文%.0s' $(seq 100))
dir=$MOUNT/long
mkdir "$dir"
echo "long" >"$dir/$long.txt"
click "${FOLDER_EDIT[@]}"
key ctrl+a
type_text "$dir"
click "${MARK_EDIT[@]}"
key ctrl+a
type_text "文"
click "${FIND_BUTTON[@]}"
wait_shot long-list list_has_rows 1 "the search does not list the long name"
click "${PRIMARY_EDIT[@]}"
key ctrl+a
type_text "x"
read_until "将改名 1 个"
said=$(row_said "$dir/$long.txt")
[[ $said == "${long}x.txt	将改名\n新路径：$dir/${long}x.txt" ]] || fail "the long name is read as '$said'"
click "${RENAME_BUTTON[@]}"
wait_shot long-batch list_has_rows 0 "the long name was kept"
[[ $(cat "$dir/${long}x.txt" 2>/dev/null) == long && ! -e $dir/$long.txt ]] ||
    fail "the long name was not renamed: $(cd "$dir" && ls)"
