#!/usr/bin/env bash
# The real folder dialog behind BrowseButton, under openbox: a folder typed and confirmed lands
# in FolderEdit, a cancel empties it, the window has the keyboard again once the dialog is
# gone, and the dialog leaves nothing in an empty home and config folder, nor touches the
# settings file other Qt programs keep there. With E2E_SCREENSHOT_DIR set, the dialog is saved
# there as folder_dialog.png.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

export HOME=$E2E_TMP/home XDG_CONFIG_HOME=$E2E_TMP/config
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$WORK/pick"
: >"$WORK/pick/one.txt"
: >"$WORK/pick/two.txt"
FOLDER_RECT=(80 8 384 20)
BROWSE_BUTTON=(508 18)
DWID=

dialog_shown() {
    DWID=$(xdotool search --onlyvisible --name '^请选择您要查找的文件夹' 2>/dev/null | head -n 1)
    [[ -n $DWID ]]
}
dialog_gone() { ! xdotool search --onlyvisible --name '^请选择您要查找的文件夹' >/dev/null 2>&1; }
open_dialog() {
    click "${BROWSE_BUTTON[@]}"
    wait_for "BrowseButton opened no folder dialog" dialog_shown
}
# nothing_left: the home and config folders are as empty as before the program ran.
nothing_left() {
    local left
    left=$(find "$HOME" "$XDG_CONFIG_HOME" -mindepth 1 ! -path "$XDG_CONFIG_HOME/QtProject.conf")
    [[ -z $left ]] || fail "the program left files behind: $left"
}

# start_program: the program from $WORK, with the home and config folders above.
start_program() {
    e2e_start_command "$WORK" env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime" HOME="$HOME" XDG_CONFIG_HOME="$XDG_CONFIG_HOME" "$APP"
}

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
cp "$program" "$APP"
mkdir -m 700 "$E2E_TMP/runtime"
start_xvfb
start_openbox
start_program

note "a folder typed into the dialog and confirmed lands in FolderEdit"
open_dialog
if [[ -n ${E2E_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$E2E_SCREENSHOT_DIR"
    import -window "$DWID" "$E2E_SCREENSHOT_DIR/folder_dialog.png"
    note "saved $E2E_SCREENSHOT_DIR/folder_dialog.png"
fi
type_text "$WORK/pick"
key Return
wait_for "the dialog did not close on confirming a typed folder" dialog_gone
wait_shot folder field_has_text "${FOLDER_RECT[@]}" "FolderEdit is empty after confirming a folder"
click "${FIND_BUTTON[@]}"
wait_shot found list_has_rows 2 "FindButton does not list the two files of the confirmed folder"

note "a cancelled dialog empties FolderEdit"
open_dialog
key Escape
wait_for "the dialog did not close on Escape" dialog_gone
wait_shot cancelled field_empty "${FOLDER_RECT[@]}" "a cancelled dialog leaves FolderEdit's text"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
nothing_left
[[ ! -e $XDG_CONFIG_HOME/QtProject.conf ]] || fail "the dialog left its settings behind"

note "the settings file other Qt programs share is neither read nor written"
mkdir "$WORK/seen"
seen_url="file://$WORK/seen"
printf '[FileDialog]\nhistory=%s\nlastVisited=%s\nshortcuts=%s\nqtVersion=6.4.2\nviewMode=List\n' \
    "$seen_url" "$seen_url" "$seen_url" >"$XDG_CONFIG_HOME/QtProject.conf"
cp -p "$XDG_CONFIG_HOME/QtProject.conf" "$E2E_TMP/QtProject.before"
inode_before=$(stat -c '%i %Y' "$XDG_CONFIG_HOME/QtProject.conf")
start_program
open_dialog
key Escape
wait_for "the dialog did not close on Escape" dialog_gone
open_dialog
type_text "$WORK/pick"
key Return
wait_for "the dialog did not close on confirming a typed folder" dialog_gone
key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
cmp "$XDG_CONFIG_HOME/QtProject.conf" "$E2E_TMP/QtProject.before" >&2 ||
    fail "the dialog rewrote the shared settings file"
[[ $(stat -c '%i %Y' "$XDG_CONFIG_HOME/QtProject.conf") == "$inode_before" ]] ||
    fail "the dialog replaced the shared settings file"
nothing_left
kill "$OPENBOX_PID" 2>/dev/null || true
wait "$OPENBOX_PID" 2>/dev/null || true
echo "PASS"
