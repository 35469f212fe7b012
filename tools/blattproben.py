# Writes the sample leaves of leaf/test/data/blender with Blender's own
# exporters (Blender 3.4 of Debian 12; its glTF exporter needs python3-numpy):
#   blender -b --factory-startup --python tools/blattproben.py -- OUTDIR
# The leaf lies in Blender's ground plane, stem at its origin, tip along +Y,
# a raised midrib; 26 vertices, 14 quads and 4 triangles (32 triangles), one
# UV layer. The object is moved and turned a little so that the exported node
# transforms matter.
import bpy, bmesh, math, sys, os
out = sys.argv[sys.argv.index("--")+1]
import numpy
if not hasattr(numpy, "bool"):
    numpy.bool = bool
bpy.ops.object.select_all(action='SELECT')
for o in list(bpy.context.scene.objects):
    if o.type == 'MESH':
        bpy.data.objects.remove(o)
# A leaf in Blender's ground plane, stem at the origin, tip along +Y.
me = bpy.data.meshes.new("Blatt")
bm = bmesh.new()
n = 9
links, rechts, mitte = [], [], []
for i in range(n + 1):
    t = i / n
    y = t * 2.0
    w = 0.45 * math.sin(math.pi * t) ** 0.8
    mitte.append(bm.verts.new((0, y, 0.05 * math.sin(math.pi * t))))
    if 0 < i < n:
        links.append(bm.verts.new((-w, y, 0)))
        rechts.append(bm.verts.new((w, y, 0)))
bm.verts.ensure_lookup_table()
# quads between the midrib and each edge, triangles at stem and tip
for seite in (links, rechts):
    bm.faces.new((mitte[0], seite[0], mitte[1]) if seite is rechts else (mitte[0], mitte[1], seite[0]))
    for i in range(len(seite) - 1):
        q = (mitte[i+1], seite[i], seite[i+1], mitte[i+2]) if seite is rechts else (mitte[i+1], mitte[i+2], seite[i+1], seite[i])
        bm.faces.new(q)
    bm.faces.new((mitte[n-1], seite[-1], mitte[n]) if seite is rechts else (mitte[n-1], mitte[n], seite[-1]))
bm.normal_update()
uv = bm.loops.layers.uv.new("UVMap")
for f in bm.faces:
    for l in f.loops:
        l[uv].uv = (l.vert.co.x / 0.9 + 0.5, l.vert.co.y / 2.0)
bm.to_mesh(me)
bm.free()
ob = bpy.data.objects.new("Blatt", me)
bpy.context.scene.collection.objects.link(ob)
ob.location = (0.3, 0.0, 0.2)
ob.rotation_euler = (0, 0, math.radians(10))
bpy.ops.object.select_all(action='DESELECT')
ob.select_set(True)
bpy.context.view_layer.objects.active = ob
def tri(m):
    m.calc_loop_triangles(); return len(m.loop_triangles)
print("ORIGINAL verts=%d faces=%d triangles=%d" % (len(me.vertices), len(me.polygons), tri(me)))
bpy.ops.export_scene.obj(filepath=os.path.join(out, "blatt.obj"), use_selection=True)
bpy.ops.export_mesh.ply(filepath=os.path.join(out, "blatt.ply"), use_selection=True)
bpy.ops.export_mesh.stl(filepath=os.path.join(out, "blatt.stl"), use_selection=True)
bpy.ops.export_scene.gltf(filepath=os.path.join(out, "blatt.glb"), export_format='GLB', use_selection=True)
bpy.ops.export_scene.gltf(filepath=os.path.join(out, "blatt_sep.gltf"), export_format='GLTF_SEPARATE', use_selection=True)
try:
    bpy.ops.export_scene.x3d(filepath=os.path.join(out, "blatt.x3d"), use_selection=True)
except Exception as e:
    print("X3D", e)
try:
    bpy.ops.wm.collada_export(filepath=os.path.join(out, "blatt.dae"), selected=True)
except Exception as e:
    print("DAE", e)
try:
    bpy.ops.export_scene.fbx(filepath=os.path.join(out, "blatt.fbx"), use_selection=True)
except Exception as e:
    print("FBX", e)
