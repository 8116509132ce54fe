#!/bin/sh
# scratch_install.sh CMAKE BUILD-DIR SCRATCH VERSION: installs the build into the
# empty prefix SCRATCH and runs the installed programs from there, where no
# data lies beside them: ridudo-cli must check an installed sample map with
# the installed catalogue, and RU_Ridudo --version must answer VERSION. The
# installation brings the prefix's file type and desktop entry caches up to
# date.
set -u
cmake=$1
build=$2
prefix=$3

fail() { echo "FAIL: $*"; exit 1; }

rm -rf "$prefix"
"$cmake" --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 \
    || { cat "$prefix.log"; fail "cmake --install"; }

id=io.github.ridudo.RU_Ridudo
share=$prefix/share
for f in bin/RU_Ridudo bin/ridudo-cli \
         share/ru-ridudo/DATA/RU_RIDUDO.DAT share/ru-ridudo/DATA/BLOCK00.BMP \
         share/ru-ridudo/DATA/FACES.BMP share/ru-ridudo/DATA/HQ.BMP \
         share/ru-ridudo/Help/VXE_Help.html share/ru-ridudo/Maps/Crossroads.map \
         share/ru-ridudo/Maps/Sample.sce \
         share/applications/$id.desktop share/metainfo/$id.metainfo.xml \
         share/mime/packages/$id.xml share/man/man1/ridudo-cli.1.gz \
         share/man/man1/RU_Ridudo.1.gz share/doc/ru-ridudo/copyright \
         share/doc/ru-ridudo/changelog.gz \
         share/thumbnailers/$id.thumbnailer \
         share/icons/hicolor/48x48/apps/$id.png share/icons/hicolor/64x64/apps/$id.png \
         share/icons/hicolor/128x128/apps/$id.png share/icons/hicolor/256x256/apps/$id.png \
         share/icons/hicolor/scalable/apps/$id.svg; do
    [ -f "$prefix/$f" ] || fail "$f is not installed"
done
[ -e "$prefix/bin/DATA" ] && fail "data installed beside the programs"
# The prefix's desktop caches know the file types and the desktop entry,
# where the tools that make them are installed.
if command -v update-mime-database >/dev/null 2>&1; then
    grep -q '^application/x-corvasso-map$' "$share/mime/types" 2>/dev/null \
        || fail "the file types are not in $share/mime: update-mime-database did not run"
fi
if command -v update-desktop-database >/dev/null 2>&1; then
    grep -q "application/x-corvasso-scenario=.*$id.desktop" "$share/applications/mimeinfo.cache" \
        2>/dev/null || fail "update-desktop-database did not run on $share/applications"
fi
# The metainfo, desktop entry and icons as installed fit together.
if command -v appstreamcli >/dev/null 2>&1; then
    appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree"
fi

# From another folder, so that nothing is found through the working folder.
cd /
out=$("$prefix/bin/ridudo-cli" check "$share/ru-ridudo/Maps/Crossroads.map" 2>&1)
status=$?
echo "$out"
[ $status -eq 0 ] || fail "installed ridudo-cli check exits $status"
case $out in
    *"No errors found."*) ;;
    *) fail "installed ridudo-cli check reports otherwise" ;;
esac

# Standard output only: Qt may note a missing runtime folder on standard error.
version=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/RU_Ridudo" --version)
status=$?
echo "$version"
[ $status -eq 0 ] || fail "installed RU_Ridudo --version exits $status"
[ "$version" = "RU_Ridudo $4" ] || fail "RU_Ridudo --version says \"$version\""
rm -rf "$prefix" "$prefix.log"
echo "installed programs run from $prefix"
