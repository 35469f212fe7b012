#pragma once

// Import of a leaf mesh from a VRML2 (VRML97) file: the first indexed face
// set of the scene, placed by the Transforms around it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Blatt.h"
#include "Blattmodell.h"
#include "Blattuebernahme.h"
#include "Vrml97Leser.h"

// Files larger than this are not read: the reader holds the whole file in
// memory, and byte positions are 32-bit.
constexpr std::size_t MaxWrlBytes = std::size_t(64) << 20;

// Byte position just behind the first occurrence of `key` at or after
// `start`, or -1 when the file cannot be read (not a regular file, or larger
// than MaxWrlBytes), `start` is negative, or the file holds no such key.
int32_t In_Datei_suchen(const std::string& pfad, const std::string& key, int32_t start);

// Imports the file into `blatt`, the leaf of the tree with the values
// `baum`. On failure the leaf is unchanged and the error names the file and
// the reason: a file that cannot be read (Datei), is over MaxWrlBytes
// (Grenze) or is no VRML2 leaf (Beschaedigt), or the refusals of
// BlattUebernehmen. `ebene`: the file's plane that holds
// the blade; the default is the mapping this import has always used.
Status WRL_Blatt_laden(const std::string& pfad, CBlatt& blatt, const CParameterSatz& baum,
                       Blattbedienung& bedienung,
                       Blattebene ebene = Blattebene::YZ);

// The same import from a file's contents already in memory (the error names
// no file).
Status WRL_Blatt_einlesen(const std::string& inhalt, CBlatt& blatt, const CParameterSatz& baum,
                          Blattbedienung& bedienung,
                          Blattebene ebene = Blattebene::YZ);
