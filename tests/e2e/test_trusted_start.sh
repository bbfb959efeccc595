#!/usr/bin/env bash
# Nothing the program loads at start comes from a place another user can write: not from a
# folder that a shell's "*" puts on the command line, not from plugins or a qt.conf planted
# beside the program. The planted plugins prove that they ran by a line in a file beside them.
# shellcheck source=tests/e2e/lib.sh
. "$(dirname "$0")/lib.sh"

program=${1:-}
[[ -x $program ]] || fail "usage: $0 path/to/vantorel"
for plugin in "${E2E_PROOF_IMAGE:-}" "${E2E_PROOF_THEME:-}" "${E2E_PROOF_PLATFORM:-}"; do
    [[ -f $plugin ]] || fail "a proof plugin is missing (E2E_PROOF_IMAGE, _THEME, _PLATFORM)"
done
mkdir -m 700 "$E2E_TMP/runtime"

# plant DIR: the proof plugins where Qt looks for plugins beneath DIR, and in DIR itself as a
# folder of platform plugins.
plant() {
    mkdir -p -- "$1/imageformats" "$1/platformthemes" "$1/platforms"
    cp -- "$E2E_PROOF_IMAGE" "$1/imageformats/libqproof.so"
    cp -- "$E2E_PROOF_THEME" "$1/platformthemes/libqproof.so"
    cp -- "$E2E_PROOF_PLATFORM" "$1/platforms/libqproof.so"
    cp -- "$E2E_PROOF_PLATFORM" "$1/libqproof.so"
}
no_proof() {
    local proofs
    proofs=$(find "$1" -name '*.proof' -print)
    [[ -z $proofs ]] || fail "$2: planted code ran ($proofs)"
}
stop_app() {
    kill "$APP_PID"
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}
# A desktop whose theme Qt has no plugin of its own for: a planted one would be the one loaded.
run_env=(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u QT_PLUGIN_PATH LC_ALL=C.UTF-8
    QT_QPA_PLATFORM=xcb XDG_CURRENT_DESKTOP=KDE XDG_RUNTIME_DIR="$E2E_TMP/runtime")

cp "$program" "$APP"
note "vantorel * in a folder holding '-name', '-platformpluginpath' and a plugin in '-title=x/'"
for option in -name -title -qwindowtitle -style -geometry -qwindowgeometry -qwindowicon; do
    attack=$WORK/attack$option
    mkdir -p "$attack"
    : >"$attack/$option"
    : >"$attack/-platformpluginpath"
    echo a >"$attack/a.jpg"
    plant "$attack/-title=x"
    # Byte order puts every option-like name first, as a C locale's "*" does; for the options
    # that sort after "-platformpluginpath" the order is the one a glob of other names gives.
    if [[ $option == -name ]]; then
        e2e_start_command "$attack" "${run_env[@]}" bash -c 'exec "$0" *' "$APP"
    else
        e2e_start_command "$attack" "${run_env[@]}" "$APP" "$option" -platformpluginpath \
            -title=x a.jpg
    fi
    wait_shot "glob$option" list_has_rows 4 "$option: the four names are not four rows"
    grep -q "taken as paths" "$E2E_TMP/app.err" || fail "$option: no word of the paths taken"
    stop_app
    no_proof "$attack" "vantorel $option -platformpluginpath -title=x a.jpg"
done

note "plugins planted beside a copy in a folder that anyone can write"
shared=$E2E_TMP/shared
mkdir -m 1777 "$shared"
cp "$program" "$shared/vantorel"
plant "$shared"
e2e_start_command "$WORK" "${run_env[@]}" "$shared/vantorel"
wait_shot planted list_has_rows 0 "the copy beside planted plugins shows no empty list"
stop_app
no_proof "$shared" "plugins beside the program"

note "a qt.conf beside the program that points at a planted plugin folder"
rm -rf "${shared:?}"/{imageformats,platformthemes,platforms,libqproof.so}
plant "$shared/planted"
cp /usr/lib/x86_64-linux-gnu/qt6/plugins/platforms/libqxcb.so "$shared/planted/platforms/" 2>/dev/null || true
printf '[Paths]\nPrefix=%s\nPlugins=%s\n' "$shared/planted" "$shared/planted" >"$shared/qt.conf"
e2e_start_command "$WORK" "${run_env[@]}" "$shared/vantorel"
wait_shot qtconf list_has_rows 0 "the copy beside a qt.conf shows no empty list"
stop_app
no_proof "$shared" "a qt.conf beside the program"
note "an XDG_STATE_HOME that others can write: passed over, and said once"
open=$E2E_TMP/open
mkdir -m 777 "$open"
e2e_start_command "$WORK" "${run_env[@]}" XDG_STATE_HOME="$open/state" HOME="$E2E_TMP" "$APP"
wait_shot state list_has_rows 0 "the window does not start"
stop_app
[[ $(grep -c "is not private" "$E2E_TMP/app.err") == 1 ]] ||
    fail "the start did not say once that the state folder was passed over: $(cat "$E2E_TMP/app.err")"
[[ -z $(ls -A "$open") ]] || fail "the program made $(ls -A "$open") in a folder others can write"
echo PASS
