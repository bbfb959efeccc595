#!/usr/bin/env bash
# A batch that partly fails, and Ctrl+Z: three files whose names map to one plus one that
# renames cleanly. After the click the colliding rows that failed are still listed, with the
# reason in their tooltip; Ctrl+Z brings every name back, lists the four rows again and logs
# each reverse rename. H14_TOOLTIP_SHOT names a file for a screenshot of a row's tooltip.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

e2e_start "${1:-}"

dir=$WORK/clips
mkdir -p "$dir"
for n in 1 2 3; do echo "clip $n" >"$dir/clip-$n.mp4"; done
echo song >"$dir/song-live.mp3"

click "${FOLDER_EDIT[@]}"
type_text "$dir"
click "${FIND_BUTTON[@]}"
wait_shot list list_has_rows 4 "the search does not list the four files"

click_mode SplitKeepFront
click "${PRIMARY_EDIT[@]}"
type_text "-"
wait_shot batch rename_enabled "RenameButton is not enabled after typing the keyword"
click "${RENAME_BUTTON[@]}"
wait_shot batch list_has_rows 2 "the two rows that failed are not listed after the batch"

note "disk and log after the batch"
# The log holds one record per attempt, in the order of the list; the first clip took the name.
[[ -f $LOG ]] || fail "no rename log"
mapfile -t records < <(tr -d '\r' <"$LOG")
((${#records[@]} == 4)) || fail "the log holds ${#records[@]} records, not 4: ${records[*]}"
winner=
renamed=()
for record in "${records[@]}"; do
    old=${record%%→*}
    new=${record#*→}
    case $new in
        "$dir/clip.mp4") [[ -n $winner ]] || { winner=$old; renamed+=("$record"); } ;;
        "$dir/song.mp3") renamed+=("$record") ;;
        *) fail "unexpected record $record" ;;
    esac
done
[[ -n $winner ]] || fail "no clip was renamed"
[[ $(cat "$dir/clip.mp4") == "clip ${winner: -5:1}" ]] || fail "clip.mp4 does not hold the first clip"
[[ ! -e $winner ]] || fail "$winner is still there"
[[ $(cat "$dir/song.mp3") == song && ! -e $dir/song-live.mp3 ]] || fail "song-live.mp3 was not renamed"
for n in 1 2 3; do
    [[ $dir/clip-$n.mp4 == "$winner" || $(cat "$dir/clip-$n.mp4") == "clip $n" ]] ||
        fail "clip-$n.mp4 changed"
done

note "a failed row's tooltip"
shot "$SHOTS/before_hover.png"
xdotool mousemove --window "$WID" 300 92
sleep 1.5
geometry=$(xdotool getwindowgeometry --shell "$WID")
eval "$geometry"
import -window root -crop "700x330+$((X - 20))+$((Y - 20))" +repage "$SHOTS/tooltip.png"
if [[ -n ${H14_TOOLTIP_SHOT:-} ]]; then cp "$SHOTS/tooltip.png" "$H14_TOOLTIP_SHOT"; fi
import -window root -crop "550x268+$X+$Y" +repage "$SHOTS/hovered.png"
same_pixels "$SHOTS/before_hover.png" "$SHOTS/hovered.png" && fail "no tooltip showed over the row"
xdotool mousemove --window "$WID" 420 300

note "Ctrl+Z"
key ctrl+z
wait_shot undo list_has_rows 4 "the four rows are not listed again after Ctrl+Z"
for n in 1 2 3; do
    [[ $(cat "$dir/clip-$n.mp4" 2>/dev/null) == "clip $n" ]] || fail "clip-$n.mp4 did not come back"
done
[[ $(cat "$dir/song-live.mp3" 2>/dev/null) == song ]] || fail "song-live.mp3 did not come back"
[[ ! -e $dir/clip.mp4 && ! -e $dir/song.mp3 ]] || fail "a new name is still there: $(ls "$dir")"
# The reverse records follow, the last rename first, each new path → old path.
expected=("${records[@]}")
for ((i = ${#renamed[@]} - 1; i >= 0; i--)); do
    expected+=("${renamed[i]#*→}→${renamed[i]%%→*}")
done
expect_log "${expected[@]}"

note "a second Ctrl+Z does nothing"
key ctrl+z
sleep 0.5
expect_log "${expected[@]}"

key Escape
wait_exit
[[ $APP_STATUS == 0 ]] || fail "the program ended with status $APP_STATUS"
echo "PASS"
