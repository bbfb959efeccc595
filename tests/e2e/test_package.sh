#!/usr/bin/env bash
# The Debian package as a user meets it: built by scripts/package, installed with apt-get, then
# run from /usr/bin by an unprivileged user with a home of their own, under Xvfb with openbox.
# The window shows with its icon; a path on the command line becomes a row; the road of one file
# renames files that user owns, the relative folder typed being taken from the home folder; the
# log lands in the user's state folder and nothing under /usr changes. The command-line manners,
# the desktop entry, the metainfo (appstreamcli as a user runs it) and the package (lintian) are
# checked too, and that the install leaves what opens a
# text file or a folder as it was while the file managers' actions are in place (in PCManFM,
# when it is installed, for real); then the package is purged and none of its files may be
# left. Needs root (apt-get); skipped (77) otherwise, or when a vantorel
# package is installed already (the test would replace it). Whatever happens, the package is
# removed again.
#
# VANTOREL_PACKAGE_BUILD: the build folder for scripts/package. E2E_SCREENSHOT_DIR: where to
# save openbox.png, the window under openbox with its icon.
set -euo pipefail
SOURCE=$(cd "$(dirname "$0")/../.." && pwd)
skip() {
    echo "SKIPPED: $*"
    exit 77
}
[[ $(id -u) == 0 ]] || skip "installing the package needs root (apt-get)"
for tool in apt-get dpkg-query setpriv openbox desktop-file-validate appstreamcli lintian; do
    command -v "$tool" >/dev/null || skip "$tool is missing (scripts/install-deps installs it)"
done
id nobody >/dev/null 2>&1 && getent group nogroup >/dev/null || skip "no user nobody / group nogroup"
if [[ $(dpkg-query -W -f='${db:Status-Status}' vantorel 2>/dev/null || true) != not-installed &&
      -n $(dpkg-query -W -f='${db:Status-Status}' vantorel 2>/dev/null || true) ]]; then
    skip "a vantorel package is installed already; the test would replace it"
fi

# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"
chmod 755 "$E2E_TMP"

INSTALLED=0
OPENBOX_PID=
package_cleanup() {
    local status=$?
    if [[ -n $OPENBOX_PID ]] && kill -0 "$OPENBOX_PID" 2>/dev/null; then
        kill "$OPENBOX_PID" 2>/dev/null || true
        wait "$OPENBOX_PID" 2>/dev/null || true
    fi
    if ((INSTALLED)); then
        dpkg --purge vantorel >/dev/null 2>&1 || echo "could not purge vantorel: remove it by hand" >&2
    fi
    # e2e_cleanup stops the program and Xvfb and ends with the status it finds in $?.
    set +e
    (exit "$status")
    e2e_cleanup
}
trap package_cleanup EXIT

note "building the package"
build=${VANTOREL_PACKAGE_BUILD:-$SOURCE/build/package}
"$SOURCE/scripts/package" "$build" >"$E2E_TMP/package.log" 2>&1 ||
    { tail -n 30 "$E2E_TMP/package.log" >&2; fail "scripts/package failed"; }
deb=$(cd "$build" && pwd)/vantorel_1.0.0_amd64.deb
[[ -f $deb ]] || fail "no $deb"
# Debian's own checks of the package, which need no network: no error and no warning.
lintian --no-cfg --fail-on error,warning "$deb" >"$E2E_TMP/lintian.log" 2>&1 ||
    { cat "$E2E_TMP/lintian.log" >&2; fail "lintian finds fault with the package"; }

# What opens a text file and a folder before the install: the package must not change it.
default_apps() {
    local type
    for type in text/plain inode/directory; do
        echo "== $type"
        env -i HOME="$E2E_TMP" PATH=/usr/bin:/bin gio mime "$type" 2>&1 || true
    done
}
default_apps >"$E2E_TMP/apps-before.txt"

note "installing it with apt-get"
INSTALLED=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -q -o DPkg::Lock::Timeout=120 "$deb" \
    >"$E2E_TMP/apt.log" 2>&1 || { tail -n 20 "$E2E_TMP/apt.log" >&2; fail "apt-get install failed"; }
mapfile -t package_files < <(dpkg-query -L vantorel)
[[ -x /usr/bin/vantorel ]] || fail "no /usr/bin/vantorel after the install"
# Anything the program writes under /usr from here on is newer than this.
touch "$E2E_TMP/stamp"
sleep 1

note "the desktop entry and the metainfo"
desktop-file-validate /usr/share/applications/org.vantorel.Vantorel.desktop ||
    fail "the installed desktop entry is not valid"
# As a user runs it: with the network checks on, so that an address in it that does not
# answer (on a machine with no network, any address) fails the test as it fails the user.
appstreamcli validate /usr/share/metainfo/org.vantorel.Vantorel.metainfo.xml \
    >"$E2E_TMP/appstream.log" 2>&1 || { cat "$E2E_TMP/appstream.log" >&2; fail "the metainfo is not valid"; }
