# shellcheck shell=bash
# Sourced first by a test that mounts FUSE file systems: skips (77) without /dev/fuse, without
# the commands named as arguments, or where no private mount namespace can be made; otherwise
# runs the test again inside one, so that its mounts end with it.
if [[ -z ${E2E_IN_NAMESPACE:-} ]]; then
    [[ -e /dev/fuse ]] || { echo "skip: no /dev/fuse"; exit 77; }
    for needed in "$@"; do
        command -v "$needed" >/dev/null || { echo "skip: $needed is not installed"; exit 77; }
    done
    unshare -m --propagation private true 2>/dev/null ||
        { echo "skip: no private mount namespace here (unshare -m needs root)"; exit 77; }
    E2E_IN_NAMESPACE=1 exec unshare -m --propagation private bash "$0" "${E2E_ARGS[@]}"
fi
