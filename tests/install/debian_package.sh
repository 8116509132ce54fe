#!/bin/sh
# debian_package.sh CPACK BUILD-DIR SCRATCH [lintian|no-lintian]: builds the
# Debian package of the build with cpack into SCRATCH and checks what it holds
# and what it depends on, and lets lintian check it where lintian is
# installed (not for no-lintian, a sanitizer build's package). Skips (exit 77)
# when the Debian tools cpack needs are not installed.
set -u
cpack=$1
build=$2
out=$3
lint=${4:-lintian}

for tool in dpkg-deb dpkg-shlibdeps file; do
    command -v $tool >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$out"
mkdir -p "$out"
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1 \
    || { cat "$out/cpack.log"; fail "cpack -G DEB"; }
deb=$(ls "$out"/ru-ridudo_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || fail "no ru-ridudo_*.deb in $out"

dpkg-deb -c "$deb" >"$out/contents"
for f in ./usr/bin/RU_Ridudo ./usr/bin/ridudo-cli ./usr/share/ru-ridudo/DATA/RU_RIDUDO.DAT \
         ./usr/share/ru-ridudo/Maps/Sample.sce ./usr/share/ru-ridudo/Help/VXE_Help.html \
         ./usr/share/applications/io.github.ridudo.RU_Ridudo.desktop \
         ./usr/share/icons/hicolor/scalable/apps/io.github.ridudo.RU_Ridudo.svg \
         ./usr/share/thumbnailers/io.github.ridudo.RU_Ridudo.thumbnailer \
         ./usr/share/man/man1/ridudo-cli.1.gz ./usr/share/man/man1/RU_Ridudo.1.gz \
         ./usr/share/doc/ru-ridudo/copyright ./usr/share/doc/ru-ridudo/changelog.gz; do
    grep -q " $f\$" "$out/contents" || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done
# The caches of a desktop are the package manager's to update.
grep -q -e '/mime/mime.cache$' -e '/mimeinfo.cache$' "$out/contents" && fail "the package holds a cache"
echo "$(basename "$deb"): $(wc -l <"$out/contents") entries"
# Debian's own checks, where lintian is installed: no error and no warning.
if [ "$lint" != lintian ]; then
    echo "not a package to ship: lintian is not asked"
elif command -v lintian >/dev/null 2>&1; then
    lintian --fail-on error,warning --tag-display-limit 0 "$deb" || fail "lintian complains"
else
    echo "lintian is not installed: the package's Debian checks are skipped"
fi
rm -rf "$out"
