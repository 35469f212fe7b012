// Loads glTF files with three.js's GLTFLoader under node, as a web page
// would, and prints what it made of each mesh:
//   node three-pruefen.mjs THREE_DIR FILE...
// Per mesh its attributes, morph targets and the animations' tracks; exit 1
// when a file does not load, 2 when three.js cannot be loaded.
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

const ordner = path.resolve(process.argv[2], 'node_modules', 'three');
let THREE, GLTFLoader;
try {
  THREE = await import(pathToFileURL(path.join(ordner, 'build', 'three.module.js')).href);
  ({ GLTFLoader } = await import(pathToFileURL(path.join(ordner, 'examples', 'jsm', 'loaders', 'GLTFLoader.js')).href));
} catch (e) {
  console.error('three.js not found: ' + e.message);
  process.exit(2);
}

// Pictures are not decoded here (no canvas under node): every texture
// fails quietly and the geometry loads on.
globalThis.self = globalThis;
const stumm = console.warn;
const fehlermeldung = console.error;
console.error = (...a) => {
  if (!String(a[0]).startsWith("THREE.GLTFLoader: Couldn't load texture")) fehlermeldung(...a);
};

let gut = true;
for (const datei of process.argv.slice(3)) {
  const daten = fs.readFileSync(datei);
  const puffer = daten.buffer.slice(daten.byteOffset, daten.byteOffset + daten.byteLength);
  try {
    console.warn = () => {};
    const gltf = await new Promise((ok, fehler) =>
      new GLTFLoader().parse(puffer, path.dirname(path.resolve(datei)) + '/', ok, fehler));
    console.warn = stumm;
    console.log(`${datei}:`);
    gltf.scene.traverse((o) => {
      if (!o.isMesh) return;
      const g = o.geometry;
      const morph = g.morphAttributes.position ? g.morphAttributes.position.length : 0;
      console.log(`  mesh ${o.name}: attributes ${Object.keys(g.attributes).sort().join(' ')}; ` +
                  `morph targets ${morph}; vertex colours ${o.material.vertexColors}`);
    });
    for (const a of gltf.animations)
      console.log(`  animation ${a.name}: ${a.duration.toFixed(3)} s, tracks ` +
                  a.tracks.map((t) => `${t.name} (${t.times.length} keys)`).join(', '));
  } catch (e) {
    console.warn = stumm;
    console.log(`${datei}: not loaded: ${e && e.message ? e.message : e}`);
    gut = false;
  }
}
process.exit(gut ? 0 : 1);
