# Blender's glTF importer reads a stand; prints its objects and the mesh
# data they share:
#   blender -b --python blender_wald.py -- STAND.glb
import sys
import numpy
numpy.bool = bool  # the bundled importer still uses the removed alias
import bpy

quelle = sys.argv[sys.argv.index("--") + 1]
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.gltf(filepath=quelle)
objekte = list(bpy.context.scene.objects)
netze = [o for o in objekte if o.type == 'MESH']
wurzeln = [o for o in objekte if o.parent is None and o.type == 'EMPTY']
holz = {o.data.name for o in netze if o.parent is not None and o.name.split('.')[0].endswith('_Wood')}
laub = {o.data.name for o in netze if o.parent is not None and o.name.split('.')[0].endswith('_Leaves')}
print(f"STAND trees={len(wurzeln)} mesh_objects={len(netze)} wood_meshes={len(holz)} leaf_meshes={len(laub)}")
