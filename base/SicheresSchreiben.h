#pragma once

// Replaces a file only after its new contents were written completely. The
// bytes go to a temporary file in the folder of the real target (a symbolic
// link is followed, so the linked file is updated and the link stays). The
// temporary file is unnamed where the file system allows it and gets a short
// name of its own pattern otherwise; it is renamed over the target once
// every write, the flush and the close succeeded, and takes the old file's
// permission bits. On failure the old file stays and the temporary file is
// removed. Named temporary files of the pattern that a killed program left
// behind are removed when they are more than a day old.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Ergebnis.h"

class SichereDatei {
public:
  explicit SichereDatei(const std::string& ziel);
  ~SichereDatei();
  SichereDatei(const SichereDatei&) = delete;
  SichereDatei& operator=(const SichereDatei&) = delete;

  // False once anything failed; the first failure is kept in Fehler().
  bool Gut() const { return m_fehler.empty(); }
  const std::string& Fehler() const { return m_fehler; }
  // The target as it was named, for the error's file.
  const std::string& Ziel() const { return m_ziel; }

  bool Schreiben(const void* daten, std::size_t anzahl);
  bool Schreiben(const std::string& text) { return Schreiben(text.data(), text.size()); }

  // Writes at a byte offset from the file's start, for formats whose parts
  // are produced in another order than they lie in the file. The sequential
  // writes above go on where they stopped; a gap left by writing beyond the
  // end reads as zeros until it is written.
  bool SchreibenAn(uint64_t versatz, const void* daten, std::size_t anzahl);

  // Flushes, closes and renames over the target. False (with Fehler()) when
  // any step failed; the target is then untouched.
  bool Abschliessen();

private:
  bool Oeffnen();
  bool Einhaengen();
  void Verwerfen();

  std::string m_ziel;      // as the caller named it, for messages
  std::string m_echt;      // the file that is replaced (links followed)
  std::string m_temp;      // name of the temporary file once it has one
  int m_fd = -1;
  bool m_unbenannt = false;  // O_TMPFILE: linked in only at the end
  std::FILE* m_datei = nullptr;
  std::string m_fehler;
};

// Writes `inhalt` as the whole new contents of `pfad`. A failure (Datei)
// says why in a sentence that names the file.
Status SicherSchreiben(const std::string& pfad, const std::string& inhalt);

// Whether `name` (without folder) has the pattern of the temporary files
// above; exposed for the tests.
bool IstSchreibtemp(const std::string& name);

// Removes files of that pattern in `ordner` that belong to this user and
// were last changed more than `alterSekunden` ago. Returns how many.
int AlteSchreibtempsEntfernen(const std::string& ordner, long alterSekunden);
