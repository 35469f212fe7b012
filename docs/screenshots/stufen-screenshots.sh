#!/bin/bash
# How docs/screenshots/levels-*.png were made: the editor under Xvfb with
# openbox, the start-up tree, each level picked in the status bar's level
# selector (mouse wheel over it), screenshots by ImageMagick import.
# RAMIVO is the editor to run.
export DISPLAY=:58
Xvfb :58 -screen 0 1280x900x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
openbox >/dev/null 2>&1 &
WPID=$!
sleep 1
export XDG_CONFIG_HOME=$PWD/config
mkdir -p $XDG_CONFIG_HOME

${RAMIVO:-ramivo} >./ramivo.log 2>&1 &
APID=$!
sleep 5
WIN=$(xdotool search --name "Ramivo" | head -1)
xdotool windowactivate --sync $WIN
xdotool windowsize --sync $WIN 1280 900
xdotool windowmove --sync $WIN 0 0
sleep 2
eval $(xdotool getwindowgeometry --shell $WIN)
# The selector is the status bar's rightmost widget.
SX=$((X + WIDTH - 60)); SY=$((Y + HEIGHT - 12))
for STUFE in 0 1 2 3 4; do
  import -window root ./levels-$STUFE.png
  xdotool mousemove $SX $SY click 5
  sleep 3
done
kill $APID; sleep 0.5; kill -9 $APID 2>/dev/null
kill $WPID $XPID