grep -q 'Validation was successful' "$E2E_TMP/appstream.log" ||
    fail "appstreamcli did not find the metainfo valid: $(cat "$E2E_TMP/appstream.log")"
for size in 16 24 32 48 64 128 256; do
    [[ -f /usr/share/icons/hicolor/${size}x$size/apps/org.vantorel.Vantorel.png ]] ||
        fail "no ${size}px icon"
done
[[ -f /usr/share/icons/hicolor/scalable/apps/org.vantorel.Vantorel.svg ]] || fail "no scalable icon"
zcat /usr/share/man/man1/vantorel.1.gz | grep -q '^\.SH FILES' || fail "the man page has no FILES"
zcat /usr/share/man/man1/vantorel.1.gz | grep -q 'Ctrl+Z' || fail "the man page does not name Ctrl+Z"

note "offered on files in the file managers, never a type's default"
default_apps >"$E2E_TMP/apps-after.txt"
diff "$E2E_TMP/apps-before.txt" "$E2E_TMP/apps-after.txt" >&2 ||
    fail "the install changed what opens a text file or a folder"
! grep -q '^MimeType=' /usr/share/applications/org.vantorel.Vantorel.desktop ||
    fail "the desktop entry names file types"
for action in /usr/share/kio/servicemenus/org.vantorel.Vantorel.desktop \
    /usr/share/file-manager/actions/org.vantorel.Vantorel.desktop \
    /usr/share/nemo/actions/org.vantorel.Vantorel.nemo_action; do
    [[ -f $action ]] || fail "no $action"
    grep -qx 'Exec=vantorel -- %F' "$action" || fail "$action does not run vantorel -- %F"
done

# The user: nobody, with a home folder of its own and a private runtime folder.
USER_HOME=$E2E_TMP/home
RUNTIME=$E2E_TMP/runtime-nobody
mkdir -p "$USER_HOME/photos" "$USER_HOME/launch" "$RUNTIME"
echo first >"$USER_HOME/photos/first+1.txt"
echo second >"$USER_HOME/photos/second+2.txt"
chown -R nobody:nogroup "$USER_HOME" "$RUNTIME"
chmod 700 "$RUNTIME"
# as_user COMMAND...: runs COMMAND as nobody with only the environment a desktop session gives.
as_user() {
    setpriv --reuid=nobody --regid=nogroup --clear-groups \
        env -i HOME="$USER_HOME" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$RUNTIME" "$@"
}

note "command-line manners, with no display"
out=$(as_user /usr/bin/vantorel --help) || fail "--help ended with $?"
[[ $out == "Usage: vantorel "* ]] || fail "--help printed: $out"
out=$(as_user /usr/bin/vantorel --version) || fail "--version ended with $?"
[[ $out == "vantorel 1.0.0" ]] || fail "--version printed: $out"
out=$(as_user /usr/bin/vantorel -style Fusion -reverse --help) || fail "Qt's options were refused ($?)"
[[ $out == "Usage: vantorel "* ]] || fail "--help after Qt's options printed: $out"
status=0
as_user /usr/bin/vantorel --frobnicate >"$E2E_TMP/o" 2>"$E2E_TMP/e" || status=$?
((status == 2)) || fail "an unknown option ended with $status, not 2"
[[ ! -s $E2E_TMP/o && $(wc -l <"$E2E_TMP/e") == 1 ]] && grep -q -- "--frobnicate" "$E2E_TMP/e" ||
    fail "an unknown option printed: $(cat "$E2E_TMP/o" "$E2E_TMP/e")"
status=0
as_user /usr/bin/vantorel >"$E2E_TMP/o" 2>"$E2E_TMP/e" || status=$?
((status == 1)) || fail "without a display it ended with $status, not 1"
[[ $(wc -l <"$E2E_TMP/e") == 1 ]] && grep -q "xvfb-run -a vantorel" "$E2E_TMP/e" ||
    fail "without a display it printed: $(cat "$E2E_TMP/e")"

note "the window under openbox, started with a relative path"
start_xvfb
openbox --sm-disable >"$E2E_TMP/openbox.log" 2>&1 &
OPENBOX_PID=$!
wait_for "openbox did not take the screen" \
    bash -c 'xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"'
e2e_start_command "$USER_HOME/launch" setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$USER_HOME" PATH=/usr/bin:/bin LC_ALL=C.UTF-8 XDG_RUNTIME_DIR="$RUNTIME" \
    DISPLAY="$DISPLAY" /usr/bin/vantorel ../photos/first+1.txt
[[ $(xprop -id "$WID" WM_CLASS) == *'"vantorel", "org.vantorel.Vantorel"' ]] ||
    fail "the window class is $(xprop -id "$WID" WM_CLASS)"
