#!/bin/bash
# The rename log cannot take a record: its file system is full, the file size limit is
# reached, its path is a folder or a FIFO, the program's folder or the log is read-only, the
# log is deleted during the batch. The batch must rename every file all the same, keep every
# earlier record and no partial line, neither die nor hang, and land every record in the next
# place that takes it (the state folder, then a private folder of the program's own), which
# RenameButton's summary names beforehand; where no place can take them, the summary says so.
# The log is no door either: a name that others put in its place never gets the records, a
# state folder that is not private is not used, a new log is private, and no name can write
# a control character into it.
. "$(dirname "$0")/lib.sh"

unset XDG_STATE_HOME
STATE_LOG=$HOMEDIR/.local/state/vantorel/$LOG_NAME
OWN_LOG=$HOMEDIR/.vantorel/$LOG_NAME

# records_moved_to LOG N: the log beside the program kept its bytes (or stayed absent), and N
# records went to LOG, new.
records_moved_to() {
    verify -
    [[ -f $1 ]] || fail "no log at $1"
    LOG=$1
    : >"$ROOT/log.before"
    verify "$2"
}

# expect_summary TEXT: RenameButton's summary before the click held TEXT.
expect_summary() {
    grep -qF -- "$1" <(sed -n $'s/^summary\t//p' "$ROOT/driver.out") ||
        fail "the summary lacks '$1': $(sed -n $'s/^summary\t//p' "$ROOT/driver.out")"
}
summary_names() { expect_summary "本次改名记录在：$1"; }
summary_silent_on_log() {
    ! grep -qF '本次改名' <(sed -n $'s/^summary\t//p' "$ROOT/driver.out") ||
        fail "the summary speaks of the log: $(sed -n $'s/^summary\t//p' "$ROOT/driver.out")"
}

# Three files, two folders deep; every one is renamed by the prefix "p_".
basic_tree() { put "$TREE/f+1.txt" "$TREE/f+2.txt" "$TREE/sub/f+3.txt"; }
batch_basic() { drive "$@" -- --folder "$TREE" --mode $ADD_PREFIX --primary p_; }
expect_basic_renamed() {
    expect_listed 3
    expect_names "$TREE" p_f+1.txt p_f+2.txt sub/p_f+3.txt
}

# prefill_log BYTES: a log of earlier records, exactly BYTES long (the last one cut short).
prefill_log() {
    local line="/old/f+0.txt$ARROW/old/p_f+0.txt"$'\r\n'
    : >"$LOG"
    while (($(stat -c %s "$LOG") < $1)); do printf '%s' "$line" >>"$LOG"; done
    truncate -s "$1" "$LOG"
}

# program_on_small_tmpfs: the program (and so its log) on a tmpfs only 64 KiB larger than it,
# $ROOT/small, which a filler can make full.
program_on_small_tmpfs() {
    in_mount_namespace
    local small=$ROOT/small size_kb
    size_kb=$(($(stat -c %s "$DRIVER_BUILT") / 1024 + 64))
    mkdir "$small"
    mount -t tmpfs -o "size=${size_kb}k,mode=755" faults-small "$small" ||
        skip "cannot mount a tmpfs"
    CLEANUPS+=("umount -l '$small'")
    APP=$small DRIVER=$small/batch_driver LOG=$small/$LOG_NAME
    cp "$DRIVER_BUILT" "$DRIVER"
}

# A tmpfs just big enough for the driver and the log, then filled up. With the log ending
# 7 bytes short of a page, a record fits in part (the write comes back short and must be cut
# back); ending on a page boundary, no byte fits.
log_on_full_tmpfs() {
    local log_size=$1
    program_on_small_tmpfs
    local small=$ROOT/small
    prefill_log "$log_size"
    dd if=/dev/zero of="$small/filler" bs=4k 2>/dev/null || true
    cat /dev/zero >>"$small/filler" 2>/dev/null || true
    (($(stat -f -c %a "$small") == 0)) || fail "the tmpfs is not full"
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
    records_moved_to "$STATE_LOG" 3
}
case_tmpfs_full_partial() { log_on_full_tmpfs $((8192 - 7)); }
case_tmpfs_full_none() { log_on_full_tmpfs 8192; }

