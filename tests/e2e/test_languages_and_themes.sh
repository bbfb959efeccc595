#!/usr/bin/env bash
# The window in Chinese, in each of its other languages (English, German, French, Spanish,
# Brazilian Portuguese, Russian, Japanese, Korean, Traditional Chinese) as the locale chooses,
# and under a dark theme with another font: the real program under Xvfb, a row on the list and
# ReplaceText chosen so that both fields show. Every other language has captions of its own where
# the Chinese one has its own, and renames into the same log with the same records; under the
# dark theme the list is dark with light text, and the captions keep the window's font (they take
# the same ink as without the theme). With E2E_SCREENSHOT_DIR set, the windows are saved there.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "no program at $program"
cp "$program" "$APP"
echo a >"$WORK/photo-1.jpg"

# A KDE session's settings: a dark colour scheme and a large serif as the general font, read
# by Qt's own KDE platform theme.
THEME=$E2E_TMP/theme
mkdir -p "$THEME"
cat >"$THEME/kdeglobals" <<'KDE'
[General]
font=DejaVu Serif,14,-1,5,50,0,0,0,0,0

[Colors:Window]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:View]
BackgroundNormal=35,38,41
ForegroundNormal=239,240,241

[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=239,240,241

[Colors:Selection]
BackgroundNormal=61,174,233
ForegroundNormal=239,240,241
KDE

# open_window NAME ENV...: the program with the environment given, a row and ReplaceText; its
# client area saved as $SHOTS/NAME.png.
open_window() {
    local name=$1
    shift
    mkdir -p "$E2E_TMP/runtime-$name"
    chmod 700 "$E2E_TMP/runtime-$name"
    e2e_start_command "$WORK" env -u QT_QPA_PLATFORM QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$E2E_TMP/runtime-$name" "$@" "$APP" -- "$WORK/photo-1.jpg"
    # The row is on the list before the first paint: the command line is read before the
    # event loop runs.
    click_mode ReplaceText
    sleep 1
    shot "$SHOTS/$name.png"
    xprop -id "$WID" _NET_WM_NAME >"$SHOTS/$name.title"
    [[ $name == chinese || $name == plain || $name == dark ]] || rename_in_language "$name"
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

# In every language the log keeps its Chinese name and its records their form.
rename_in_language() {
    click_mode AddPrefix
    click "${PRIMARY_EDIT[@]}"
    type_text "x_"
    wait_shot "renamed-$1" rename_enabled "RenameButton is not enabled in $1"
    click "${RENAME_BUTTON[@]}"
    wait_for "the window in $1 did not rename" test -f "$WORK/x_photo-1.jpg"
    expect_log "$WORK/photo-1.jpg→$WORK/x_photo-1.jpg"
    rm "$LOG"
    mv "$WORK/x_photo-1.jpg" "$WORK/photo-1.jpg"
}

# name and locale of each language the window speaks besides its own Chinese.
languages=(english:en_US de:de_DE fr:fr_FR es:es_ES pt_BR:pt_BR ru:ru_RU ja:ja_JP ko:ko_KR
           zh_TW:zh_TW)
for language in "${languages[@]}"; do
    open_window "${language%%:*}" LC_ALL="${language#*:}.UTF-8"
done
open_window chinese LC_ALL=zh_CN.UTF-8
open_window plain LC_ALL=C.UTF-8
open_window dark LC_ALL=C.UTF-8 QT_QPA_PLATFORMTHEME=kde KDE_FULL_SESSION=true \
    KDE_SESSION_VERSION=5 XDG_CONFIG_HOME="$THEME" XDG_CONFIG_DIRS="$THEME"

# same_region A B X Y W H: the two screenshots have the same pixels in the rectangle.
same_region() {
    crop "$1" "$3" "$4" "$5" "$6" "$E2E_TMP/region-a.png"
    crop "$2" "$3" "$4" "$5" "$6" "$E2E_TMP/region-b.png"
    same_pixels "$E2E_TMP/region-a.png" "$E2E_TMP/region-b.png"
}

note "the title and captions follow the language"
grep -q '"Vantorel1.0      BY: Quessin"' "$SHOTS/english.title" ||
    fail "the English title is $(cat "$SHOTS/english.title")"
for language in "${languages[@]:1}"; do
    name=${language%%:*}
    # Each language's captions are its own: none is Chinese's or English's.
    for other in chinese english; do
        ! same_region "$SHOTS/$name.png" "$SHOTS/$other.png" 8 8 72 24 ||
            fail "FolderLabel is the same in $name and in $other"
        ! same_region "$SHOTS/$name.png" "$SHOTS/$other.png" 8 158 282 106 ||
            fail "the modes' captions are the same in $name and in $other"
    done
done
grep -q '"Vantorel1.0      ＢＹ：Quessin"' "$SHOTS/chinese.title" ||
    fail "the Chinese title is $(cat "$SHOTS/chinese.title")"
same_region "$SHOTS/chinese.png" "$SHOTS/plain.png" 0 0 550 268 ||
    fail "the C locale does not show the Chinese captions"
! same_region "$SHOTS/english.png" "$SHOTS/chinese.png" 8 8 72 24 ||
    fail "FolderLabel is the same in English and in Chinese"
! same_region "$SHOTS/english.png" "$SHOTS/chinese.png" 298 168 93 44 ||
    fail "the mode's captions are the same in English and in Chinese"

note "the dark theme: a dark list with light text"
# Below the one row, the list's own background; the window's background beside the group.
lightness() { convert "$1" -crop "$4x$5+$2+$3" -colorspace Gray -format '%[fx:int(255*mean)]' info:; }
list_dark=$(lightness "$SHOTS/dark.png" 20 120 500 30)
((list_dark < 80)) || fail "the list is not dark under the dark theme (grey $list_dark)"
list_light=$(lightness "$SHOTS/plain.png" 20 120 500 30)
((list_light > 200)) || fail "the list is not light without the theme (grey $list_light)"
row_ink=$(convert "$SHOTS/dark.png" -crop 130x15+6+86 -colorspace Gray -format '%[fx:int(255*maxima)]' info:)
((row_ink > 180)) || fail "the row's text is not light on the dark list (brightest $row_ink)"

note "the dark theme's font does not reach the captions"
# The same captions in the window's own font take the same columns of ink, light on dark or
# dark on light.
ink_span() { convert "$1" -crop "$4x$5+$2+$3" -colorspace Gray $6 -threshold 50% -trim -format '%w' info:; }
span_plain=$(ink_span "$SHOTS/plain.png" 298 168 93 20 -negate)
span_dark=$(ink_span "$SHOTS/dark.png" 298 168 93 20 "")
((span_plain == span_dark)) ||
    fail "PrimaryLabel's caption spans $span_dark px under the theme, $span_plain px without"

if [[ -n ${E2E_SCREENSHOT_DIR:-} ]]; then
    mkdir -p "$E2E_SCREENSHOT_DIR"
    cp "$SHOTS/english.png" "$E2E_SCREENSHOT_DIR/window-en.png"
    cp "$SHOTS/chinese.png" "$E2E_SCREENSHOT_DIR/window-zh.png"
    cp "$SHOTS/dark.png" "$E2E_SCREENSHOT_DIR/window-dark.png"
    for language in "${languages[@]:1}"; do
        cp "$SHOTS/${language%%:*}.png" "$E2E_SCREENSHOT_DIR/window-${language%%:*}.png"
    done
    note "saved window-en.png, window-zh.png, window-dark.png and each language's in $E2E_SCREENSHOT_DIR"
fi
