// Checks glTF files with the Khronos glTF validator (npm gltf-validator):
//   node gltf-pruefen.cjs VALIDATOR_DIR FILE...
// Prints each file's counts and messages; exit 1 when any file has an error
// or a warning, 2 when the validator cannot be loaded.
'use strict';
const fs = require('fs');
const path = require('path');

let validator;
try {
  validator = require(path.join(path.resolve(process.argv[2]), 'node_modules', 'gltf-validator'));
} catch (e) {
  console.error('gltf-validator not found: ' + e.message);
  process.exit(2);
}

async function pruefen(datei) {
  const ordner = path.dirname(datei);
  const bericht = await validator.validateBytes(new Uint8Array(fs.readFileSync(datei)), {
    uri: path.basename(datei),
    maxIssues: 50,
    externalResourceFunction: (uri) =>
      new Promise((ok, fehler) => {
        fs.readFile(path.join(ordner, decodeURIComponent(uri)), (f, daten) =>
          f ? fehler(f.toString()) : ok(new Uint8Array(daten)));
      }),
  });
  const i = bericht.issues;
  console.log(`${datei}: ${i.numErrors} errors, ${i.numWarnings} warnings, ${i.numInfos} infos, ` +
              `${i.numHints} hints`);
  for (const m of i.messages) console.log(`  ${m.severity} ${m.code} ${m.pointer || ''}: ${m.message}`);
  return i.numErrors === 0 && i.numWarnings === 0;
}

(async () => {
  let gut = true;
  for (const datei of process.argv.slice(3)) gut = (await pruefen(datei)) && gut;
  process.exit(gut ? 0 : 1);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
