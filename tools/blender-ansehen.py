# Imports an export (.glb/.gltf with Blender's glTF importer, .wrl with its
# X3D/VRML importer), prints triangles, materials, pictures and size, and
# renders a picture of it with Eevee (needs a display, e.g. xvfb-run):
#   xvfb-run -a blender -b --python tools/blender-ansehen.py -- IN.glb OUT.png
import sys
import numpy
numpy.bool = bool  # the bundled importer still uses the removed alias
import bpy
from mathutils import Vector

datei, bild = sys.argv[sys.argv.index("--") + 1:][:2]
bpy.ops.wm.read_factory_settings(use_empty=True)
if datei.endswith(".wrl"):
    # The bundled X3D/VRML importer opens files with mode 'rU', which this
    # Python no longer knows.
    import builtins
    _open = builtins.open
    builtins.open = lambda f, m="r", *a, **k: _open(f, m.replace("U", ""), *a, **k)
    bpy.ops.preferences.addon_enable(module="io_scene_x3d")
    bpy.ops.import_scene.x3d(filepath=datei)
else:
    bpy.ops.import_scene.gltf(filepath=datei)

dreiecke = 0
for obj in bpy.context.scene.objects:
    if obj.type != 'MESH':
        continue
    mesh = obj.data
    n = sum(len(p.vertices) - 2 for p in mesh.polygons)
    dreiecke += n
    for mat in mesh.materials:
        bilder = [k.image.name for k in mat.node_tree.nodes if k.type == 'TEX_IMAGE' and k.image] if mat.node_tree else []
        print(f"OBJECT {obj.name}: {n} triangles, material {mat.name}, blend {mat.blend_method}, "
              f"backface culling {mat.use_backface_culling}, pictures {bilder}, "
              f"size {tuple(round(d, 3) for d in obj.dimensions)}")
print(f"TRIANGLES {dreiecke}")

ecken = [o.matrix_world @ Vector(c) for o in bpy.context.scene.objects if o.type == 'MESH' for c in o.bound_box]
tief = Vector((min(e.x for e in ecken), min(e.y for e in ecken), min(e.z for e in ecken)))
hoch = Vector((max(e.x for e in ecken), max(e.y for e in ecken), max(e.z for e in ecken)))
print(f"BOUNDS {tuple(round(v, 3) for v in tief)} {tuple(round(v, 3) for v in hoch)}")
mitte = (tief + hoch) / 2
mass = (hoch.z - tief.z) / 16.0

szene = bpy.context.scene
welt = bpy.data.worlds.new("Himmel")
welt.color = (0.55, 0.65, 0.8)
welt.use_nodes = True
welt.node_tree.nodes["Background"].inputs[0].default_value = (0.55, 0.65, 0.8, 1.0)
welt.node_tree.nodes["Background"].inputs[1].default_value = 0.6
szene.world = welt
bpy.ops.mesh.primitive_plane_add(size=60 * mass, location=(mitte.x, mitte.y, tief.z))
boden = bpy.data.materials.new("Boden")
boden.diffuse_color = (0.35, 0.3, 0.25, 1)
boden.use_nodes = True
boden.node_tree.nodes["Principled BSDF"].inputs[0].default_value = (0.25, 0.22, 0.18, 1)
bpy.context.object.data.materials.append(boden)
sonne = bpy.data.objects.new("Sonne", bpy.data.lights.new("Sonne", 'SUN'))
sonne.data.energy = 3.5
sonne.rotation_euler = (0.8, 0.2, 0.9)
szene.collection.objects.link(sonne)
kamera = bpy.data.objects.new("Kamera", bpy.data.cameras.new("Kamera"))
kamera.data.lens = 50
kamera.location = mitte + Vector((26, -30, 2)) * mass
kamera.data.clip_end = 1000 * mass
kamera.rotation_euler = (mitte - kamera.location).to_track_quat('-Z', 'Y').to_euler()
szene.collection.objects.link(kamera)
szene.camera = kamera
szene.render.engine = 'BLENDER_EEVEE'
szene.eevee.taa_render_samples = 16
szene.eevee.use_soft_shadows = True
szene.cycles.samples = 24
szene.cycles.use_denoising = False
szene.render.resolution_x = 720
szene.render.resolution_y = 900
szene.render.filepath = bild
bpy.ops.render.render(write_still=True)
print(f"RENDERED {bild}")
