#!/usr/bin/env bash
# Runs a command as the unprivileged user "nobody" when run as root, so that tests of folders
# and files without write permission also run where the tests run as root. As another user it
# runs the command as it is.
set -euo pipefail

if [ "$(id -u)" -ne 0 ]; then
    exec "$@"
fi
if ! command -v setpriv >/dev/null || ! id nobody >/dev/null 2>&1; then
    echo "as_unprivileged_user.sh: no setpriv or no user nobody; running as root" >&2
    exec "$@"
fi
as_nobody=(setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups)
for argument in "$@"; do
    if [ -e "$argument" ] && ! "${as_nobody[@]}" test -r "$argument"; then
        echo "as_unprivileged_user.sh: nobody cannot read $argument; running as root" >&2
        exec "$@"
    fi
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
chown nobody "$home"
HOME=$home TMPDIR=$home "${as_nobody[@]}" "$@"
