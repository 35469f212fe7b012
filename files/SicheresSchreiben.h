#pragma once

// Replaces a file only after its new contents were written completely: the
// bytes go to a temporary file beside the target, which is renamed over the
// target once every write and the close succeeded. On failure the old file
// stays and the temporary file is removed.

#include <cstddef>
#include <cstdio>
#include <string>

class SichereDatei {
public:
  explicit SichereDatei(const std::string& ziel);
  ~SichereDatei();
  SichereDatei(const SichereDatei&) = delete;
  SichereDatei& operator=(const SichereDatei&) = delete;

  // False once anything failed; the first failure is kept in Fehler().
  bool Gut() const { return m_fehler.empty(); }
  const std::string& Fehler() const { return m_fehler; }

  bool Schreiben(const void* daten, std::size_t anzahl);
  bool Schreiben(const std::string& text) { return Schreiben(text.data(), text.size()); }

  // Flushes, closes and renames over the target. False (with Fehler()) when
  // any step failed; the target is then untouched.
  bool Abschliessen();

private:
  void Verwerfen();

  std::string m_ziel;
  std::string m_temp;
  std::FILE* m_datei = nullptr;
  std::string m_fehler;
};

// Writes `inhalt` as the whole new contents of `pfad`.
bool SicherSchreiben(const std::string& pfad, const std::string& inhalt, std::string& fehler);
