#!/bin/bash
# Renaming in a folder another local user can write: that user (nobody, through setpriv)
# plants links or swaps a folder for a link to the victim's own folders, before the batch or
# between the two steps of a rename. Nothing outside the tree may be moved or removed: the
# victim's folders under $HOMEDIR keep every file, name and byte.
. "$(dirname "$0")/lib.sh"

# A shared folder, writable by all, and the victim's private folders in its home.
shared_setup() {
    need_nobody
    SHARE=$TREE/share
    mkdir -p "$SHARE" "$HOMEDIR/.config/autostart" "$HOMEDIR/Documents"
    chmod 777 "$SHARE"
    chmod 755 "$TREE"
    put "$HOMEDIR/.config/autostart/keep.desktop" "$HOMEDIR/Documents/notes.txt"
    chmod 700 "$HOMEDIR/Documents"
    snapshot "$HOMEDIR" "$ROOT/home.before"
    (cd "$HOMEDIR" && find . | LC_ALL=C sort) >"$ROOT/home.names.before"
}

# Nothing of the victim's moved, vanished or changed.
home_untouched() {
    snapshot "$HOMEDIR" "$ROOT/home.after"
    (cd "$HOMEDIR" && find . | LC_ALL=C sort) >"$ROOT/home.names.after"
    cmp -s "$ROOT/home.before" "$ROOT/home.after" &&
        cmp -s "$ROOT/home.names.before" "$ROOT/home.names.after" || {
        diff "$ROOT/home.names.before" "$ROOT/home.names.after" >&2 || true
        fail "the victim's own files changed: $1"
    }
}

# A link planted in a folder part, no race: share/zq/zq.photo.desktop with AddPrefix "p_"
# would become share/p_zq/p_zq.photo.desktop, and share/p_zq is a link to the victim's
# autostart folder.
case_planted_link() {
    shared_setup
    as_nobody mkdir "$SHARE/zq"
    as_nobody sh -c "echo '[Desktop Entry]' >'$SHARE/zq/zq.photo.desktop'"
    as_nobody ln -s "$HOMEDIR/.config/autostart" "$SHARE/p_zq"
    take_before
    drive -- --folder "$SHARE" --mark photo --mode $ADD_PREFIX --primary p_
    expect_listed 1
    expect_kept 1
    home_untouched "the planted file went through the link"
    verify 1
    [[ -f $SHARE/zq/zq.photo.desktop ]] || fail "the planted file moved"
}

