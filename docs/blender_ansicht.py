# Renders a VRML2 file exported by Ramivo in Blender (Cycles, on the CPU),
# for the README's picture of an exported tree in another program:
#
#   build/cli/ramivo-cli export --preset linde /tmp/linde.wrl
#   cp build/presets/linde_*.jpg /tmp/
#   blender -b --python docs/blender_ansicht.py -- /tmp/linde.wrl docs/export_blender.png
#
# The pictures named by the file's ImageTexture nodes are taken from the
# file's folder; dark parts of a leaf picture are cut away, as the editor does.
import builtins
import math
import os
import re
import sys

import bpy
import mathutils

datei, ziel = sys.argv[sys.argv.index("--") + 1:][:2]
ordner = os.path.dirname(os.path.abspath(datei))
with open(datei, encoding="latin-1") as f:
    bilder = re.findall(r'url\s*"([^"]+)"', f.read())

# Blender 3.4's X3D/VRML importer still opens files in the removed mode "rU".
_oeffnen = builtins.open
builtins.open = lambda name, mode="r", *a, **k: _oeffnen(name, mode.replace("U", ""), *a, **k)

bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.x3d(filepath=datei)
teile = sorted((o for o in bpy.context.scene.objects if o.type == "MESH"), key=lambda o: o.name)

# The importer leaves the textures out; the shapes come in file order, wood first.
for teil, bild in zip(teile, bilder):
    m = bpy.data.materials.new(bild)
    m.use_nodes = True
    knoten = m.node_tree
    bsdf = knoten.nodes["Principled BSDF"]
    bsdf.inputs["Roughness"].default_value = 0.8
    textur = knoten.nodes.new("ShaderNodeTexImage")
    textur.image = bpy.data.images.load(os.path.join(ordner, bild))
    textur.interpolation = "Closest"
    knoten.links.new(textur.outputs["Color"], bsdf.inputs["Base Color"])
    if teil is teile[-1] and len(teile) > 1:
        hell = knoten.nodes.new("ShaderNodeRGBToBW")
        schwelle = knoten.nodes.new("ShaderNodeMath")
        schwelle.operation = "GREATER_THAN"
        schwelle.inputs[1].default_value = 0.1
        knoten.links.new(textur.outputs["Color"], hell.inputs["Color"])
        knoten.links.new(hell.outputs["Val"], schwelle.inputs[0])
        knoten.links.new(schwelle.outputs["Value"], bsdf.inputs["Alpha"])
        m.blend_method = "CLIP"
    teil.data.materials.clear()
    teil.data.materials.append(m)

unten = mathutils.Vector((1e9,) * 3)
oben = mathutils.Vector((-1e9,) * 3)
for teil in teile:
    for ecke in teil.bound_box:
        w = teil.matrix_world @ mathutils.Vector(ecke)
        unten = mathutils.Vector(map(min, unten, w))
        oben = mathutils.Vector(map(max, oben, w))
mitte = (unten + oben) / 2
groesse = max(oben - unten)

kamera = bpy.data.cameras.new("Kamera")
kamera.clip_start, kamera.clip_end = 1.0, groesse * 50
k = bpy.data.objects.new("Kamera", kamera)
bpy.context.scene.collection.objects.link(k)
k.location = mitte + mathutils.Vector((groesse * 1.3, -groesse * 1.5, groesse * 0.5))
k.rotation_euler = (mitte - k.location).to_track_quat("-Z", "Y").to_euler()
bpy.context.scene.camera = k

sonne = bpy.data.lights.new("Sonne", "SUN")
sonne.energy = 4
s = bpy.data.objects.new("Sonne", sonne)
s.rotation_euler = (math.radians(40), 0, math.radians(30))
bpy.context.scene.collection.objects.link(s)
welt = bpy.data.worlds.new("Himmel")
welt.use_nodes = True
welt.node_tree.nodes["Background"].inputs[0].default_value = (0.55, 0.7, 0.9, 1)
welt.node_tree.nodes["Background"].inputs[1].default_value = 0.8
bpy.context.scene.world = welt

bpy.ops.mesh.primitive_plane_add(size=groesse * 6, location=(mitte.x, mitte.y, unten.z))
boden = bpy.data.materials.new("Boden")
boden.use_nodes = True
boden.node_tree.nodes["Principled BSDF"].inputs[0].default_value = (0.25, 0.3, 0.15, 1)
bpy.context.object.data.materials.append(boden)

szene = bpy.context.scene
szene.render.engine = "CYCLES"
szene.cycles.device = "CPU"
szene.cycles.samples = 24
szene.cycles.use_denoising = False
szene.render.resolution_x = szene.render.resolution_y = 640
szene.render.filepath = os.path.abspath(ziel)
bpy.ops.render.render(write_still=True)
