#!/bin/bash
# One batch and its Ctrl+Z on every kind of file system a desktop meets, mounted for real in
# a private mount namespace. Native ones (tmpfs, ext4, xfs, btrfs) have RENAME_NOREPLACE;
# bindfs and sshfs answer EINVAL and take link(2); exFAT through FUSE and an rclone mount take
# neither, and the new name is claimed with a placeholder first. exFAT ignores case. On each:
# a name that renames freely, a target that exists, a target made behind the mount's back
# after the scan, a file made a folder after the scan, a case-only rename, Ctrl+Z of both
# batches, and every file's content checked after each step.
. "$(dirname "$0")/lib.sh"

# probe KIND DIR: what the file system under DIR answers (ok, EINVAL, EPERM...) to a no-replace
# rename or a link of a fresh file to a free name.
probe() {
    echo probe >"$2/probe+a"
    "$PROBE" "$1" "$2/probe+a" "$2/probe+b"
    rm -f "$2/probe+a" "$2/probe+b"
}

# names_now DIR OUT: the files under DIR as they are named now, one a line, sorted.
names_now() {
    printf 'cd %q && find . -mindepth 1 -type f -printf "%%P\\n" | LC_ALL=C sort >%q' "$1" "$2"
}

# expect_file_list FILE NAME...: FILE (from names_now) lists exactly these names.
expect_file_list() {
    local file=$1
    shift
    if [[ $(cat "$file") != "$(printf '%s\n' "$@" | LC_ALL=C sort)" ]]; then
        echo "files then:" >&2
        cat -v "$file" >&2
        echo "expected:" >&2
        printf '%s\n' "$@" | LC_ALL=C sort >&2
        fail "the files after the batch are not the ones expected"
    fi
}

