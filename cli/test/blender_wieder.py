# Blender's glTF importer reads IN.glb and its exporter writes OUT.glb:
#   blender -b --python blender_wieder.py -- IN.glb OUT.glb
import sys
import numpy
numpy.bool = bool  # the bundled importer still uses the removed alias
import bpy

quelle, ziel = sys.argv[sys.argv.index("--") + 1:][:2]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=quelle)
dreiecke = sum(len(p.vertices) - 2 for o in bpy.context.scene.objects if o.type == 'MESH' for p in o.data.polygons)
print(f"TRIANGLES {dreiecke}")
bpy.ops.export_scene.gltf(filepath=ziel, export_format='GLB')
