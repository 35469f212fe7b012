// Loads a glTF stand with three.js's GLTFLoader under node and prints what
// the default scene holds, and the instanced meshes of any other scene:
//   node three-zaehlen.mjs THREE_DIR FILE.glb|FILE.gltf
// Pictures are not decoded (node has no image decoder); every texture is
// an empty one, which changes no count.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const [ordner, datei] = process.argv.slice(2);
const modul = (name) => pathToFileURL(path.join(path.resolve(ordner), 'node_modules', 'three', name)).href;
const THREE = await import(modul('build/three.module.js'));
const { GLTFLoader } = await import(modul('examples/jsm/loaders/GLTFLoader.js'));

const daten = fs.readFileSync(datei);
let inhalt = daten.buffer.slice(daten.byteOffset, daten.byteOffset + daten.byteLength);
const loader = new GLTFLoader();
// A .gltf names its .bin beside it: hand the loader the file's text and let
// a manager answer the buffer's URI from the disk.
const ordnerDerDatei = path.dirname(path.resolve(datei));
loader.register(() => ({ name: 'ohne_bilder', loadTexture: () => Promise.resolve(new THREE.Texture()) }));
const alteLade = THREE.FileLoader.prototype.load;
THREE.FileLoader.prototype.load = function (url, onLoad, onProgress, onError) {
  try {
    const d = fs.readFileSync(path.join(ordnerDerDatei, decodeURIComponent(url)));
    setTimeout(() => onLoad(d.buffer.slice(d.byteOffset, d.byteOffset + d.byteLength)), 0);
  } catch (e) {
    if (onError) onError(e);
  }
  return undefined;
};
if (datei.endsWith('.gltf')) inhalt = daten.toString('utf8');

loader.parse(inhalt, '', (gltf) => {
  let netze = 0, baeume = 0, instanziert = 0, instanzen = 0;
  const geometrien = new Set();
  gltf.scene.traverse((o) => {
    if (o.isMesh) {
      netze += 1;
      geometrien.add(o.geometry.uuid);
    }
  });
  for (const kind of gltf.scene.children) if (!kind.isMesh) baeume += 1;
  gltf.scenes.forEach((szene, i) => {
    if (i === 0) return;
    szene.traverse((o) => {
      if (o.isInstancedMesh) {
        instanziert += 1;
        instanzen += o.count;
      }
    });
  });
  console.log(`trees=${baeume} meshes=${netze} geometries=${geometrien.size} scenes=${gltf.scenes.length} ` +
              `instanced_meshes=${instanziert} instances=${instanzen}`);
  THREE.FileLoader.prototype.load = alteLade;
}, (fehler) => {
  console.error('GLTFLoader: ' + (fehler && fehler.message ? fehler.message : fehler));
  process.exit(1);
});
