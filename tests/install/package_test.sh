#!/usr/bin/env bash
# Builds the Debian package from a finished build, as `make package` does but into a folder of
# its own and under a umask that leaves files group-writable, then checks it as Debian and the
# desktops do: lintian, the AppStream data, the desktop entry, the manual pages; that it holds
# the files `cmake --install` installs, no more, no fewer; and that the unpacked program starts.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
passed=0
pass() { passed=$((passed + 1)); }
fail() { echo "FAIL: $*"; echo "$passed passed, 1 failed"; exit 1; }

(umask 002 && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out") \
    >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
deb=$work/out/shtrihomat_${version}_$(dpkg --print-architecture).deb
[ -f "$deb" ] || { ls "$work/out"; fail "no $(basename "$deb")"; }
pass

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Section)" = graphics ] && [ "$(field Priority)" = optional ] ||
    fail "Section or Priority"
# Libraries found by dpkg-shlibdeps, and the data no library lookup finds.
depends=$(field Depends)
for package in libqt6widgets6 libc6 qt6-translations-l10n libqt6svg6 hershey-fonts-data; do
    [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done
[ "$(field Description | wc -l)" -gt 2 ] || fail "no extended description"
pass

# Lintian warns when it runs as root, as CI does: it runs as nobody then.
chmod 755 "$work" "$work/out"
lint=(lintian --fail-on error,warning --info "$deb")
if [ "$(id -u)" -eq 0 ]; then
    mkdir "$work/lintian-home" && chown nobody "$work/lintian-home"
    lint=(setpriv --reuid=nobody --regid=nogroup --clear-groups
          env HOME="$work/lintian-home" "${lint[@]}")
fi
# From the work folder, which nobody may enter, unlike perhaps the build's.
(cd "$work" && "${lint[@]}") || fail "lintian"
pass

root=$work/root
dpkg-deb --extract "$deb" "$root"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.shtrihomat.Shtrihomat.metainfo.xml" ||
    fail "appstreamcli validate"
# The metainfo with what it names: the desktop entry it launches and the icons.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli validate-tree"
desktop-file-validate "$root/usr/share/applications/shtrihomat.desktop" ||
    fail "desktop-file-validate"
pass

# The unpacked program answers on the command line, without a display.
program=$root/usr/bin/shtrihomat
run() { QT_QPA_PLATFORM=offscreen LANG=C.UTF-8 LANGUAGE= LC_ALL= "$program" "$@"; }
[ "$(run --version)" = "shtrihomat $version" ] || fail "--version says: $(run --version)"
help=$(run --help) || fail "--help exits with an error"
[[ "$help" == *"--version"* ]] || fail "--help says: $help"
pass

# Both manual pages render without a warning, in their language, and name every option the
# program's help lists.
options=$(grep -o -- '--[a-z-]*' <<<"$help" | sort -u)
for page in usr/share/man/man1/shtrihomat.1.gz usr/share/man/ru/man1/shtrihomat.1.gz; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$root/$page" 2>"$work/man.log")
    [ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "man warns on $page"; }
    for option in $options; do
        grep -q -- "$option" <<<"$text" || fail "$page does not name $option"
    done
done
LC_ALL=C.UTF-8 man -l "$root/usr/share/man/ru/man1/shtrihomat.1.gz" | grep -q 'ПАРАМЕТРЫ' ||
    fail "the Russian page is not in Russian"
# The English page is for any locale, the plain C one too, which has no Cyrillic letters.
LC_ALL=C man --warnings -l "$root/usr/share/man/man1/shtrihomat.1.gz" 2>&1 >/dev/null |
    grep . && fail "the English page does not render in the C locale"
pass

# The same files as an install into /usr.
DESTDIR=$work/staged cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "cmake --install"; }
(cd "$work/staged" && find . ! -type d | sort) >"$work/installed"
(cd "$root" && find . ! -type d | sort) >"$work/packaged"
diff "$work/installed" "$work/packaged" || fail "the package and the install differ"
pass

echo "$passed passed, 0 failed"
