# Sourced first by the tests that listen as a screen reader does: reruns the test on a session
# bus of its own (dbus-run-session), where the accessibility bus starts on demand, and has the
# program speak AT-SPI from the start. Skips where the client or the bus cannot be had.
if [[ -z ${E2E_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "skip: dbus-run-session is missing"; exit 77; }
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skip: python3-pyatspi is missing"; exit 77; }
    # The accessibility bus puts its socket in the runtime folder, or else in the home's
    # cache, which tests running side by side would share: each run has a folder of its own.
    bus_runtime=$(mktemp -d "${TMPDIR:-/tmp}/e2e-bus.XXXXXX")
    status=0
    E2E_OWN_BUS=1 XDG_RUNTIME_DIR=$bus_runtime dbus-run-session -- "$0" "$@" || status=$?
    rm -rf "$bus_runtime"
    exit "$status"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
