#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a scratch root and runs the
# programs from there as installed: their versions, sample books and a PDF
# report on them.
#   test_package.sh BUILD_DIR VERSION
set -euo pipefail
build_dir=$1
version=$2
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --build "$build_dir" --target deb > /dev/null
deb=$build_dir/package/kumiai_${version}_amd64.deb
[ -f "$deb" ] || fail "no package $deb"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root
dpkg-deb -x "$deb" "$root"

# The SQLite driver, the fonts and Qt's translations are loaded at run time,
# the rest is linked.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6printsupport6 libqt6network6 libqt6sql6 libqt6sql6-sqlite libxlsxwriter4 libsodium23 libsqlite3-0 \
  fonts-ipaexfont-gothic fonts-ipaexfont-mincho qt6-translations-l10n; do
  grep -Eq "(^|, )$package( |,|$)" <<< "$depends" || fail "Depends lacks $package: $depends"
done

# The menu entry starts the installed program and finds its icon.
desktop=$root/usr/share/applications/kumiai.desktop
exec=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[ -x "$root/usr/bin/$exec" ] || fail "Exec=$exec is not installed"
for file in scalable/apps/$icon.svg 256x256/apps/$icon.png; do
  [ -s "$root/usr/share/icons/hicolor/$file" ] || fail "no icon $file"
done

# Run away from the source and build trees: the model chart and the font
# must come from what was installed.
cd "$scratch"
bin=$root/usr/bin
[ "$("$bin/kumiai-cli" --version)" = "kumiai-cli $version" ] || fail "kumiai-cli --version"
[ "$(QT_QPA_PLATFORM=offscreen "$bin/kumiai" --version)" = "kumiai $version" ] || fail "kumiai --version"
cli=("$bin/kumiai-cli" --home "$scratch/home")
"${cli[@]}" demo "$scratch/books" > /dev/null
"${cli[@]}" report trial-balance "$scratch/books" --accounting 1 --statement pl --format pdf --out "$scratch/pl.pdf"
text=$(pdftotext "$scratch/pl.pdf" -)
grep -q 損益計算書 <<< "$text" || fail "no title in the PDF: $text"
grep -q 組合費 <<< "$text" || fail "no model chart account in the PDF: $text"
pdffonts "$scratch/pl.pdf" | grep -Eq "^IPAexGothic .* yes " || fail "font not embedded: $(pdffonts "$scratch/pl.pdf")"
echo "package $deb installs and runs"
