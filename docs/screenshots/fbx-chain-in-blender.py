# How docs/screenshots/fbx-chain-in-blender.png was made: the chain of the
# default tree (ramivo-cli export baum.fbx --lod, as the editor's file save ->
# LOD chain... writes it) imported with Blender 3.4's FBX
# importer, each level moved aside, the leaf materials alpha-clipped,
# rendered with Workbench. blender -b --factory-startup --python THIS -- IN.fbx OUT.png
import bpy, sys, mathutils
bpy.ops.wm.read_factory_settings(use_empty=True)
bpy.ops.import_scene.fbx(filepath=sys.argv[-2])
for o in bpy.data.objects:
    print('OBJ', o.name, o.type, tuple(round(v,2) for v in o.dimensions), o.parent.name if o.parent else '-')
for m in bpy.data.materials:
    imgs=[n.image.name for n in m.node_tree.nodes if n.type=='TEX_IMAGE'] if m.node_tree else []
    print('MAT', m.name, imgs)
    m.blend_method = 'CLIP'
for i in range(5):
    o = bpy.data.objects.get('baum_LOD%d' % i)
    bpy.context.view_layer.update()
    mw = o.matrix_world.copy(); mw.translation.x = i * 8.0; o.matrix_world = mw
sc = bpy.context.scene
cam = bpy.data.cameras.new('cam'); cam.type='ORTHO'; cam.ortho_scale = 48
co = bpy.data.objects.new('cam', cam); sc.collection.objects.link(co)
co.location = (16, -40, 7.4); co.rotation_euler = (1.5708, 0, 0)
sc.camera = co
sun = bpy.data.lights.new('sun','SUN'); so = bpy.data.objects.new('sun', sun); sc.collection.objects.link(so)
so.rotation_euler = (0.8, 0.2, 0.3)
sc.render.engine = 'BLENDER_WORKBENCH'
sc.display.shading.color_type = 'TEXTURE'
sc.display.shading.light = 'STUDIO'
sc.render.resolution_x = 1600; sc.render.resolution_y = 560
sc.render.filepath = sys.argv[-1]
w = bpy.data.worlds.new('w'); sc.world = w
bpy.ops.render.render(write_still=True)