# RLIMIT_FSIZE: at the limit a write raises SIGXFSZ (which must not kill) and fails; just
# below it the write comes back short (and must be cut back).
log_at_size_limit() {
    local limit=$1
    command -v prlimit >/dev/null || skip "prlimit (util-linux) is not installed"
    prlimit --fsize=100000 true 2>/dev/null || skip "prlimit cannot set RLIMIT_FSIZE here"
    basic_tree
    prefill_log 4000
    take_before
    batch_basic prlimit --fsize="$limit"
    expect_basic_renamed
    records_moved_to "$STATE_LOG" 3
}
case_fsize_partial() { log_at_size_limit 4007; }
case_fsize_at_limit() { log_at_size_limit 4000; }

case_log_is_folder() {
    put "$LOG/kept+.txt"
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
    expect_names "$LOG" kept+.txt
    records_moved_to "$STATE_LOG" 3
    summary_names "$STATE_LOG"
}

case_log_is_fifo() {
    mkfifo "$LOG"
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
    [[ -p $LOG ]] || fail "the FIFO in the log's place is gone"
    records_moved_to "$STATE_LOG" 3
    summary_names "$STATE_LOG"
}

# A copy on a read-only medium keeps its records in the user's state folder instead.
case_program_folder_readonly() {
    need_nobody
    basic_tree
    chown -R nobody:nogroup "$TREE" "$APP"
    chmod 555 "$APP"
    as_nobody touch "$APP/probe" 2>/dev/null && fail "nobody can still write into the program's folder"
    unset XDG_STATE_HOME
    local beside=$LOG state=$HOMEDIR/.local/state/vantorel
    LOG=$state/$LOG_NAME
    take_before
    batch_basic --as-nobody
    expect_basic_renamed
    verify 3
    expect_record "$TREE/f+1.txt" "$TREE/p_f+1.txt"
    [[ ! -e $beside ]] || fail "a log appeared in the read-only folder"
    [[ $(stat -c '%a %U' "$state") == '700 nobody' ]] ||
        fail "the state folder is $(stat -c '%a %U' "$state"), not 700 nobody"
}

case_log_readonly() {
    need_nobody
    basic_tree
    prefill_log 500
    chown -R nobody:nogroup "$TREE" "$APP"
    chmod 444 "$LOG"
    take_before
    batch_basic --as-nobody
    expect_basic_renamed
    records_moved_to "$STATE_LOG" 3
    summary_names "$STATE_LOG"
}

# A portable copy in a folder that others can write: whoever puts a name of theirs where the
# log goes (a link to a file of the user's, a second name of one) must not get the records
# appended to that file. They go to the user's state folder instead.
log_name_taken() {
    need_nobody
    chmod 777 "$APP"
    printf 'export A=1\n' >"$HOMEDIR/.bashrc"
    cp "$HOMEDIR/.bashrc" "$ROOT/bashrc.before"
    "$@"
    basic_tree
    unset XDG_STATE_HOME
    LOG=$HOMEDIR/.local/state/vantorel/$LOG_NAME
    take_before
    batch_basic
    expect_basic_renamed
    verify 3
    expect_record "$TREE/sub/f+3.txt" "$TREE/sub/p_f+3.txt"
    cmp -s "$HOMEDIR/.bashrc" "$ROOT/bashrc.before" || fail "the file behind the log's name changed"
}
case_log_link_of_another_user() {
    log_name_taken as_nobody ln -s "$HOMEDIR/.bashrc" "$APP/$LOG_NAME"
    [[ $(stat -c %U "$APP/$LOG_NAME") == nobody ]] || fail "the link is not nobody's"
}
case_log_hard_link() { log_name_taken ln "$HOMEDIR/.bashrc" "$APP/$LOG_NAME"; }

