#!/bin/bash
# Renaming in a folder another local user can write: that user (nobody, through setpriv)
# plants links or swaps a folder for a link to the victim's own folders, before the batch or
# between the two steps of a rename. Nothing outside the tree may be moved or removed: the
# victim's folders under $HOMEDIR keep every file, name and byte.
. "$(dirname "$0")/lib.sh"

# The program's own history lives in a state folder apart from the victim's home, which the
# cases compare byte for byte.
export XDG_STATE_HOME=$ROOT/state
mkdir -p -m 700 "$XDG_STATE_HOME"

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

# On a FUSE mount where renames go by link + unlink (bindfs), the other user swaps the folder,
# on the folder below the mount, for a link to the victim's Documents, whose files carry the
# same names. The driver runs the swap at one exact step of the batch's first rename ($1:
# --before-link or --after-link). bindfs finds every file by its path below the mount, so the
# folder the batch holds open does not pin it: from the swap on, names in the folder mean the
# victim's files.
swap_on_bindfs() {
    in_mount_namespace
    shared_setup
    command -v bindfs >/dev/null || skip "bindfs is not installed"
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
    # The other user's swap, as a script for the driver.
    {
        echo '#!/bin/bash'
        printf 'exec setpriv --reuid=nobody --regid=nogroup --clear-groups bash -c %q\n' \
            "mv $(printf %q "$below/share/draft") $(printf %q "$below/share/draft.old") &&
             ln -s $(printf %q "$HOMEDIR/Documents") $(printf %q "$below/share/draft")"
    } >"$ROOT/swap.sh"
    chmod 755 "$ROOT/swap.sh"
    TREE=$fuse/share SNAP_TREE=$below/share
    take_before
    drive -- --folder "$fuse/share" --mark f+ --mode $REPLACE_TEXT --primary f+ --secondary g+ \
        "$1" "$ROOT/swap.sh"
    [[ -L $below/share/draft ]] || fail "the swap never ran"
    expect_listed 10
    # The victim's files keep their contents and their names; at most a second name of one of
    # them appears (below). The other user's link is theirs: it leaves the count of links.
    rm "$below/share/draft"
    VICTIM_NAMES=$(cd "$HOMEDIR" && find . -name 'g+*')
    local name
    for name in $VICTIM_NAMES; do
        [[ $HOMEDIR/$name -ef $HOMEDIR/${name/g+/f+} ]] ||
            fail "$name in the victim's folder is not a second name of ${name/g+/f+}"
        note "a second name appeared in the victim's folder: $name"
        rm -- "$HOMEDIR/$name"
    done
    home_untouched "a file went through the swapped folder"
    # The first row stopped between its link and its unlink holds both names; the extra one is
    # taken away before the count.
    STOPPED=()
    local old new
    for n in 1 2 3 4 5 6 7 8 9 10; do
        old=$below/share/draft.old/f+$n.txt new=$below/share/draft.old/g+$n.txt
        if [[ -e $old && -e $new && $old -ef $new ]]; then
            STOPPED+=("f+$n.txt")
            rm -- "$new"
        fi
    done
    verify 10
}

# The swap lands between the first row's link and the look before its unlink. That look finds
# no longer the file it linked, so nothing is removed: the row is kept with both names. Once the
# kernel looks at the held folder again it finds it turned into a link and refuses every later
# step in it (EIO); until then (FUSE's cache, up to a second) bindfs serves the later rows' names
# from the victim's folder, under the numbers the scan's names were given, so a later row's link
# may give a victim's file a second name there, as in the case below. Its look before the unlink
# then finds another file: nothing is removed, every row is kept, and every victim's file keeps
# its name and content (checked in swap_on_bindfs).
case_swap_between_link_unlink() {
    swap_on_bindfs --after-link
    ((${#STOPPED[@]} == 1)) || fail "expected one row stopped with both names, got: ${STOPPED[*]}"
    expect_kept 10
}

# The swap lands after the first row's last look and before its link. bindfs then makes the
# link in the folder the swapped link points to: the victim's file of the same name may get a
# second name there (that is all: its content and old name stay). The look before the unlink
# finds another file at the new name and removes nothing; every row is kept.
case_swap_before_link() {
    swap_on_bindfs --before-link
    ((${#STOPPED[@]} == 0)) || fail "a row's own file got a second name: ${STOPPED[*]}"
    expect_kept 10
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
