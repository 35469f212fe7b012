#!/usr/bin/env bash
# Installs the build into a temporary DESTDIR, makes the installed tree
# read-only and uses it as a user would.
#
#   installation.sh BUILD_DIR PART [QT_PLUGIN_DIR]
#
# PART:
#   dateien      desktop entry, AppStream data, file type, icons, manual pages,
#                the README as the help menu's manual
#   befehlszeile the installed ramivo-cli: info, export, save
#   paket        the Debian package: built by cpack, its dependencies found,
#                no lintian errors (warnings are printed)
#   editor       the installed ramivo under its own X server, driven through
#                the ramivosteuerung plugin in QT_PLUGIN_DIR: choose a colour
#                and store a translation, start again and find both
#
# As root, the programs run as "nobody", since root writes into read-only
# folders anyway. Nothing may change in the installed tree.
set -euo pipefail

build=$1
teil=$2
plugins=${3:-}

fehler() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d /tmp/ramivo-installation-XXXXXX)
xpid=
aufraeumen() {
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null || true
  chmod -R u+w "$tmp" 2>/dev/null || true
  rm -rf "$tmp"
}
trap aufraeumen EXIT
chmod 755 "$tmp"

wurzel=$tmp/wurzel
DESTDIR=$wurzel cmake --install "$build" --prefix /usr >/dev/null
prefix=$wurzel/usr
[ -x "$prefix/bin/ramivo-cli" ] || fehler "ramivo-cli not installed"
chmod -R a-w "$wurzel"
vorher=$(find "$wurzel" -printf '%p %s %m %T@\n' | sort)

# The user's side: home, output folder, runtime folder.
mkdir -p "$tmp/home" "$tmp/aus" "$tmp/laufzeit"
chmod 700 "$tmp/laufzeit"
als=()
if [ "$(id -u)" = 0 ]; then
  chown -R nobody:nogroup "$tmp/home" "$tmp/aus" "$tmp/laufzeit"
  als=(setpriv --reuid=nobody --regid=nogroup --clear-groups --inh-caps=-all)
fi
# A clean environment, so that nothing of the caller's desktop leaks in.
benutzer() {
  env -i PATH=/usr/bin:/bin HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/laufzeit" LANG=C.UTF-8 \
    "$@"
}

case $teil in
dateien)
  desktop-file-validate "$prefix/share/applications/org.ramivo.Ramivo.desktop"
  appstreamcli validate --no-net --strict "$prefix/share/metainfo/org.ramivo.Ramivo.metainfo.xml"
  grep -qx 'MimeType=application/x-ramivo-tree;' "$prefix/share/applications/org.ramivo.Ramivo.desktop" ||
    fehler "desktop entry does not open tree files"
  # The file type compiles into a MIME database that maps *.dryx to it.
  mkdir -p "$tmp/mime/packages"
  cp "$prefix/share/mime/packages/ramivo.xml" "$tmp/mime/packages/"
  update-mime-database "$tmp/mime" 2>/dev/null
  grep -q 'application/x-ramivo-tree:\*\.dryx' "$tmp/mime/globs2" || fehler "*.dryx not in the MIME globs"
  for g in 16 22 24 32 48 64 128 256 512; do
    for f in "apps/org.ramivo.Ramivo.png" "mimetypes/application-x-ramivo-tree.png"; do
      bild=$prefix/share/icons/hicolor/${g}x$g/$f
      file "$bild" | grep -q "PNG image data, $g x $g, 8-bit/color RGBA" || fehler "$bild: $(file -b "$bild")"
    done
  done
  # The help menu's manual: the README, where the editor looks for it from
  # its data folder.
  handbuch=$prefix/share/ramivo/../doc/ramivo/README.md
  [ -f "$handbuch" ] || fehler "no manual at $handbuch"
  quelle=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$build/CMakeCache.txt")
  cmp -s "$handbuch" "$quelle/README.md" || fehler "$handbuch is not the README"
  for m in ramivo ramivo-cli ramivo-leaf-reader; do
    seite=$prefix/share/man/man1/$m.1.gz
    [ -f "$seite" ] || fehler "no manual page $seite"
    # man reports every troff warning; there must be none.
    warnungen=$(MANWIDTH=80 man --warnings -l "$seite" 2>&1 >/dev/null || true)
    [ -z "$warnungen" ] || fehler "$seite: $warnungen"
  done
  for b in STANDARD_BLATT_TEXTUR.JPG STANDARD_BORKE_TEXTUR.JPG; do
    [ -f "$prefix/share/ramivo/$b" ] || fehler "default picture $b not installed"
  done
  ;;

paket)
  (cd "$build" && cpack -G DEB -B "$tmp/paket" >/dev/null) || fehler "cpack failed"
  deb=$(echo "$tmp"/paket/ramivo_*.deb)
  [ -f "$deb" ] || fehler "no package"
  haengt=$(dpkg-deb -f "$deb" Depends)
  for p in libqt6widgets6 libqt6openglwidgets6 libjpeg62-turbo qt6-qpa-plugins; do
    [[ $haengt == *"$p"* ]] || fehler "package does not depend on $p: $haengt"
  done
  # grep reads the whole listing: with -q it would stop early and, under
  # pipefail, dpkg-deb's broken pipe would fail a package that is fine.
  dpkg-deb -c "$deb" >"$tmp/inhalt"
  grep -q ' \./usr/share/ramivo/STANDARD_BLATT_TEXTUR\.JPG$' "$tmp/inhalt" || fehler "package lacks the pictures"
  grep -q ' \./usr/share/ramivo/presets/birke\.dryx$' "$tmp/inhalt" || fehler "package lacks the presets"
  grep -q ' \./usr/bin/ramivo-leaf-reader$' "$tmp/inhalt" || fehler "package lacks the leaf reader"
  status=0
  bericht=$(lintian --fail-on error "$deb" 2>&1) || status=$?
  echo "$bericht" | grep -v '^running with root' || true
  [ "$status" = 0 ] || fehler "lintian reports errors"
  ;;

