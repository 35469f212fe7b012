#pragma once

// The one way the logic reports an expected failure (a file that cannot be
// read, a damaged file, a tree over the size bound, input that is not a
// value): a result that holds either the value or the error. The logic only
// returns it; the window shows the message in a box or the status bar, the
// command line prints it and exits with status 2.

#include <string>
#include <utility>
#include <variant>

enum class Fehlerart {
  Datei,        // cannot be opened, read or written
  Beschaedigt,  // read, but the contents are not what the format allows
  Grenze,       // over a size or resource bound
  Eingabe,      // a value the user gave is not one
  Abbruch,      // a helper process crashed, hung or was stopped
};

struct Fehler {
  Fehlerart Art = Fehlerart::Eingabe;
  std::string Meldung;  // whole sentence(s) in the program's language
  std::string Datei;    // the file it concerns, or empty
};

template <typename T>
class [[nodiscard]] Ergebnis {
public:
  Ergebnis(T wert) : Inhalt(std::in_place_index<0>, std::move(wert)) {}
  Ergebnis(Fehler fehler) : Inhalt(std::in_place_index<1>, std::move(fehler)) {}

  bool Ok() const { return Inhalt.index() == 0; }
  explicit operator bool() const { return Ok(); }

  T& Wert() & { return std::get<0>(Inhalt); }
  const T& Wert() const& { return std::get<0>(Inhalt); }
  T&& Wert() && { return std::get<0>(std::move(Inhalt)); }
  const Fehler& Problem() const { return std::get<1>(Inhalt); }

private:
  std::variant<T, Fehler> Inhalt;
};

// A result without a value: done, or why not.
template <>
class [[nodiscard]] Ergebnis<void> {
public:
  Ergebnis() = default;
  Ergebnis(Fehler fehler) : Fehlschlag(true), Grund(std::move(fehler)) {}

  bool Ok() const { return !Fehlschlag; }
  explicit operator bool() const { return Ok(); }
  const Fehler& Problem() const { return Grund; }

private:
  bool Fehlschlag = false;
  Fehler Grund;
};

using Status = Ergebnis<void>;

inline Fehler FehlerMit(Fehlerart art, std::string meldung, std::string datei = {}) {
  return Fehler{art, std::move(meldung), std::move(datei)};
}
