// Arbitrary language files: every key keeps a text and lookups still work.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "language/Sprache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  Sprachtabelle tabelle;
  const std::size_t zeilen = tabelle.Zeilen().size();
  tabelle.AusDateiinhalt(std::string(reinterpret_cast<const char*>(daten), groesse));
  if (tabelle.Zeilen().size() != zeilen) std::abort();
  for (const std::string& key : LanKeys()) (void)tabelle.Text(key);
  // What the table writes, it reads back unchanged.
  const std::string inhalt = tabelle.Dateiinhalt();
  Sprachtabelle zweite;
  zweite.AusDateiinhalt(inhalt);
  if (zweite.Dateiinhalt() != inhalt) std::abort();
  return 0;
}