# A copy on a read-only medium, run by root (who passes every permission check, but not a
# read-only mount), keeps its records in the state folder only when that folder is private.
# SETUP... runs with the state folder's path, made beforehand, appended.
readonly_medium() {
    in_mount_namespace
    mount --bind "$APP" "$APP" || skip "cannot bind-mount the program's folder"
    CLEANUPS+=("umount -l '$APP'")
    mount -o remount,bind,ro "$APP" || skip "cannot make a bind mount read-only"
    touch "$APP/probe" 2>/dev/null && fail "the program's folder can still be written"
    unset XDG_STATE_HOME
    local state=$HOMEDIR/.local/state/vantorel
    mkdir -p "$state" && chmod 700 "$state"
    if (($#)); then "$@" "$state"; fi
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
}
case_readonly_medium() {
    readonly_medium
    summary_names "$STATE_LOG"
    LOG=$STATE_LOG
    verify 3
    expect_record "$TREE/f+1.txt" "$TREE/p_f+1.txt"
    [[ ! -e $APP/$LOG_NAME ]] || fail "a log appeared on the read-only medium"
}
# The state folder refused too: the records go to the program's own private folder in home.
state_folder_refused() {
    local state=$HOMEDIR/.local/state/vantorel
    mkdir -m 700 "$ROOT/elsewhere"
    readonly_medium "$@"
    if [[ -L $state ]]; then expect_names "$ROOT/elsewhere"; else expect_names "$state"; fi
    records_moved_to "$OWN_LOG" 3
    summary_names "$OWN_LOG"
    [[ $(stat -c %a "$HOMEDIR/.vantorel") == 700 ]] || fail "the program's own folder is not 700"
}
make_link() { rmdir "$1" && ln -s "$ROOT/elsewhere" "$1"; }
case_state_folder_of_another_user() { state_folder_refused chown nobody:nogroup; }
case_state_folder_writable() { state_folder_refused chmod 770; }
case_state_folder_link() { state_folder_refused make_link; }

# Names that would drive a terminal that prints the log: cursor up and erase line (which hide
# the record before), a bell, the one-byte CSI (U+009B), and the text of an escape.
case_control_characters_escaped() {
    local names=($'e+1\e[1A\e[2K.txt' $'e+2\a.txt' $'e+3\xc2\x9b2J.txt' 'e+4\x1b.txt') name
    for name in "${names[@]}"; do put "$TREE/$name"; done
    take_before
    batch_basic
    expect_listed 4
    verify 4
    expect_line "$TREE/e+1\\x1b[1A\\x1b[2K.txt$ARROW$TREE/p_e+1\\x1b[1A\\x1b[2K.txt"
    expect_line "$TREE/e+2\\x07.txt$ARROW$TREE/p_e+2\\x07.txt"
    expect_line "$TREE/e+3\\x9b2J.txt$ARROW$TREE/p_e+3\\x9b2J.txt"
    expect_line "$TREE/e+4\\\\x1b.txt$ARROW$TREE/p_e+4\\\\x1b.txt"
    ! grep -qaP '[\x00-\x09\x0b\x0c\x0e-\x1f\x7f]|\xc2[\x80-\x9f]' "$ROOT/log.new" ||
        fail "a control character reached the log: $(cat -v "$ROOT/log.new")"
}

# The rename history is private, whatever the umask.
case_new_log_private() {
    basic_tree
    take_before
    umask 000
    batch_basic
    expect_basic_renamed
    verify 3
    [[ $(stat -c %a "$LOG") == 600 ]] || fail "the new log's mode is $(stat -c %a "$LOG"), not 600"
}

# A portable copy in a folder that its group can write, beside the user's own build.sh: another
# member of the group renames build.sh to the log's name. The file must stay as it was; the
# records go to the state folder, and the summary says so.
case_log_name_taken_in_group_writable_folder() {
    need_nobody
    chgrp nogroup "$APP"
    chmod 775 "$APP"
    printf '#!/bin/sh\necho built\n' >"$APP/build.sh"
    cp "$APP/build.sh" "$ROOT/build.before"
    as_nobody mv "$APP/build.sh" "$LOG"
    [[ $(stat -c %U "$LOG") == root ]] || fail "the renamed file is not the user's"
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
    cmp -s "$LOG" "$ROOT/build.before" || fail "the user's file behind the log's name changed"
    records_moved_to "$STATE_LOG" 3
    summary_names "$STATE_LOG"
}

# A copy in the user's own folder keeps its log beside itself and the summary says nothing of it.
case_log_beside_the_program() {
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
    verify 3
    summary_silent_on_log
    [[ ! -e $STATE_LOG ]] || fail "a log appeared in the state folder"
}

# Every place refused: the program's folder is group-writable, the state folder and both
# folders the program would make for itself (in home and in the runtime folder) are another
# user's. The summary says the batch cannot be logged, and the click renames nothing: every
# attempt is recorded, or none is made. The status line says why.
case_no_place_at_all() {
    need_nobody
    chgrp nogroup "$APP"
    chmod 775 "$APP"
    local runtime=$ROOT/runtime-$(id -u) folder
    mkdir -m 700 "$runtime"
    mkdir -p "$HOMEDIR/.local/state"
    for folder in "$HOMEDIR/.local/state/vantorel" "$HOMEDIR/.vantorel" "$runtime/vantorel"; do
        mkdir -m 777 "$folder"
        chown nobody:nogroup "$folder"
    done
    basic_tree
    take_before
    batch_basic
    expect_listed 3
    expect_kept 3
    expect_names "$TREE" f+1.txt f+2.txt sub/f+3.txt
    verify -
    expect_summary "本次改名无法记录："
    grep -q $'^status\t未改名：本次改名无法记录：' "$ROOT/driver.out" ||
        fail "the status does not say why nothing was renamed: $(grep $'^status' "$ROOT/driver.out")"
    [[ -z $(find "$ROOT" -name "$LOG_NAME") ]] || fail "a log appeared: $(find "$ROOT" -name "$LOG_NAME")"
}

# The state folder and the program's folder in home refused: the runtime folder's takes them.
case_own_folder_in_runtime() {
    need_nobody
    chgrp nogroup "$APP"
    chmod 775 "$APP"
    local runtime=$ROOT/runtime-$(id -u) folder
    mkdir -m 700 "$runtime"
    mkdir -p "$HOMEDIR/.local/state"
    for folder in "$HOMEDIR/.local/state/vantorel" "$HOMEDIR/.vantorel"; do
        mkdir -m 700 "$folder"
        chown nobody:nogroup "$folder"
    done
    basic_tree
    take_before
    batch_basic
    expect_basic_renamed
    records_moved_to "$runtime/vantorel/$LOG_NAME" 3
    summary_names "$runtime/vantorel/$LOG_NAME"
}

# during_batch BODY: six files renamed; BODY runs right before the third record is written
# (the driver's --before-record), in the folder of the log, as the user. Every record lands
# somewhere: the log's copy taken by BODY ($ROOT/saved.log, if it took one), the log beside
# the program and the state folder's log hold the six records between them (a record the
# deleted log held may come again in the new one: it is counted once).
during_batch() {
    local n
    for n in 1 2 3 4 5 6; do put "$TREE/f+$n.txt"; done
    {
        echo '#!/bin/bash'
        echo 'set -eu'
        printf 'cd %q\n' "$APP"
        printf 'LOG=%q ROOT=%q\n' "$LOG" "$ROOT"
        echo "$1"
    } >"$ROOT/during.sh"
    chmod 755 "$ROOT/during.sh"
    take_before
    drive "${PREFIX[@]}" -- --folder "$TREE" --mode $ADD_PREFIX --primary p_ \
        --before-record "3:$ROOT/during.sh"
    expect_listed 6
    cat "$ROOT/saved.log" "$LOG" "$STATE_LOG" 2>/dev/null |
        awk -v tree="$TREE/" 'index($0, tree) == 0 || !seen[$0]++' >"$ROOT/all.log" || true
    BESIDE_LOG=$LOG
    LOG=$ROOT/all.log
    verify 6
    for n in 1 2 3 4 5 6; do expect_record "$TREE/f+$n.txt" "$TREE/p_f+$n.txt"; done
}
# Deleted: the records from the third on go to a new log in its place.
case_log_deleted_during_batch() {
    PREFIX=()
    during_batch 'cp -- "$LOG" "$ROOT/saved.log"; rm -- "$LOG"'
    [[ $(grep -c . "$ROOT/saved.log") == 2 ]] || fail "the deleted log did not hold the first two records"
    [[ ! -e $STATE_LOG ]] || fail "the records left the program's folder, which could take them"
    # The new log holds every record from the deletion on, each once.
    local n
    for n in 3 4 5 6; do
        (($(grep -cF -- "$TREE/p_f+$n.txt" "$BESIDE_LOG") == 1)) ||
            fail "the new log does not hold the record of f+$n.txt once: $(cat -v "$BESIDE_LOG")"
    done
}
# Made read-only for its owner: the log, open since the first record, takes the rest.
case_log_made_readonly_during_batch() {
    need_nobody
    chown -R nobody:nogroup "$TREE" "$APP"
    PREFIX=(--as-nobody)
    during_batch 'chmod 444 -- "$LOG"'
}
# Its file system full: the records from the third on go to the state folder.
case_log_fs_fills_during_batch() {
    program_on_small_tmpfs
    local small=$ROOT/small
    # The first two records end the log's second page: the third needs a page of its own.
    local first="$TREE/f+1.txt$ARROW$TREE/p_f+1.txt"$'\r\n' second="$TREE/f+2.txt$ARROW$TREE/p_f+2.txt"$'\r\n'
    prefill_log $((8192 - ${#first} - ${#second}))
    PREFIX=()
    during_batch 'cat /dev/zero >filler 2>/dev/null || true'
    [[ $(grep -c . "$STATE_LOG") == 4 ]] || fail "the state folder did not take the last four records"
}

run_case
