#!/usr/bin/env bash
# The road of one file through the real window on the file systems that lack a no-replace
# rename: exFAT through FUSE on a loop device (no links: the placeholder road, and a case-only
# rename through a temporary name) and an rclone mount of a local folder (the shape of a cloud
# drive). On each: search, ReplaceText "img" -> "IMG", rename, then Ctrl+Z brings the names back;
# every file keeps its contents. Runs in a private mount namespace; skips where none can be made.
E2E_ARGS=("$@")
# shellcheck source=tests/e2e/own_namespace.sh
. "$(dirname "$0")/own_namespace.sh"
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

MOUNTS=$E2E_TMP/mounts
mkdir -p "$MOUNTS"
ROADS=()
DAEMONS=()
LOOP=
cleanup_mounts() {
    local m
    for m in "$MOUNTS"/*; do
        mountpoint -q "$m" 2>/dev/null && { fusermount -u "$m" 2>/dev/null || umount -l "$m"; }
    done
    for pid in "${DAEMONS[@]}"; do kill "$pid" 2>/dev/null || true; done
    [[ -z $LOOP ]] || losetup -d "$LOOP" 2>/dev/null || true
}
trap 'status=$?; cleanup_mounts; (exit $status); e2e_cleanup' EXIT

wait_mount() {
    local deadline=$((SECONDS + E2E_TIMEOUT))
    until mountpoint -q "$1"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

if command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null; then
    truncate -s 16M "$MOUNTS/exfat.img"
    if mkfs.exfat "$MOUNTS/exfat.img" >/dev/null 2>&1 &&
        LOOP=$(losetup -f --show "$MOUNTS/exfat.img" 2>/dev/null); then
        mkdir "$MOUNTS/exfat"
        if mount.exfat-fuse "$LOOP" "$MOUNTS/exfat" >"$MOUNTS/exfat.err" 2>&1; then
            ROADS+=("$MOUNTS/exfat")
        else
            note "exFAT would not mount: $(cat "$MOUNTS/exfat.err")"
        fi
    else
        note "no loop device for the exFAT image"
    fi
else
    note "mkfs.exfat or mount.exfat-fuse is missing"
fi
if command -v rclone >/dev/null; then
    mkdir -p "$MOUNTS/below" "$MOUNTS/rclone"
    rclone mount --config /dev/null "$MOUNTS/below" "$MOUNTS/rclone" 2>"$MOUNTS/rclone.err" &
    DAEMONS+=($!)
    if wait_mount "$MOUNTS/rclone"; then
        ROADS+=("$MOUNTS/rclone")
    else
        note "rclone would not mount: $(tail -3 "$MOUNTS/rclone.err")"
    fi
else
    note "rclone is missing"
fi
((${#ROADS[@]} > 0)) || { echo "skip: neither exFAT through FUSE nor rclone could be mounted"; exit 77; }

e2e_start "${1:-}"
click_mode ReplaceText
first=1
for road in "${ROADS[@]}"; do
    note "the road on $(basename "$road")"
    dir=$road/photos
    mkdir "$dir"
    for n in 1 2; do echo "photo $n" >"$dir/img_000$n.jpg"; done
    click "${FOLDER_EDIT[@]}"
    key ctrl+a
    type_text "$dir"
    if ((first)); then
        click "${MARK_EDIT[@]}"
        type_text "img_"
        click "${PRIMARY_EDIT[@]}"
        type_text "img"
        click "${SECONDARY_EDIT[@]}"
        type_text "IMG"
        first=0
    fi
    click "${FIND_BUTTON[@]}"
    wait_shot "list-$(basename "$road")" list_has_rows 2 "the search does not list the two photos"
    click "${RENAME_BUTTON[@]}"
    wait_shot "batch-$(basename "$road")" list_has_rows 0 "the batch kept rows on $(basename "$road")"
    names=$(cd "$dir" && ls)
    [[ $names == $'IMG_0001.jpg\nIMG_0002.jpg' ]] || fail "after the batch the folder holds: $names"
    for n in 1 2; do
        [[ $(cat "$dir/IMG_000$n.jpg") == "photo $n" ]] || fail "IMG_000$n.jpg lost its contents"
    done
    key ctrl+z
    wait_shot "undo-$(basename "$road")" list_has_rows 2 "Ctrl+Z did not list the two photos again"
    names=$(cd "$dir" && ls)
    [[ $names == $'img_0001.jpg\nimg_0002.jpg' ]] || fail "after Ctrl+Z the folder holds: $names"
    for n in 1 2; do
        [[ $(cat "$dir/img_000$n.jpg") == "photo $n" ]] || fail "img_000$n.jpg lost its contents"
    done
done
