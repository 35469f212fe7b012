# Blender's glTF importer reads a wind export: the colour attribute, the
# shape keys and their animation, and how far the played animation moves
# the wood's lowest and highest points between two frames; with OUTDIR and
# frames it renders those frames (Cycles, a side view) as well:
#   blender -b --python blender_wind.py -- IN.glb [OUTDIR FRAME...]
import sys
import math
import numpy
numpy.bool = bool  # the bundled importer still uses the removed alias
import bpy
from mathutils import Vector

args = sys.argv[sys.argv.index("--") + 1:]
quelle = args[0]
ziel = args[1] if len(args) > 1 else None
bilder = [int(a) for a in args[2:]]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=quelle)
szene = bpy.context.scene
meshes = [o for o in szene.objects if o.type == 'MESH']
for o in meshes:
    farben = [f"{a.name}({a.domain},{a.data_type})" for a in o.data.color_attributes]
    keys = o.data.shape_keys
    namen = [k.name for k in keys.key_blocks] if keys else []
    action = keys.animation_data.action if keys and keys.animation_data else None
    print(f"MESH {o.name}: colour attributes {farben}; uv layers {[u.name for u in o.data.uv_layers]}; "
          f"shape keys {namen}; action {action.name if action else None} "
          f"({len(action.fcurves) if action else 0} curves)")


def lage(o, bild):
    szene.frame_set(bild)
    grad = bpy.context.evaluated_depsgraph_get()
    netz = o.evaluated_get(grad).to_mesh()
    punkte = [o.matrix_world @ v.co for v in netz.vertices]
    o.evaluated_get(grad).to_mesh_clear()
    return punkte


# The played animation: the wood between two frames half a loop apart.
holz = next(o for o in meshes if o.name.endswith("_Wood"))
a, b = lage(holz, 1), lage(holz, 49)
hoehen = [p.z for p in a]
unten, oben = min(hoehen), max(hoehen)
fuss = max((a[i] - b[i]).length for i in range(len(a)) if a[i].z <= unten + 1e-4)
krone = max((a[i] - b[i]).length for i in range(len(a)) if a[i].z >= oben - 0.2 * (oben - unten))
print(f"MOVE foot={fuss:.6f} crown={krone:.6f} height={oben - unten:.3f}")

if ziel and bilder:
    lo = Vector((1e9, 1e9, 1e9))
    hi = -lo
    for o in meshes:
        for c in o.bound_box:
            w = o.matrix_world @ Vector(c)
            lo = Vector(map(min, lo, w))
            hi = Vector(map(max, hi, w))
    mitte, groesse = (lo + hi) / 2, max(hi - lo)
    kamera = bpy.data.objects.new("Kamera", bpy.data.cameras.new("Kamera"))
    szene.collection.objects.link(kamera)
    kamera.location = mitte + Vector((0, -2.2 * groesse, 0.1 * groesse))
    kamera.rotation_euler = (math.radians(88), 0, 0)
    szene.camera = kamera
    sonne = bpy.data.objects.new("Sonne", bpy.data.lights.new("Sonne", 'SUN'))
    sonne.data.energy = 3
    sonne.rotation_euler = (math.radians(40), math.radians(20), math.radians(30))
    szene.collection.objects.link(sonne)
    welt = bpy.data.worlds.new("Welt")
    welt.color = (0.8, 0.85, 0.9)
    szene.world = welt
    szene.render.engine = 'CYCLES'
    szene.cycles.samples = 8
    szene.cycles.use_denoising = False
    szene.render.resolution_x, szene.render.resolution_y = 360, 480
    for bild in bilder:
        szene.frame_set(bild)
        szene.render.filepath = f"{ziel}/frame_{bild:03d}.png"
        bpy.ops.render.render(write_still=True)