# A folder swapped for a link to the victim's Documents between the scan and the click:
# share/draft/notes.txt is listed, then share/draft points at ~/Documents, which holds a
# notes.txt of its own.
case_swap_before_click() {
    shared_setup
    as_nobody mkdir "$SHARE/draft" "$SHARE/final"
    as_nobody sh -c "echo 'shared notes' >'$SHARE/draft/notes.txt'"
    local hook
    hook=$(hook_script "setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c '
        mv share/draft share/draft.old && ln -s $(printf %q "$HOMEDIR/Documents") share/draft'")
    take_before
    drive -- --folder "$SHARE" --mark notes --mode $REPLACE_TEXT --primary draft \
        --secondary final --hook "$hook"
    expect_listed 1
    expect_kept 1
    home_untouched "a file went through the swapped folder"
    verify 1
}

# On a FUSE mount where renames go by link + unlink (bindfs), an inotify watcher swaps the
# folder for a link to the victim's Documents as soon as the first new name appears: between
# the link and the unlink of that row. The victim's files carry the same names.
case_swap_between_link_unlink() {
    in_mount_namespace
    shared_setup
    command -v bindfs >/dev/null || skip "bindfs is not installed"
    command -v inotifywait >/dev/null || skip "inotifywait (inotify-tools) is not installed"
    [[ -e /dev/fuse ]] || skip "no /dev/fuse"
    local below=$ROOT/below fuse=$ROOT/fuse n
    mkdir -p "$below" "$fuse"
    chmod 755 "$below" "$fuse"
    bindfs -f "$below" "$fuse" 2>"$ROOT/bindfs.err" &
    local pid=$!
    CLEANUPS+=("kill $pid 2>/dev/null; wait $pid 2>/dev/null")
    CLEANUPS+=("fusermount -u '$fuse' 2>/dev/null || umount -l '$fuse'")
    local waited=0
    until mountpoint -q "$fuse"; do
        kill -0 "$pid" 2>/dev/null || skip "bindfs would not mount: $(cat "$ROOT/bindfs.err")"
        ((waited++ < 100)) || skip "bindfs did not mount within 10 s"
        sleep 0.1
    done
    [[ $("$PROBE" noreplace /dev/null "$fuse/x" 2>/dev/null; mkdir "$below/p"; echo p >"$below/p/a"
        "$PROBE" noreplace "$fuse/p/a" "$fuse/p/b"; rm -r "$below/p") == *EINVAL* ]] ||
        skip "bindfs has RENAME_NOREPLACE here: renames do not go by link + unlink"
    mkdir -m 777 "$below/share" "$below/share/draft"
    for n in 1 2 3 4 5 6 7 8 9 10; do
        put "$below/share/draft/f+$n.txt"
        put "$HOMEDIR/Documents/f+$n.txt"
    done
    chmod 666 "$below/share/draft/"*
    snapshot "$HOMEDIR" "$ROOT/home.before"
    (cd "$HOMEDIR" && find . | LC_ALL=C sort) >"$ROOT/home.names.before"
    # The watcher, as the other user, on the folder below the mount.
    mkdir -m 777 "$ROOT/watch"
    as_nobody bash -c "inotifywait -e create -e moved_to --format %f $(printf %q "$below/share/draft") \
        2>$(printf %q "$ROOT/watch/err") >$(printf %q "$ROOT/watch/out") &&
        mv $(printf %q "$below/share/draft") $(printf %q "$below/share/draft.old") &&
        ln -s $(printf %q "$HOMEDIR/Documents") $(printf %q "$below/share/draft") &&
        echo swapped >>$(printf %q "$ROOT/watch/out")" &
    local watcher=$!
    CLEANUPS+=("kill $watcher 2>/dev/null")
    waited=0
    until grep -q 'Watches established' "$ROOT/watch/err" 2>/dev/null; do
        ((waited++ < 100)) || skip "inotifywait did not start watching"
        sleep 0.1
    done
    TREE=$fuse/share SNAP_TREE=$below/share
    take_before
    drive -- --folder "$fuse/share" --mark f+ --mode $REPLACE_TEXT --primary f+ --secondary g+
    wait "$watcher" || true
    grep -q swapped "$ROOT/watch/out" || fail "the watcher never swapped the folder"
    note "swapped after $(head -1 "$ROOT/watch/out") appeared"
    expect_listed 10
    home_untouched "a file went through the folder swapped between link and unlink"
    # Every file kept its content in the folder the batch resolved, now draft.old; none is
    # doubled. The other user's link is theirs: it leaves the count of links.
    [[ -L $below/share/draft ]] && rm "$below/share/draft"
    # A swap that lands between one row's link and its unlink stops that row before the unlink
    # (its old name no longer checks out as the file just linked): the row is kept and its file
    # holds both names. Nothing is lost; the extra name is taken away before the count (and the
    # same hard link, made before the swap, is all such a row can leave).
    local stopped=() old new
    for n in 1 2 3 4 5 6 7 8 9 10; do
        old=$below/share/draft.old/f+$n.txt new=$below/share/draft.old/g+$n.txt
        if [[ -e $old && -e $new && $old -ef $new ]]; then
            note "f+$n.txt stopped between link and unlink, both names kept"
            rm -- "$new"
            stopped+=(! -name "f+$n.txt")
        fi
    done
    verify 10
    # Which rows after the swap still go through depends on when the FUSE daemon notices it; the
    # ones that do not are kept, their files untouched (checked above).
    note "not renamed: $(cd "$below/share/draft.old" && find . -name 'f+*' "${stopped[@]}" | wc -l) of 10"
}

# The rule makes "..": the other user plants share/IMG_../IMG_../home/IMG_.bash_login, and the
# everyday ReplaceText "IMG_" -> "" would make it share/../../home/.bash_login, the victim's own
# start-up file, were the new path settled as text.
case_rule_made_dotdot() {
    shared_setup
    as_nobody mkdir -p "$SHARE/IMG_../IMG_../home"
    as_nobody sh -c "echo 'echo pwned' >'$SHARE/IMG_../IMG_../home/IMG_.bash_login'"
    [[ $SHARE/../../home -ef $HOMEDIR ]] || fail "the case's folders are not laid out as it means"
    take_before
    drive -- --folder "$SHARE" --mark IMG_ --mode $REPLACE_TEXT --primary IMG_ --secondary ''
    expect_listed 1
    expect_kept 1
    expect_reasons '新路径含有“.”或“..”文件夹'
    home_untouched "the planted file climbed out of the shared folder"
    [[ ! -e $HOMEDIR/.bash_login ]] || fail "the planted file became the victim's .bash_login"
    verify 1
}

# The folder the user chose is swapped for a link to the victim's Documents after the list was
# gathered (by a Find, or by a drop of its files): nothing in Documents is renamed, and the rows
# are kept with the reason that says so.
root_swapped() {
    shared_setup
    local group=$TREE/group
    mkdir -m 777 "$group"
    as_nobody mkdir "$group/photos"
    as_nobody sh -c "echo 'shared a' >'$group/photos/a.jpg'; echo 'shared b' >'$group/photos/b.jpg'"
    put "$HOMEDIR/Documents/a.jpg" "$HOMEDIR/Documents/b.jpg"
    snapshot "$HOMEDIR" "$ROOT/home.before"
    (cd "$HOMEDIR" && find . | LC_ALL=C sort) >"$ROOT/home.names.before"
    local hook
    hook=$(hook_script "setpriv --reuid=nobody --regid=nogroup --clear-groups sh -c '
        mv group/photos group/photos.old && ln -s $(printf %q "$HOMEDIR/Documents") group/photos'")
    take_before
    if [[ $1 == find ]]; then
        drive -- --folder "$group/photos" --mark .jpg --mode $ADD_PREFIX --primary p_ --hook "$hook"
    else
        drive -- --drop "$group/photos/a.jpg"$'\n'"$group/photos/b.jpg" --mode $ADD_PREFIX \
            --primary p_ --hook "$hook"
    fi
    expect_listed 2
    expect_kept 2
    expect_reasons '所选文件夹已被移动或替换'
    home_untouched "a file was renamed through the link put in the chosen folder's place"
    [[ -f $group/photos.old/a.jpg && -f $group/photos.old/b.jpg ]] ||
        fail "the listed files moved after their folder was swapped"
    verify 2
}
case_root_swapped_after_find() { root_swapped find; }
case_root_swapped_after_drop() { root_swapped drop; }

run_case
