#pragma once

// Pieces of the glTF writer that the writer of a stand of trees shares with
// it, so that both files carry the same materials and the same document
// form.

#include <tiny_gltf.h>

#include <cstdint>
#include <string>

#include "Exportbilder.h"
#include "base/Fensterzustand.h"

// A material lit as the view lights it (diffuse only), with `bild` as its
// picture when it holds one: from the buffer at `versatz` in a .glb, else
// the file `dateiname` beside the .gltf. A leaf material is two-sided and
// cut out. `randKlemmen` clamps the picture at its edges instead of
// repeating it (pictures laid out side by side, as a billboard's). Returns
// the material's index.
int GltfMaterialAnlegen(tinygltf::Model& model, const std::string& name, const Farbe& farbe,
                        const Bilddatei& bild, uint64_t versatz, const std::string& dateiname, bool binaer,
                        bool blatt, bool randKlemmen = false);

// The document's text with one buffer of `pufferlaenge` bytes (none for 0),
// named `binUri` in a .gltf; compact in a .glb.
std::string GltfDokumenttext(const tinygltf::Model& model, uint64_t pufferlaenge, const std::string& binUri,
                             bool binaer);

// A file name as a URI part: percent escapes but for unreserved letters.
std::string GltfUriTeil(const std::string& name);
