#include "Texturen.h"

#include <fcntl.h>
#include <unistd.h>

#include "Dateinamen.h"
#include "OffenerBaum.h"
#include "base/DateiLesen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

void Setzen(CTexturen& Texturen, int art, bool geladen, const std::string* name) {
  bool& flag = art == Blatttextur ? Texturen.BlattGeladen : Texturen.BorkeGeladen;
  std::string& ziel = art == Blatttextur ? Texturen.BlattName : Texturen.BorkeName;
  flag = geladen;
  if (name) ziel = *name;
}

void Label(Dateifenster& fenster, int art, const std::string& text) {
  if (art == Blatttextur)
    fenster.BlattTexturLabel(text);
  else
    fenster.BorkeTexturLabel(text);
}

}  // namespace

Status TexturnamePruefen(const std::string& name) {
  for (const char c : name) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '"') return FehlerMit(Fehlerart::Eingabe, "holds a double quote");
    if (c == '\\') return FehlerMit(Fehlerart::Eingabe, "holds a backslash");
    if (b < 0x20 || b == 0x7F) return FehlerMit(Fehlerart::Eingabe, "holds a control character");
  }
  return {};
}

bool DateiVorhanden(const std::string& pfad) {
  // Without O_NONBLOCK opening a FIFO would wait for a writer for ever.
  const int fd = ::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

Status TexturLaden(const std::string& pfad, int art, OffenerBaum& baum, Dateifenster& fenster,
                   Bildskalierer& skalierer, const std::string& gespeicherterName) {
  if (art != Blatttextur && art != Borketextur)
    return FehlerMit(Fehlerart::Eingabe, pfad + ": there is no texture of kind " + std::to_string(art) + ".", pfad);
  if (!DateiVorhanden(pfad)) return FehlerMit(Fehlerart::Datei, pfad + " " + LanText("not found") + ".", pfad);
  if (!RegulaereDatei(pfad)) {
    // A FIFO, device or folder: nothing to decode, and nothing changes.
    return FehlerMit(Fehlerart::Datei, pfad + ": " + Lesefehlertext(Leseausgang::KeineDatei) + ".", pfad);
  }
  const std::string name = gespeicherterName.empty() ? Dateiname(pfad) : Dateiname(gespeicherterName);
  if (name.size() > std::size_t(MaxTexturname)) {
    // A tree file could not store it.
    return FehlerMit(Fehlerart::Grenze,
                     pfad + ": the file name is longer than " + std::to_string(MaxTexturname) + " characters.", pfad);
  }
  // Checked before Dateiname() takes a backslash for a folder separator.
  const std::string roh = gespeicherterName.empty() ? pfad : gespeicherterName;
  if (const Status zeichen = TexturnamePruefen(roh.substr(roh.rfind('/') + 1)); !zeichen) {
    // It would break the export's quoted texture name.
    return FehlerMit(Fehlerart::Eingabe, pfad + ": the file name " + zeichen.Problem().Meldung + ".", pfad);
  }

  // The picture is decoded before anything changes, so a picture that
  // cannot be read leaves the texture that was loaded before.
  const Ergebnis<Bild> gelesen = BildLesen(pfad);
  if (!gelesen) return FehlerMit(gelesen.Problem().Art, pfad + ": " + gelesen.Problem().Meldung + ".", pfad);
  const Bild& bild = gelesen.Wert();

  AktualisierungSperre sperre(fenster);
  CTexturen& texturen = baum.Texturen;
  Setzen(texturen, art, true, &name);
  (art == Blatttextur ? texturen.BlattPfad : texturen.BorkePfad) = pfad;

  if (bild.Breite > 0 && bild.Hoehe > 0) fenster.BildZeigen(bild.RGB.data(), bild.Breite, bild.Hoehe);
  TexelSkalieren(bild, skalierer, art == Blatttextur ? baum.BlattPixel : baum.BorkePixel);

  texturen.Textur_zeigen = true;
  fenster.TrimmAktivieren(true);
  fenster.TexturZeigenAnbieten();
  Label(fenster, art, Kleinbuchstaben(name));
  // The view stays where the user left it: a new picture changes the
  // look of the tree, not where it is seen from.
  fenster.Aktualisierung = false;
  fenster.NeuZeichnen();
  return {};
}

bool TexelSkalieren(const Bild& bild, Bildskalierer& skalierer, uint8_t* ziel) {
  int breite = 0, hoehe = 0;
  const std::vector<uint8_t> rgba = BildZuRGBA(bild, breite, hoehe);
  if (breite <= 0 || hoehe <= 0) return false;
  skalierer.Skalieren(rgba.data(), breite, hoehe, ziel);
  return true;
}

void BlattTexturLoeschen(OffenerBaum& baum, Dateifenster& fenster) {
  baum.Blatt.TexturkoordinatenLoeschen();
  baum.Texturen.BlattGeladen = false;
  fenster.BlattTexturLabel("-");
  fenster.TrimmAktivieren(false);
  fenster.NeuZeichnen();
}

void BorkeTexturLoeschen(OffenerBaum& baum, Dateifenster& fenster) {
  baum.Texturen.BorkeGeladen = false;
  fenster.BorkeTexturLabel("-");
  fenster.NeuZeichnen();
}

Baumtexturen Zeichentexturen(const OffenerBaum& baum) {
  Baumtexturen texturen;
  texturen.Zeigen = baum.Texturen.Textur_zeigen;
  texturen.BlattGeladen = baum.Texturen.BlattGeladen;
  texturen.BorkeGeladen = baum.Texturen.BorkeGeladen;
  texturen.BlattPixel = baum.BlattPixel;
  texturen.BorkePixel = baum.BorkePixel;
  return texturen;
}
