# Keystroke to redrawn tree, as a user sees it: start the editor on its own
# X server (Xvfb :77, 1600 x 1000), click a field, press a key, and grab the
# screen (xwd) until the view region has not changed for 5 s. Prints when the
# view changed after the key, the editor's peak memory, and keeps a
# screenshot before and after. Usage:
#   python3 tools/tastenmessung.py EDITOR TREE.dryx FIELD_X FIELD_Y KEY \
#       VIEW_X VIEW_Y VIEW_W VIEW_H OUT_PREFIX [menu]
# KEY is an xdotool key name, or "drag" to turn the view instead (frames
# without a rebuild). "menu" opens the tree through the file menu, for
# builds that take no file argument. VORSATZ="perf record ..." runs the
# editor under another command.
import os, struct, subprocess, sys, time, hashlib

editor, baum, fx, fy, taste, vx, vy, vw, vh, praefix = sys.argv[1:11]
fx, fy, vx, vy, vw, vh = map(int, (fx, fy, vx, vy, vw, vh))
anzeige = ":77"
umgebung = dict(os.environ, DISPLAY=anzeige)
xvfb = subprocess.Popen(["Xvfb", anzeige, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"])
time.sleep(1.5)

def grab():
    roh = subprocess.run(["xwd", "-root", "-silent"], env=umgebung, capture_output=True).stdout
    f = struct.unpack(">25I", roh[:100])
    kopf, bpl, ncolors = f[0], f[12], f[19]
    start = kopf + ncolors * 12
    h = hashlib.md5()
    for zeile in range(vy, vy + vh):
        a = start + zeile * bpl + vx * 4
        h.update(roh[a:a + vw * 4])
    return h.hexdigest()

def stabil(sekunden, grenze=120):
    """Waits until the view has not changed for `sekunden`; returns the
    times (since now) of every change seen."""
    anfang = time.monotonic()
    letzter = grab()
    seit = time.monotonic()
    wechsel = []
    while time.monotonic() - seit < sekunden and time.monotonic() - anfang < grenze:
        time.sleep(0.03)
        jetzt = grab()
        t = time.monotonic()
        if jetzt != letzter:
            wechsel.append(t - anfang)
            letzter = jetzt
            seit = t
    return wechsel

ueber_menue = len(sys.argv) > 11 and sys.argv[11] == "menu"
vorsatz = os.environ.get("VORSATZ", "").split()
prog = subprocess.Popen(vorsatz + [editor] + ([] if ueber_menue else [baum]), env=umgebung,
                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, cwd=os.path.dirname(os.path.abspath(baum)))
time.sleep(3)
if ueber_menue:
    # An editor that takes no file argument: file open, tree file, name, Enter.
    stabil(3)
    subprocess.run(["xdotool", "mousemove", "35", "8", "click", "1"], env=umgebung)
    time.sleep(1)
    subprocess.run(["xdotool", "mousemove", "48", "29", "click", "1"], env=umgebung)
    time.sleep(2)
    subprocess.run(["xdotool", "type", "--delay", "30", os.path.basename(baum)], env=umgebung)
    subprocess.run(["xdotool", "key", "Return"], env=umgebung)
    time.sleep(3)
stabil(6)
subprocess.run(["import", "-window", "root", praefix + "_vorher.png"], env=umgebung)
subprocess.run(["xdotool", "mousemove", str(fx), str(fy), "click", "1"], env=umgebung)
stabil(4)
subprocess.run(["xdotool", "key", "End"], env=umgebung)
stabil(4)
def ziehen():
    mx, my = vx + vw // 2, vy + vh // 2
    subprocess.run(["xdotool", "mousemove", str(mx), str(my), "mousedown", "1", "sleep", "0.05",
                    "mousemove", str(mx + 10), str(my), "sleep", "0.05",
                    "mousemove", str(mx + 30), str(my), "sleep", "0.05", "mouseup", "1"], env=umgebung)

if taste == "drag":
    # The first drag after a start only arms the view.
    ziehen()
    stabil(5)
t0 = time.monotonic()
print("key at monotonic %.3f" % t0)
if taste == "drag":
    # Turns the view a little: frames without a rebuild.
    ziehen()
else:
    subprocess.run(["xdotool", "key", taste], env=umgebung)
versatz = time.monotonic() - t0
wechsel = stabil(5)
subprocess.run(["import", "-window", "root", praefix + "_nachher.png"], env=umgebung)
try:
    rss = open("/proc/%d/status" % prog.pid).read()
except OSError:
    rss = ""
spitze = [z for z in rss.splitlines() if z.startswith(("VmHWM", "VmRSS"))]
print("changes after the key (s):", ["%.2f" % (w + versatz) for w in wechsel])
print("redrawn after %.2f s" % ((wechsel[-1] + versatz) if wechsel else -1))
print(" ".join(spitze))
prog.send_signal(2)
prog.wait()
xvfb.terminate()
