#!/usr/bin/env bash
# Checks what the build installs and what the .deb ships, and that lintian passes the .deb.
# Usage: check-package.sh install|deb BUILD_DIR VERSION EXPECTED_FILES CMAKE CPACK CHANGELOG
# EXPECTED_FILES lists "MODE PATH" per file, PATH relative to the root of the installed system.
set -euo pipefail

mode=$1 build_dir=$2 version=$3 expected=$4 cmake=$5 cpack=$6 changelog=$7

work=$(mktemp -d "${TMPDIR:-/tmp}/tebrisol-packaging.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# $2 holds "MODE PATH" for every non-directory entry, in any order.
compare_listing() {
    local what=$1 actual=$2
    if ! diff -u --label expected --label actual <(sort -k2 "$expected") <(sort -k2 "$actual"); then
        fail "$what does not hold exactly the expected files (diff above)"
    fi
}

desktop_key() {
    sed -n "s/^$1=//p" "$2" | head -n1
}

check_install() {
    local root=$work/root
    DESTDIR=$root "$cmake" --install "$build_dir" --prefix /usr >"$work/install.log" ||
        { cat "$work/install.log" >&2; fail "cmake --install failed"; }

    find "$root" -mindepth 1 ! -type d -printf '%M %P\n' >"$work/installed.txt"
    compare_listing "the install tree" "$work/installed.txt"

    local desktop=$root/usr/share/applications/tebrisol.desktop
    local metainfo
    metainfo=$(find "$root/usr/share/metainfo" -name '*.metainfo.xml')

    # desktop-file-validate exits 0 on warnings and hints; any of them counts as a failure here.
    local report
    report=$(desktop-file-validate "$desktop" 2>&1) || true
    [ -z "$report" ] || fail "desktop-file-validate: $report"
    appstreamcli validate --no-net --strict --explain "$metainfo" ||
        fail "appstreamcli validate rejected $metainfo"
    # The tree check also proves the metainfo's launchable names the installed desktop file.
    appstreamcli validate-tree --no-net --strict --explain "$root" ||
        fail "appstreamcli validate-tree rejected the install tree"

    local exec
    exec=$(desktop_key Exec "$desktop")
    [ -x "$root/usr/bin/${exec%% *}" ] || fail "Exec=$exec does not name an installed program"
    # "Open with" hands the program the one file chosen, of the types the metainfo names too.
    [ "$exec" = "tebrisol %f" ] || fail "Exec=$exec does not pass the opened file as %f"
    local mime type
    mime=$(desktop_key MimeType "$desktop")
    [ "$mime" = "text/plain;text/csv;" ] || fail "MimeType=$mime is not text/plain;text/csv;"
    for type in ${mime//;/ }; do
        grep -q "<mediatype>$type</mediatype>" "$metainfo" ||
            fail "the metainfo provides no mediatype $type"
    done

    local icon icons=$root/usr/share/icons/hicolor
    icon=$(desktop_key Icon "$desktop")
    file -b "$icons/scalable/apps/$icon.svg" | grep -q '^SVG' ||
        fail "Icon=$icon has no scalable SVG"
    local png size
    for png in "$icons"/*x*/apps/"$icon.png"; do
        size=${png#"$icons/"}
        size=${size%%/*}
        file -b "$png" | grep -q "^PNG image data, ${size/x/ x }," ||
            fail "$png is not a ${size} PNG: $(file -b "$png")"
    done

    grep -q "<release version=\"$version\"" "$metainfo" ||
        fail "the metainfo has no release entry for version $version"
}

check_deb() {
    local arch deb deb_version
    arch=$(dpkg --print-architecture)
    # The package's version is the changelog's, whose upstream part is the project's.
    deb_version=$(dpkg-parsechangelog -l "$changelog" -S Version)
    [ "${deb_version%-*}" = "$version" ] ||
        fail "the changelog's version $deb_version is not for $version"
    "$cpack" --config "$build_dir/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" ||
        { cat "$work/cpack.log" >&2; fail "cpack -G DEB failed"; }
    deb=$work/out/tebrisol_${deb_version}_${arch}.deb
    [ -f "$deb" ] || fail "cpack did not write $(basename "$deb"): $(ls "$work/out")"

    local listing=$work/deb-contents.txt
    dpkg-deb -c "$deb" >"$listing"
    if awk '$2 != "root/root"' "$listing" | grep -q .; then
        fail "entries not owned by root/root: $(awk '$2 != "root/root"' "$listing")"
    fi
    awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $1, $6 }' "$listing" >"$work/shipped.txt"
    compare_listing "the .deb" "$work/shipped.txt"

    dpkg-deb -I "$deb"
    [ "$(dpkg-deb -f "$deb" Package)" = tebrisol ] || fail "the package is not named tebrisol"
    [ "$(dpkg-deb -f "$deb" Version)" = "$deb_version" ] ||
        fail "the package version is not $deb_version"
    dpkg-deb -f "$deb" Depends | grep -Eq '(^|, )libqt6widgets6( |,|$)' ||
        fail "Depends was not computed from the binary: '$(dpkg-deb -f "$deb" Depends)'"
    dpkg-deb -f "$deb" Depends | grep -Eq '(^|, )libflint[0-9a-z.-]*( |,|$)' ||
        fail "Depends does not name FLINT, which the exact answer's worker links: '$(dpkg-deb -f "$deb" Depends)'"

    # No error, no warning and no info tag; the overrides in packaging/lintian-overrides say
    # why each tag they silence does not apply.
    local report
    # Its stderr only says that root should not run it (CI runs as root).
    report=$(lintian --display-info --fail-on error,warning,info "$deb" 2>"$work/lintian.err") ||
        fail "lintian: $report $(cat "$work/lintian.err")"
    [ -z "$report" ] || fail "lintian reports: $report"
}

case $mode in
install) check_install ;;
deb) check_deb ;;
*) fail "unknown mode $mode" ;;
esac
echo "OK: $mode"