icon=$(xprop -id "$WID" _NET_WM_ICON)
[[ $icon == *'Icon (16 x 16)'* && $icon == *'Icon (128 x 128)'* ]] || fail "the window has no icon"
wait_shot arg list_has_rows 1 "the path on the command line is not a row"
shot_path=${E2E_SCREENSHOT_DIR:-}
if [[ -n $shot_path ]]; then
    # The window with the frame openbox drew around it, its icon in the title bar.
    read -r x y w h < <(xwininfo -id "$WID" |
        awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
             /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }')
    import -window root "$E2E_TMP/root.png"
    crop "$E2E_TMP/root.png" $((x - 12)) $((y - 36)) $((w + 24)) $((h + 48)) "$shot_path/openbox.png"
fi

# rename_with PREFIX: AddPrefix with PREFIX, and the list empties.
rename_with() {
    click_mode AddPrefix
    click "${PRIMARY_EDIT[@]}"
    type_text "$1"
    wait_shot batch rename_enabled "RenameButton is not enabled after typing '$1'"
    click "${RENAME_BUTTON[@]}"
    wait_shot batch list_has_rows 0 "the list is not empty after the batch"
}
rename_with p_
[[ -f $USER_HOME/photos/p_first+1.txt && ! -e $USER_HOME/photos/first+1.txt ]] ||
    fail "the file given on the command line was not renamed: $(ls "$USER_HOME/photos")"

note "the road of one file from a relative folder: the home folder's"
click "${FOLDER_EDIT[@]}"
key ctrl+a BackSpace
type_text photos
click "${MARK_EDIT[@]}"
type_text second+
click "${FIND_BUTTON[@]}"
wait_shot find list_has_rows 1 "the relative folder 'photos' was not searched in the home folder"
rename_with q_
[[ -f $USER_HOME/photos/q_second+2.txt && $(cat "$USER_HOME/photos/q_second+2.txt") == second ]] ||
    fail "the file found was not renamed: $(ls "$USER_HOME/photos")"
[[ $(stat -c %U "$USER_HOME/photos/q_second+2.txt") == nobody ]] || fail "the renamed file changed owner"

note "the log is in the user's state folder"
state=$USER_HOME/.local/state/vantorel
LOG=$state/$LOG_NAME
expect_log "$USER_HOME/photos/first+1.txt→$USER_HOME/photos/p_first+1.txt" \
    "photos/second+2.txt→photos/q_second+2.txt"
[[ $(stat -c '%a %U' "$state") == '700 nobody' ]] ||
    fail "the state folder is $(stat -c '%a %U' "$state"), not 700 nobody"
[[ ! -e /usr/bin/$LOG_NAME ]] || fail "a log appeared in /usr/bin"

note "nothing under /usr changed"
dpkg --verify vantorel >"$E2E_TMP/verify.log" 2>&1 || { cat "$E2E_TMP/verify.log" >&2; fail "the package's files changed"; }
[[ ! -s $E2E_TMP/verify.log ]] || { cat "$E2E_TMP/verify.log" >&2; fail "the package's files changed"; }
# (Python's byte-code caches are left out: any other process may refresh them.)
newer=$(find /usr -xdev -newer "$E2E_TMP/stamp" ! -path '*/__pycache__*' -print -quit 2>/dev/null ||
    true)
[[ -z $newer ]] || fail "$newer under /usr changed while the program ran"

key Escape
wait_exit
((APP_STATUS == 0)) || fail "the program ended with status $APP_STATUS after Esc"

note "PCManFM: a .txt opens elsewhere; two photos are offered the action, which lists them"
if command -v pcmanfm >/dev/null; then
    fm=$E2E_TMP/pcmanfm
    mkdir -p "$fm/photos" "$fm/docs" "$fm/home"
    convert -size 8x8 xc:red "$fm/photos/trip 1.jpg"
    convert -size 8x8 xc:blue "$fm/photos/trip 2.jpg"
    echo notes >"$fm/docs/notes.txt"
    "$(dirname "$0")/pcmanfm_action.sh" "$fm/photos" "$fm/docs" "$fm/home" ||
        fail "the PCManFM check failed (its log: $fm/home/pcmanfm.log)"
else
    echo "SKIPPED: the PCManFM check: pcmanfm is not installed (scripts/install-deps installs it)"
fi

note "purging the package leaves none of its files"
DEBIAN_FRONTEND=noninteractive apt-get remove --purge -y -q -o DPkg::Lock::Timeout=120 vantorel \
    >"$E2E_TMP/apt.log" 2>&1 || { tail -n 20 "$E2E_TMP/apt.log" >&2; fail "apt-get remove failed"; }
INSTALLED=0
for path in "${package_files[@]}"; do
    # Folders such as /usr/bin are shared with other packages; the package's own go.
    if [[ -d $path && ! -L $path ]]; then
        [[ $path != /usr/share/doc/vantorel ]] || fail "$path is left"
        continue
    fi
    [[ ! -e $path && ! -L $path ]] || fail "$path is left after the purge"
done
echo "PASS"
