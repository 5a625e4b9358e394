#!/usr/bin/env bash
# Makes the Debian package with scripts/package.sh (in a build tree of its own, reused between
# runs) and checks it: its control fields, that it holds every file, lintian, the AppStream
# metadata, the desktop entry, the man pages and the completion; then, unpacked into a folder
# that cannot be written to, that orv-cli tells the package's version and keeps its data in
# $XDG_DATA_HOME/orv-db.
# usage: debian_package_test.sh SOURCE-DIR PACKAGE-BUILD-DIR VERSION
set -euo pipefail
source_dir=$1
build_dir=$2
version=$3
as_unprivileged=$source_dir/tests/support/as_unprivileged_user.sh
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
chmod 755 "$work"

failed=0
fail() {
    echo "FAIL: $*" >&2
    failed=1
}
# The command's standard output; on a failure, its output and a FAIL.
run() { # what command...
    local what=$1
    shift
    "$@" >"$work/out" 2>&1 || fail "$what: $(cat "$work/out")"
}

package=$(bash "$source_dir/scripts/package.sh" "$build_dir" | tail -n 1)
[ "$(basename "$package")" = "orv-db_${version}_$(dpkg --print-architecture).deb" ] ||
    { echo "FAIL: package.sh made $package" >&2; exit 1; }

field() { dpkg-deb -f "$package" "$1"; }
[ "$(field Package)" = orv-db ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libqt6dbus6 'libicu[0-9]+' dbus; do
    grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends names no $library: $depends"
done
for name in Section Priority Maintainer Homepage Description; do
    [ -n "$(field "$name")" ] || fail "no $name field"
done
[ "$(field Description | wc -l)" -gt 3 ] || fail "the Description is a line alone"

dpkg-deb -c "$package" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/contents"
for file in /usr/bin/Orv_db /usr/bin/orv-cli /usr/bin/orv-lookup \
    /usr/share/applications/io.github.orvdb.Orv_db.desktop \
    /usr/share/icons/hicolor/scalable/apps/orv-db.svg \
    /usr/share/metainfo/io.github.orvdb.Orv_db.metainfo.xml \
    /usr/share/man/man1/orv-cli.1.gz /usr/share/man/man1/orv-lookup.1.gz \
    /usr/share/man/man1/Orv_db.1.gz /usr/share/bash-completion/completions/orv-cli \
    /usr/share/doc/orv-db/copyright /usr/share/doc/orv-db/changelog.gz; do
    grep -qxF "$file" "$work/contents" || fail "the package lacks $file"
done
! grep -vE '^/usr/(bin|share)/' "$work/contents" | grep -vxE '/usr/' ||
    fail "the package holds files outside /usr/bin and /usr/share"

lintian --fail-on error "$package" >"$work/lintian" 2>&1 ||
    fail "lintian: $(cat "$work/lintian")"

root=$work/root
dpkg-deb -x "$package" "$root"
share=$root/usr/share
run "appstreamcli validate" appstreamcli validate --no-net "$share/metainfo/io.github.orvdb.Orv_db.metainfo.xml"
release=$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$share/metainfo/io.github.orvdb.Orv_db.metainfo.xml" | head -n 1)
[ "$release" = "$version" ] || fail "the newest release of the metainfo is $release, not $version"
gzip -dc "$share/doc/orv-db/changelog.gz" >"$work/changelog"
changelog=$(dpkg-parsechangelog -l "$work/changelog" -S Version)
[ "$changelog" = "$version" ] || fail "the newest changelog entry is $changelog, not $version"
run "desktop-file-validate" desktop-file-validate "$share/applications/io.github.orvdb.Orv_db.desktop"
grep -E "(error|warning):" "$work/out" && fail "desktop-file-validate complains"
grep -qxF "Exec=/usr/bin/Orv_db" "$share/applications/io.github.orvdb.Orv_db.desktop" ||
    fail "the entry starts no /usr/bin/Orv_db"
for page in orv-cli orv-lookup Orv_db; do
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man1/$page.1.gz" >"$work/page" 2>"$work/warnings" ||
        fail "man $page: $(cat "$work/warnings")"
    [ -s "$work/warnings" ] && fail "man $page warns: $(cat "$work/warnings")"
    grep -q "orv-db $version" "$work/page" || fail "man $page does not tell the version $version"
done
run "bash -n of the completion" bash -n "$share/bash-completion/completions/orv-cli"

# Run from the unpacked copy, which no one may write to (as root, the programs run as nobody).
chmod -R a-w "$root"
data_home=$work/data
mkdir "$data_home"
[ "$(id -u)" -eq 0 ] && chown nobody "$data_home"
cli() { XDG_DATA_HOME=$data_home bash "$as_unprivileged" "$root/usr/bin/orv-cli" "$@"; }
[ "$(cli --version)" = "orv-cli $version" ] || fail "orv-cli --version: $(cli --version)"
printf "Object 'a silver ring' is an armor, with wear location:  finger\n\n" >"$work/a.log"
chmod 644 "$work/a.log"
run "orv-cli import" cli import "$work/a.log"
[ -f "$data_home/orv-db/Orv_Item.txt" ] || fail "import wrote no $data_home/orv-db/Orv_Item.txt"
[ -z "$(find "$root" -name 'Orv_*.txt' -o -name '*.lock')" ] || fail "a data file went beside the program"
grep -q "^finger | silver ring " <(cli list) || fail "list does not read the ring back: $(cli list 2>&1)"

exit $failed
