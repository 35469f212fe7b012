#!/bin/bash
# How docs/screenshots/document-*.jpg were made: the editor under Xvfb with
# openbox for the caption, a tree opened on the command line, typed and
# clicked edits by xdotool, screenshots by ImageMagick import. Run from a
# folder holding Eiche.dryx (ramivo-cli save Eiche.dryx --preset ahorn)
# and the preset pictures ahorn_*.jpg; RAMIVO is the editor to run.
export DISPLAY=:57
Xvfb :57 -screen 0 1280x900x24 >/dev/null 2>&1 &
XPID=$!
sleep 1
openbox >/dev/null 2>&1 &
WPID=$!
sleep 1
export XDG_CONFIG_HOME=$PWD/config
mkdir -p $XDG_CONFIG_HOME

${RAMIVO:-ramivo} ./Eiche.dryx >./ramivo.log 2>&1 &
APID=$!
sleep 5
WIN=$(xdotool search --name "Ramivo" | head -1)
xdotool windowactivate --sync $WIN
sleep 1
import -window root ./00_offen.png
# The twig angle field: 45 -> 33, typed; applied after the pause.
xdotool mousemove 38 183 click 1
xdotool key ctrl+a
xdotool type --delay 120 "33"
sleep 1.5
import -window root ./01_geaendert.png
# More edits: a new random table, caps on, the bark colour field typed.
xdotool mousemove 48 535 click 1
sleep 1
xdotool mousemove 13 819 click 1
sleep 1
xdotool mousemove 38 359 click 1
xdotool key ctrl+a
xdotool type --delay 120 "420"
xdotool key Return
sleep 1
# The edit menu.
xdotool key alt+e
sleep 1
import -window root ./02_bearbeiten.png
xdotool key Escape
sleep 0.5
# Ctrl+W / close: the question.
xdotool key ctrl+q
sleep 1.5
import -window root ./03_frage.png
kill $APID; sleep 0.5; kill -9 $APID 2>/dev/null
kill $WPID $XPID
