# Blender's glTF importer reads a stand; prints its objects, the mesh data
# they share and the levels of detail (nodes NAME_LODn) it holds:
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
plakate = {o.data.name for o in netze if o.parent is not None and o.name.split('.')[0].endswith('_Billboard')}
stufen = [o for o in objekte if o.type == 'EMPTY' and o.name.split('.')[0][-5:-1] == '_LOD']
print(f"STAND trees={len(wurzeln)} mesh_objects={len(netze)} wood_meshes={len(holz)} leaf_meshes={len(laub)} "
      f"billboard_meshes={len(plakate)} level_nodes={len(stufen)}")
