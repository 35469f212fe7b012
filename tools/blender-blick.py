# Renders an export (.glb/.gltf, or .obj) in Blender from a camera where the
# editor's view stands at a turn and tilt, to lay beside `ramivo-cli render
# --turn TURN --tilt TILT --no-axes` of the same size; with a fifth name also
# writes Blender's own .glb of what it imported. Needs a display for Eevee:
#   xvfb-run -a blender -b --python tools/blender-blick.py -- \
#     IN.glb OUT.png TURN TILT LAENGE ABSTAND SCHIEBEN_X SCHIEBEN_Y SIZE [AGAIN.glb]
# LAENGE is the tree's length parameter (cm; 500 for the default tree);
# ABSTAND, SCHIEBEN_X and SCHIEBEN_Y the view's distance and pan (2600, -5,
# -86 at the start). The background stays transparent.
import sys, math
import numpy
numpy.bool = bool  # the bundled importer still uses the removed alias
import bpy
argv = sys.argv[sys.argv.index('--') + 1:]
datei, aus = argv[0], argv[1]
drehung, neigung, laenge, abstand, schiebenX, schiebenY, groesse = map(float, argv[2:9])
wieder = argv[9] if len(argv) > 9 else None
bpy.ops.wm.read_factory_settings(use_empty=True)
if datei.endswith('.obj'):
    bpy.ops.wm.obj_import(filepath=datei)
else:
    bpy.ops.import_scene.gltf(filepath=datei)
importiert = list(bpy.context.scene.objects)
print('OBJECTS', [(o.name, o.type, o.parent.name if o.parent else None) for o in importiert])
print('MATERIALS', [(m.name, m.blend_method) for m in bpy.data.materials])
if wieder:
    bpy.ops.export_scene.gltf(filepath=wieder, export_format='GLB')
# The view turns the tree: turn about the vertical first, then tilt about x.
leer = bpy.data.objects.new('Drehung', None)
bpy.context.scene.collection.objects.link(leer)
for o in importiert:
    if o.parent is None:
        o.parent = leer
leer.rotation_mode = 'ZXY'
leer.rotation_euler = (math.radians(neigung), 0.0, math.radians(drehung))
cam = bpy.data.cameras.new('K')
cam.sensor_fit = 'VERTICAL'
cam.angle_y = math.radians(50.0)
cam.clip_start = 0.1
cam.clip_end = 100.0
k = bpy.data.objects.new('K', cam)
bpy.context.scene.collection.objects.link(k)
# glTF (x, y, z) is Blender (x, -z, y); the eye of the view, shifted by the view's pan.
k.location = (-schiebenX / 100.0, -abstand / 100.0, (laenge - schiebenY) / 100.0)
k.rotation_euler = (math.radians(90.0), 0.0, 0.0)
sc = bpy.context.scene
sc.camera = k
sc.render.resolution_x = int(groesse)
sc.render.resolution_y = int(groesse)
sc.render.engine = 'BLENDER_EEVEE'
sc.eevee.taa_render_samples = 4
welt = bpy.data.worlds.new('W')
welt.color = (1, 1, 1)
sc.world = welt
welt.use_nodes = False
sun = bpy.data.lights.new('S', 'SUN')
sun.energy = 3
so = bpy.data.objects.new('S', sun)
so.rotation_euler = (math.radians(-30), 0, 0)
sc.collection.objects.link(so)
sc.render.film_transparent = True
sc.view_settings.view_transform = 'Standard'
sc.render.filepath = aus
bpy.ops.render.render(write_still=True)
