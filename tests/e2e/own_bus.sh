# Sourced first by the tests that listen as a screen reader does: reruns the test on a session
# bus of its own (dbus-run-session), where the accessibility bus starts on demand, and has the
# program speak AT-SPI from the start. Skips where the client or the bus cannot be had.
if [[ -z ${E2E_OWN_BUS:-} ]]; then
    command -v dbus-run-session >/dev/null || { echo "skip: dbus-run-session is missing"; exit 77; }
    /usr/bin/python3 -c "import pyatspi" 2>/dev/null || { echo "skip: python3-pyatspi is missing"; exit 77; }
    E2E_OWN_BUS=1 exec dbus-run-session -- "$0" "$@"
fi
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