# fs_suite BELOW [LATE]: the two batches on $TREE. BELOW is the tree as seen past the mount
# (the backing folder of a FUSE mount); on a file system without one it is $TREE itself. The
# late target is made in LATE (BELOW unless told): behind the mount's back. On FUSE, g+3 is
# first looked up as missing through the mount, so that the mount may hold a stale entry for
# it: the rename must still find it taken. f+4.txt, made a folder after the scan, is no file
# the list holds: it stays.
fs_suite() {
    local below=$1 late=${2:-$1}
    SNAP_TREE=$below
    put "$TREE/f+1.txt" "$TREE/f+2.txt" "$TREE/g+2.txt" "$TREE/f+3.txt" "$TREE/f+4.txt"
    settle "$below"
    take_before
    local hook
    hook=$(hook_script "stat g+3.txt >/dev/null 2>&1 || true
                        echo 'late target' >$(printf %q "$late/g+3.txt")
                        for i in {1..50}; do [[ -s $(printf %q "$below/g+3.txt") ]] && break; sleep 0.1; done
                        rm f+4.txt; mkdir f+4.txt; echo 'inner 4' >f+4.txt/in+.txt")
    drive -- --folder "$TREE" --mark f+ --mode $REPLACE_TEXT --primary f+ --secondary g+ \
        --hook "$hook" --undo "$(names_now "$below" "$ROOT/names.batch") &&
            $(printf %q "$FAULTS_DIR/snapshot.sh") $(printf %q "$below") $(printf %q "$ROOT/tree.batch")"
    expect_listed 4
    cmp -s "$ROOT/tree.before" "$ROOT/tree.batch" ||
        fail "the batch lost or replaced a file:" $'\n' "$(diff "$ROOT/tree.before" "$ROOT/tree.batch" | head -n 20)"
    [[ $(sed -n $'s/^back\t//p' "$ROOT/driver.out") == 4 ]] || fail "Ctrl+Z did not list the 4 rows"
    expect_kept 3
    expect_reason "$TREE/f+4.txt" '已不是列出时的文件'
    expect_file_list "$ROOT/names.batch" g+1.txt f+2.txt g+2.txt f+3.txt g+3.txt \
        f+4.txt/in+.txt
    # 4 records of the batch, 1 of Ctrl+Z (g+1 back).
    verify 5
    expect_names "$below" f+1.txt f+2.txt g+2.txt f+3.txt g+3.txt f+4.txt/in+.txt
    expect_record "$TREE/g+1.txt" "$TREE/f+1.txt"
    [[ $(cat "$below/g+3.txt") == "late target" ]] || fail "the late target was replaced"

    # The case-only rename, and back.
    put "$TREE/img+5.jpg" "$TREE/sub+/img+6.jpg"
    settle "$below"
    take_before
    drive -- --folder "$TREE" --mark img+ --mode $REPLACE_TEXT --primary img+ --secondary IMG+ \
        --undo "$(names_now "$below" "$ROOT/names.case")"
    expect_listed 2
    expect_kept 0
    expect_file_list "$ROOT/names.case" f+1.txt f+2.txt g+2.txt f+3.txt g+3.txt \
        f+4.txt/in+.txt IMG+5.jpg sub+/IMG+6.jpg
    # Where the file system ignores case, each rename goes through a temporary name, and each
    # of its two steps has its record.
    if [[ $CASE == exfat ]]; then verify 8; else verify 4; fi
    expect_names "$below" f+1.txt f+2.txt g+2.txt f+3.txt g+3.txt f+4.txt/in+.txt img+5.jpg \
        sub+/img+6.jpg
    # No temporary name is left behind.
    [[ -z $(find "$below" -name '.vantorel-*') ]] || fail "a temporary name was left behind"

    # A look-alike: before Ctrl+Z, a renamed file is moved away and a copy with its times and
    # size but another content (cp -p, then touch -r) takes its new name. The copy stays where
    # it is; the other row goes back. rclone numbers entries by their path and keeps no change
    # time of its own: there nothing tells the copy from the file.
    if [[ $CASE == rclone ]]; then
        note "rclone: a look-alike is not told apart, its case is not run"
        return
    fi
    put "$TREE/la+1.txt" "$TREE/la+2.txt"
    settle "$below"
    local lb1 away
    lb1=$(printf %q "$TREE/lb+1.txt") away=$(printf %q "$TREE/away+1.txt")
    drive -- --folder "$TREE" --mark la+ --mode $REPLACE_TEXT --primary la+ --secondary lb+ \
        --undo "mv $lb1 $away && cp -p $away $lb1 && printf 'look-alike' | dd of=$lb1 bs=1 conv=notrunc 2>/dev/null && touch -r $away $lb1"
    expect_listed 2
    [[ -f $TREE/la+2.txt && ! -e $TREE/lb+2.txt ]] || fail "Ctrl+Z did not take la+2.txt back"
    [[ ! -e $TREE/la+1.txt && $(head -c 10 "$TREE/lb+1.txt") == look-alike ]] ||
        fail "Ctrl+Z moved the look-alike at lb+1.txt"
}

# settle BELOW: waits up to 5 s until what was written through the mount is all in BELOW: a
# FUSE daemon (rclone) may store a file after its close returned, and defers a rename of a
# file it is still storing.
settle() {
    local waited=0
    until diff -r "$TREE" "$1" >/dev/null 2>&1; do
        ((waited++ < 50)) || fail "the files written through the mount never reached $1"
        sleep 0.1
    done
}

# wait_mounted DIR PID WHAT: waits up to 10 s for the FUSE daemon PID to mount DIR.
wait_mounted() {
    local waited=0
    until mountpoint -q "$1"; do
        kill -0 "$2" 2>/dev/null || skip "$3 would not mount: $(cat "$ROOT/mount.err")"
        ((waited++ < 100)) || skip "$3 did not mount within 10 s"
        sleep 0.1
    done
}

need_fuse() {
    in_mount_namespace
    [[ -e /dev/fuse ]] || skip "no /dev/fuse"
}

# fuse_over TOOL: mounts $ROOT/below at $ROOT/fuse with the daemon started by "$@" (which ends
# with the two folders) and makes the tree there.
fuse_mounted() {
    local what=$1
    shift
    mkdir -p "$ROOT/below/tree" "$ROOT/fuse"
    "$@" 2>"$ROOT/mount.err" &
    local pid=$!
    CLEANUPS+=("kill $pid 2>/dev/null; wait $pid 2>/dev/null")
    CLEANUPS+=("fusermount -u '$ROOT/fuse' 2>/dev/null || umount -l '$ROOT/fuse'")
    wait_mounted "$ROOT/fuse" "$pid" "$what"
    TREE=$ROOT/fuse/tree
    [[ -d $TREE ]] || fail "the mount does not show the tree"
    note "$what: RENAME_NOREPLACE -> $(probe noreplace "$TREE"), link -> $(probe link "$TREE")"
}

case_tmpfs() {
    in_mount_namespace
    mkdir "$ROOT/tmpfs"
    mount -t tmpfs -o size=8m vantorel-faults "$ROOT/tmpfs" || skip "cannot mount a tmpfs"
    CLEANUPS+=("umount -l '$ROOT/tmpfs'")
    TREE=$ROOT/tmpfs/tree
    mkdir "$TREE"
    fs_suite "$TREE"
}

# loop_mounted TYPE SIZE: a fresh TYPE file system in an image, mounted by loop.
loop_mounted() {
    local type=$1 size=$2
    in_mount_namespace
    command -v "mkfs.$type" >/dev/null || skip "mkfs.$type is not installed"
    grep -qw "$type" /proc/filesystems || modprobe "$type" 2>/dev/null ||
        skip "the kernel has no $type"
    truncate -s "$size" "$ROOT/$type.img"
    "mkfs.$type" -q "$ROOT/$type.img" >"$ROOT/mkfs.err" 2>&1 ||
        skip "mkfs.$type failed: $(cat "$ROOT/mkfs.err")"
    local mnt=$ROOT/$type
    mkdir "$mnt"
    mount -o loop "$ROOT/$type.img" "$mnt" 2>"$ROOT/mount.err" ||
        skip "cannot loop-mount $type: $(cat "$ROOT/mount.err")"
    CLEANUPS+=("umount '$mnt' || umount -l '$mnt'")
    TREE=$mnt/tree
    mkdir "$TREE"
    note "$type: RENAME_NOREPLACE -> $(probe noreplace "$TREE")"
    fs_suite "$TREE"
}
case_ext4() { loop_mounted ext4 32M; }
case_xfs() { loop_mounted xfs 320M; }
case_btrfs() { loop_mounted btrfs 160M; }

case_bindfs() {
    need_fuse
    command -v bindfs >/dev/null || skip "bindfs is not installed"
    fuse_mounted bindfs bindfs -f -o negative_timeout=60 "$ROOT/below" "$ROOT/fuse"
    fs_suite "$ROOT/below/tree"
}

case_rclone() {
    need_fuse
    command -v rclone >/dev/null || skip "rclone is not installed"
    # A local folder through rclone's own file layer, as a cloud drive is mounted.
    fuse_mounted rclone rclone mount --config /dev/null "$ROOT/below" "$ROOT/fuse"
    # rclone learns of a file made behind its back only when its folder cache expires
    # (--dir-cache-time); until then its own O_CREAT|O_EXCL truncates that file, so no program
    # can keep it. The late target comes from another program through the mount.
    fs_suite "$ROOT/below/tree" "$TREE"
}

case_sshfs() {
    need_fuse
    command -v sshfs >/dev/null || skip "sshfs is not installed"
    local sshd
    sshd=$(command -v sshd || echo /usr/sbin/sshd)
    [[ -x $sshd ]] || skip "no sshd to serve sshfs"
    local keys=$ROOT/ssh port=$((20000 + RANDOM % 20000))
    mkdir -m 700 "$keys"
    ssh-keygen -q -t ed25519 -N '' -f "$keys/host" && ssh-keygen -q -t ed25519 -N '' -f "$keys/user" ||
        skip "ssh-keygen failed"
    cp "$keys/user.pub" "$keys/authorized"
    mkdir -p /run/sshd
    "$sshd" -D -e -p "$port" -o ListenAddress=127.0.0.1 -o HostKey="$keys/host" \
        -o AuthorizedKeysFile="$keys/authorized" -o PermitRootLogin=prohibit-password \
        -o StrictModes=no -o UsePAM=no -o PidFile=none 2>"$ROOT/sshd.err" &
    local sshd_pid=$!
    CLEANUPS+=("kill $sshd_pid 2>/dev/null; wait $sshd_pid 2>/dev/null")
    local waited=0
    until ssh -q -p "$port" -i "$keys/user" -o StrictHostKeyChecking=no \
        -o UserKnownHostsFile=/dev/null -o BatchMode=yes "$(id -un)@127.0.0.1" true 2>/dev/null; do
        kill -0 "$sshd_pid" 2>/dev/null || skip "sshd would not start: $(tail -3 "$ROOT/sshd.err")"
        ((waited++ < 50)) || skip "sshd did not answer within 10 s"
        sleep 0.2
    done
    fuse_mounted sshfs sshfs -f -p "$port" -o IdentityFile="$keys/user" \
        -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null -o BatchMode=yes \
        "$(id -un)@127.0.0.1:$ROOT/below" "$ROOT/fuse"
    fs_suite "$ROOT/below/tree"
}

# exfat_mounted: a fresh exFAT image on a loop device, mounted through FUSE, with $TREE in it.
exfat_mounted() {
    need_fuse
    command -v mkfs.exfat >/dev/null && command -v mount.exfat-fuse >/dev/null ||
        skip "mkfs.exfat (exfatprogs) or mount.exfat-fuse (exfat-fuse) is not installed"
    truncate -s 16M "$ROOT/exfat.img"
    mkfs.exfat "$ROOT/exfat.img" >/dev/null 2>&1 || skip "mkfs.exfat failed"
    local device mnt=$ROOT/exfat
    device=$(losetup -f --show "$ROOT/exfat.img" 2>/dev/null) || skip "no loop device for the image"
    CLEANUPS+=("losetup -d '$device'")
    mkdir "$mnt"
    mount.exfat-fuse "$device" "$mnt" >"$ROOT/exfat.err" 2>&1 ||
        skip "mount.exfat-fuse failed: $(cat "$ROOT/exfat.err")"
    CLEANUPS+=("umount '$mnt' || umount -l '$mnt'")
    TREE=$mnt/tree
    mkdir "$TREE"
    note "exFAT: RENAME_NOREPLACE -> $(probe noreplace "$TREE"), link -> $(probe link "$TREE")"
}

case_exfat() {
    exfat_mounted
    # Nothing writes to the device behind the FUSE daemon's back: the late target comes
    # through the mount.
    fs_suite "$TREE"
}

# race_new_names NUMBER...: another program that, once $ROOT/race.go is there, keeps trying to
# make KD+NUMBER.txt (holding "racer" and its own name) until it gets SIGTERM; it then leaves
# $ROOT/race.stopped. It makes a name only where it is free: O_EXCL, so it never writes into a
# file there. It opens at once, as a program that makes files does; a look first (as the
# shell's noclobber does) would be answered from the kernel's cache of names, for a second
# after each look.
race_new_names() {
    exec perl -MFcntl -e '
        my ($folder, $go, $stopped, @numbers) = @ARGV;
        my $stop = 0;
        $SIG{TERM} = sub { $stop = 1 };
        select(undef, undef, undef, 0.01) until -e $go || $stop;
        while (!$stop) {
            for my $n (@numbers) {
                sysopen(my $file, "$folder/KD+$n.txt", O_WRONLY | O_CREAT | O_EXCL) or next;
                print $file "racer KD+$n.txt";
                close $file or die "racer: $!";
            }
        }
        open(my $mark, ">", $stopped) or die "racer: $!";' \
        "$TREE" "$ROOT/race.go" "$ROOT/race.stopped" "$@"
}

# race_files_at LISTING: reads the files of LISTING (path TAB content, a line each) into AT
# (each listed file's first name -> its path now) and RACERS (how many the racer made). Every
# file is one of the two, and each listed file is there exactly once.
race_files_at() {
    declare -gA AT=()
    RACERS=0
    local path content name n
    while IFS=$'\t' read -r path content; do
        name=${path##*/}
        if [[ $content =~ ^Kd\+[0-9]{3}\.txt$ ]]; then
            [[ -z ${AT[$content]:-} ]] || fail "$content is there twice: ${AT[$content]} and $path"
            AT[$content]=$path
        elif [[ $content == "racer $name" && $name =~ ^KD\+[0-9]{3}\.txt$ ]]; then
            RACERS=$((RACERS + 1))
        else
            fail "a file that neither the racer nor the list made: $path (content '$content')"
        fi
    done <"$1"
    for n in "${NUMBERS[@]}"; do
        [[ -n ${AT[Kd+$n.txt]:-} ]] || fail "Kd+$n.txt is lost (or was overwritten)"
    done
}

# race_replay LOG: replays the log's records in order, each moving the file at its old path
# to its new one, and checks that each listed file is where its records lead. A failed attempt,
# which the log holds too, moves nothing: the row's own rename, of a row kept with its file at
# its old path (KEPT holds the kept rows, WHERE the temporary name a row says its file is at).
race_replay() {
    local lines records=0 record from to file n
    ATTEMPTS=0 THROUGH=0
    lines=$(tr -cd '\n' <"$1" | wc -c)
    (($(grep -c $'\r$' "$1") == lines)) && [[ $(tail -c 2 "$1" | od -An -tx1 | tr -d ' ') == 0d0a ]] ||
        fail "a record of the log is not a whole line ending in CR LF"
    local -A pos=() holder=()
    for n in "${NUMBERS[@]}"; do
        pos[Kd+$n.txt]=$TREE/Kd+$n.txt
        holder[$TREE/Kd+$n.txt]=Kd+$n.txt
    done
    while IFS= read -r record; do
        record=${record%$'\r'}
        records=$((records + 1))
        from=${record%%"$ARROW"*}
        to=${record#*"$ARROW"}
        file=${holder[$from]:-}
        [[ -n $file ]] || fail "the record $record renames nothing the list held"
        if [[ $to == "$TREE/${file/Kd+/KD+}" && $from == "$TREE/$file" && -n ${KEPT[$from]:-} &&
            -z ${WHERE[$from]:-} && ${AT[$file]} == "$from" ]]; then
            ATTEMPTS=$((ATTEMPTS + 1))
            continue
        fi
        [[ -z ${holder[$to]:-} ]] || fail "the record $record moves $file onto ${holder[$to]}"
        [[ ${to##*/} != .vantorel-* ]] || THROUGH=$((THROUGH + 1))
        unset "holder[$from]"
        holder[$to]=$file
        pos[$file]=$to
    done <"$1"
    ((records == lines)) || fail "$lines lines in the log, $records records read"
    for n in "${NUMBERS[@]}"; do
        file=Kd+$n.txt
        [[ ${pos[$file]} == "${AT[$file]}" ]] ||
            fail "the log leads $file to ${pos[$file]}, but it is at ${AT[$file]}"
    done
}

# The case-only rename Kd+ -> KD+ on exFAT, which ignores case, while another program keeps
# making the new names. Between the two steps of each rename the file is at a temporary name
# and both its names (one name to exFAT) are free: the other program may take them, and the
# file can go neither on nor back. Whatever happens, every file is still there once, and
# where it is, the driver's kept row and the log's records say. Once the other program has
# stopped and its files are gone, Ctrl+Z brings every file back to its first name.
case_exfat_case_race() {
    exfat_mounted
    local n
    mapfile -t NUMBERS < <(seq -w 1 300)
    # Each file holds its own first name, so that it can be found wherever it went.
    for n in "${NUMBERS[@]}"; do printf 'Kd+%s.txt' "$n" >"$TREE/Kd+$n.txt"; done
    # Started before the batch, so that it is racing by the time the first row is renamed;
    # the hook tells it to go once the scan is through (the scan would list its files).
    race_new_names "${NUMBERS[@]}" &
    local racer=$!
    CLEANUPS+=("kill $racer 2>/dev/null; wait $racer 2>/dev/null")
    # After the batch: the racer stopped, the files and the log as the batch left them, then
    # the racer's files removed, as the other program would clean up.
    cat >"$ROOT/after-batch.sh" <<EOF
set -euo pipefail
kill $racer
for _ in {1..1000}; do [[ ! -e $(printf %q "$ROOT/race.stopped") ]] || break; sleep 0.01; done
[[ -e $(printf %q "$ROOT/race.stopped") ]] || { echo "the racer did not stop" >&2; exit 1; }
cp $(printf %q "$LOG") $(printf %q "$ROOT/log.batch")
find $(printf %q "$TREE") -mindepth 1 -print0 | while IFS= read -r -d '' path; do
    [[ -f \$path && ! -L \$path ]] || { echo "not a file: \$path" >&2; exit 1; }
    printf '%s\t%s\n' "\$path" "\$(<"\$path")"
    [[ \$(<"\$path") != "racer \${path##*/}" ]] || rm -- "\$path"
done >$(printf %q "$ROOT/files.batch")
EOF
    drive -- --folder "$TREE" --mark Kd+ --mode $REPLACE_TEXT --primary Kd+ --secondary KD+ \
        --hook "touch $(printf %q "$ROOT/race.go")" --undo "bash $(printf %q "$ROOT/after-batch.sh")"
    wait "$racer" || fail "the racer ended with status $?"
    expect_listed 300

    # The rows the batch kept, and the temporary name a row says its file is at.
    declare -gA KEPT=() WHERE=()
    local field text row=
    while IFS=$'\t' read -r field text; do
        case $field in
            kept) row=$text KEPT[$text]=1 ;;
            note) [[ $text != *'文件现在在：'* ]] || WHERE[$row]=${text##*文件现在在：} ;;
            back) break ;;
        esac
    done <"$ROOT/driver.out"

    # After the batch: a renamed row's file at its new name; a kept row's at its old name or at
    # the temporary name its row tells, and only there; each where its records lead.
    race_files_at "$ROOT/files.batch"
    race_replay "$ROOT/log.batch"
    local renamed=0 stayed=0 back=0 path file
    for n in "${NUMBERS[@]}"; do
        file=Kd+$n.txt
        path=${AT[$file]}
        if [[ -z ${KEPT[$TREE/$file]:-} ]]; then
            [[ $path == "$TREE/KD+$n.txt" ]] || fail "the row $file is gone, but the file is at $path"
            renamed=$((renamed + 1))
        elif [[ -n ${WHERE[$TREE/$file]:-} ]]; then
            [[ ${WHERE[$TREE/$file]} == "$path" ]] ||
                fail "the row $file says it is at ${WHERE[$TREE/$file]}, but it is at $path"
            stayed=$((stayed + 1))
        else
            [[ $path == "$TREE/$file" ]] ||
                fail "the row $file is kept as not renamed, but the file is at $path"
            back=$((back + 1))
        fi
    done
    note "$renamed renamed, $stayed left at their temporary name, $back kept at their old name;" \
        "$THROUGH steps to a temporary name, $ATTEMPTS failed attempts; the racer made $RACERS files"
    ((stayed + back > 0)) ||
        note "the racer never took a name between the two steps of a rename on this machine"

    # After Ctrl+Z: every file at its first name, the records of the way back in the log.
    find "$TREE" -mindepth 1 -print0 | while IFS= read -r -d '' path; do
        [[ -f $path && ! -L $path ]] || fail "not a file: $path"
        printf '%s\t%s\n' "$path" "$(<"$path")"
    done >"$ROOT/files.undone"
    race_files_at "$ROOT/files.undone"
    ((RACERS == 0)) || fail "the racer's files came back"
    for n in "${NUMBERS[@]}"; do
        [[ ${AT[Kd+$n.txt]} == "$TREE/Kd+$n.txt" ]] ||
            fail "Ctrl+Z left Kd+$n.txt at ${AT[Kd+$n.txt]}"
    done
    race_replay "$LOG"
}

run_case
