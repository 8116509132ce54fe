#!/bin/sh
# debian_package.sh CPACK BUILD-DIR SCRATCH: builds the Debian package of the
# build with cpack into SCRATCH and checks what it holds and what it depends
# on. Skips (exit 77) when the Debian tools cpack needs are not installed.
set -u
cpack=$1
build=$2
out=$3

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
         ./usr/share/man/man1/ridudo-cli.1.gz; do
    grep -q " $f\$" "$out/contents" || fail "$f is not in the package"
done
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libstdc++6 libc6; do
    echo "$depends" | grep -q "$lib" || fail "the package does not depend on $lib"
done
echo "$(basename "$deb"): $(wc -l <"$out/contents") entries"
rm -rf "$out"
