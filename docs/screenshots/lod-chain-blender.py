# How lod-chain-blender.png was made: Blender 3.4 imports a chain .glb
# (ramivo-cli export --preset linde linde.glb --lod --collision), lists its
# objects with their triangles, sets the levels side by side (the collision
# capsules left of them) and renders them with Eevee:
#   blender -b --python lod-chain-blender.py -- linde.glb lod-chain-blender.png
import sys
import numpy
numpy.bool = bool
import bpy
from mathutils import Vector

quelle, bild = sys.argv[sys.argv.index("--") + 1:][:2]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=quelle)
szene = bpy.context.scene
for o in sorted(szene.objects, key=lambda o: o.name):
    tri = sum(len(p.vertices) - 2 for p in o.data.polygons) if o.type == 'MESH' else 0
    print("OBJECT", o.name, o.type, "parent=" + (o.parent.name if o.parent else "-"), "triangles=%d" % tri)
# The levels side by side: each LOD node moved along x by its number.
breite = 0.0
for o in szene.objects:
    if o.type == 'MESH':
        ecken = [o.matrix_world @ Vector(c) for c in o.bound_box]
        breite = max(breite, max(e.x for e in ecken) - min(e.x for e in ecken))
for o in szene.objects:
    if "_LOD" in o.name and o.parent is not None and o.parent.parent is None:
        n = int(o.name.split("_LOD")[1][0])
        o.location.x += n * breite * 1.1
    if o.name.endswith("-colonly"):
        o.location.x -= breite * 1.1
bpy.context.view_layer.update()
kamera = bpy.data.cameras.new("Kamera")
kamera.type = 'ORTHO'
kamera.ortho_scale = breite * 1.1 * 6.3
ko = bpy.data.objects.new("Kamera", kamera)
szene.collection.objects.link(ko)
ko.location = (breite * 1.1 * 1.5, -60.0, 6.0)
ko.rotation_euler = (1.5708, 0.0, 0.0)
szene.camera = ko
licht = bpy.data.lights.new("Sonne", 'SUN')
lo = bpy.data.objects.new("Sonne", licht)
lo.rotation_euler = (0.8, 0.2, 0.5)
szene.collection.objects.link(lo)
szene.render.engine = 'BLENDER_EEVEE'
szene.render.resolution_x = 1800
szene.render.resolution_y = 500
szene.render.filepath = bild
bpy.ops.render.render(write_still=True)
print("RENDERED", bild)