befehlszeile)
  cli=$prefix/bin/ramivo-cli
  info=$(benutzer "${als[@]}" "$cli" info)
  [[ $info == "branches=85 leaves=64 triangles="* ]] || fehler "info: $info"
  benutzer "${als[@]}" "$cli" export "$tmp/aus/baum.wrl" --set AnzahlKnoten=3
  head -c 15 "$tmp/aus/baum.wrl" | grep -q '#VRML V2.0 utf8' || fehler "export wrote no VRML2 file"
  benutzer "${als[@]}" "$cli" export "$tmp/aus/baum.glb" --set AnzahlKnoten=3
  [ "$(head -c 4 "$tmp/aus/baum.glb")" = glTF ] || fehler "export wrote no binary glTF file"
  benutzer "${als[@]}" "$cli" save "$tmp/aus/baum.dryx" --set AnzahlKnoten=3
  wieder=$(benutzer "${als[@]}" "$cli" info "$tmp/aus/baum.dryx")
  gesetzt=$(benutzer "${als[@]}" "$cli" info --set AnzahlKnoten=3)
  [ "$wieder" = "$gesetzt" ] || fehler "saved tree grows '$wieder', not '$gesetzt'"
  # A leaf object goes to the installed leaf reader beside ramivo-cli; a
  # material library outside the leaf's folder is refused by name.
  [ -x "$prefix/bin/ramivo-leaf-reader" ] || fehler "ramivo-leaf-reader not installed"
  mkdir -p "$tmp/aus/blatt"
  printf 'v 0 0 0\nv 0.25 0.5 0\nv 0 1 0\nv -0.25 0.5 0\nf 1 2 3 4\n' >"$tmp/aus/blatt/blatt.obj"
  printf 'mtllib ../aussen.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n' >"$tmp/aus/blatt/aussen.obj"
  printf 'newmtl a\n' >"$tmp/aus/aussen.mtl"
  chmod -R a+rX "$tmp/aus"
  benutzer "${als[@]}" "$cli" save "$tmp/aus/blatt.dryx" --leaf "$tmp/aus/blatt/blatt.obj" ||
    fehler "save --leaf with the installed leaf reader failed"
  status=0
  text=$(benutzer "${als[@]}" "$cli" save "$tmp/aus/aussen.dryx" --leaf "$tmp/aus/blatt/aussen.obj" 2>&1) || status=$?
  [ "$status" = 2 ] && [[ $text == *"outside the leaf file's folder"* ]] || fehler "reference outside: $status $text"
  # The presets are found in share/ramivo/presets of the installed tree.
  if [ -d "$prefix/share/ramivo/presets" ]; then
    for v in "$prefix"/share/ramivo/presets/*.dryx; do
      name=$(basename "$v" .dryx)
      benutzer "${als[@]}" "$cli" info --preset "$name" >/dev/null || fehler "preset $name not usable"
    done
  fi
  ;;

editor)
  [ -n "$plugins" ] || fehler "no plugin folder"
  # An X server of our own without access control, so that "nobody" may
  # draw on it; -displayfd picks a free display.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/anzeige" 2>/dev/null &
  xpid=$!
  for _ in $(seq 100); do [ -s "$tmp/anzeige" ] && break; sleep 0.1; done
  [ -s "$tmp/anzeige" ] || fehler "Xvfb did not start"
  display=:$(head -n1 "$tmp/anzeige")
  starten() {  # XDG_CONFIG_HOME (may be empty), RAMIVO_STEUERUNG
    local xdg=()
    [ -n "$1" ] && xdg=(XDG_CONFIG_HOME="$1")
    benutzer "${xdg[@]}" DISPLAY="$display" QT_QPA_PLATFORM=xcb QT_PLUGIN_PATH="$plugins" \
      QT_QPA_GENERIC_PLUGINS=ramivosteuerung RAMIVO_STEUERUNG="$2" \
      timeout 180 "${als[@]}" "$prefix/bin/ramivo" || fehler "ramivo ($2, config '${1:-~/.config}') ended with status $?"
  }
  pruefeDateien() {  # config folder
    local ini=$1/ramivo/Ramivo.ini lan=$1/ramivo/Language.lan
    [ -f "$ini" ] || fehler "no settings file $ini"
    # version 1, then 0.25, 0.5, 0.75 as little-endian floats
    [ "$(od -An -tx1 "$ini" | tr -d ' \n')" = "010000000000803e0000003f0000403f" ] ||
      fehler "$ini holds $(od -An -tx1 "$ini")"
    [ -f "$lan" ] || fehler "no language file $lan"
    grep -q $'^tree=Baum\r$' "$lan" || fehler "$lan lacks the translation"
    [ "$(stat -c %a "$1/ramivo")" = 700 ] || fehler "$1/ramivo is not private"
  }
  # Default config folder ~/.config, then one named by XDG_CONFIG_HOME.
  starten "" schreiben
  pruefeDateien "$tmp/home/.config"
  starten "" pruefen
  starten "$tmp/home/xdg" schreiben
  pruefeDateien "$tmp/home/xdg"
  starten "$tmp/home/xdg" pruefen
  ;;
*)
  fehler "unknown part $teil"
  ;;
esac

nachher=$(find "$wurzel" -printf '%p %s %m %T@\n' | sort)
[ "$vorher" = "$nachher" ] || fehler "the installed tree changed: $(diff <(echo "$vorher") <(echo "$nachher"))"
echo "ok: $teil"
