#!/bin/sh
# Makes lod-chain.png: every level of detail of the default tree and of the
# preset linde, rendered by ramivo-cli with its triangle count (ImageMagick's
# montage puts them side by side). Run from the build folder:
#   sh ../docs/screenshots/lod-chain.sh cli/ramivo-cli OUT.png
set -e
CLI=${1:-cli/ramivo-cli}
AUS=${2:-lod-chain.png}
ORDNER=$(mktemp -d)
set --
for baum in default linde; do
  wahl=""
  [ "$baum" = linde ] && wahl="--preset linde"
  "$CLI" info --lod $wahl > "$ORDNER/$baum.txt"
  for n in 0 1 2 3 4; do
    "$CLI" render $wahl "$ORDNER/${baum}_$n.png" --size 320x320 --no-axes --lod $n 2>/dev/null
    t=$(sed -n "s/^lod=$n triangles=//p" "$ORDNER/$baum.txt")
    name="LOD$n"
    [ $n = 4 ] && name="LOD4 billboard"
    set -- "$@" -label "$baum $name: $t triangles" "$ORDNER/${baum}_$n.png"
  done
done
montage "$@" -tile 5x2 -geometry +4+4 -pointsize 14 "$AUS"
rm -r "$ORDNER"
