/*
 * Captures the running tree as a Baumdokument and puts one back into the tree, its controls and
 * its textures. DokumentErfassen copies the parameter values, leaf, random table and colours, and
 * for each loaded texture its name, source path and a picture shared through Bildvorrat.
 * DokumentAnwenden writes a document's contents into the controls and the leaf under an update
 * guard, and hands each texture name to a Texturquelle. It then rebuilds from the document's
 * values and makes the controls show the values the tree ended on. Ordnertexturen finds pictures
 * in folders and gathers notes; Dokumenttexturen, used by DokumentWiederherstellen, copies texels
 * straight from the document.
 */
#include "Baumdokument.h"

#include <cstring>

#include "Dateinamen.h"
#include "OffenerBaum.h"
#include "Texturablage.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

// Byte size of one texture picture: TexturGroesse squared texels of four bytes each.
// Dokumenttexturen treats a picture of any other size as absent.
constexpr std::size_t Texelbytes = std::size_t(TexturGroesse) * TexturGroesse * 4;

// Compares raw bytes, so two floats differ whenever their bits do: -0 and 0 compare unequal.
template <typename T>
bool Bitgleich(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Sizes must match first. Empty vectors count as equal without calling memcmp, since their data
// pointers may be null.
template <typename T>
bool Bitgleich(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

// Equal when both handles point to the same picture or are both null, or when both are set and
// hold the same bytes. One null handle and one set handle always differ.
bool BilderGleich(const Texturbild& a, const Texturbild& b) {
  if (a == b) return true;
  return a && b && *a == *b;
}

// The leaf count edit lives on the leaf page: show that page while it is
// written when the tree page is up.
void BlattUebernehmen(const DryxInhalt& inhalt, CBlatt& blatt, Dateifenster& fenster,
                      bool baumseite) {
  // While the tree page is up, the leaf page is shown for the duration of the write and the tree
  // page afterwards.
  if (baumseite) fenster.SeiteZeigen(false);
  blatt.Punkte = inhalt.Punkte;
  blatt.Dreiecke = inhalt.Dreiecke;
  // The counts are taken from the copied vectors, so they always match the arrays.
  blatt.AnzahlPunkte = int32_t(inhalt.Punkte.size());
  blatt.AnzahlDreiecke.Wert = int32_t(inhalt.Dreiecke.size());
  // A point picked for dragging may not exist in the new leaf.
  blatt.AuswahlPunkt = -1;
  // The triangle count edit is written after the count so that it shows the new value.
  fenster.Dreieckzahlfeld().TextSetzen(std::to_string(blatt.AnzahlDreiecke.Wert));
  if (baumseite) fenster.SeiteZeigen(true);
}

// Every kind other than Blatttextur goes to the bark label.
void TexturLabel(Dateifenster& fenster, int art, const std::string& text) {
  if (art == Blatttextur)
    fenster.BlattTexturLabel(text);
  else
    fenster.BorkeTexturLabel(text);
}

// The pictures a captured document carries.
class Dokumenttexturen : public Texturquelle {
public:
  // Keeps only a reference, so the document must outlive this source; DokumentWiederherstellen
  // uses it only within its own call.
  explicit Dokumenttexturen(const Baumdokument& dokument) : m_dokument(dokument) {}

  void Setzen(int art, const std::string& name, OffenerBaum& baum, Dateifenster& fenster) override {
    const bool blatt = art == Blatttextur;
    CTexturen& texturen = baum.Texturen;
    bool& geladen = blatt ? texturen.BlattGeladen : texturen.BorkeGeladen;
    std::string& gespeichert = blatt ? texturen.BlattName : texturen.BorkeName;
    uint8_t* pixel = blatt ? baum.BlattPixel : baum.BorkePixel;
    const Texturbild& bild = blatt ? m_dokument.BlattBild : m_dokument.BorkeBild;
    const std::string& herkunft = blatt ? m_dokument.BlattPfad : m_dokument.BorkePfad;
    std::string& pfad = blatt ? texturen.BlattPfad : texturen.BorkePfad;

    // An empty name, a missing picture or a picture of the wrong size unloads the texture. If it
    // is already unloaded, nothing is touched, not even the label or the trim control.
    if (name.empty() || !bild || bild->size() != Texelbytes) {
      if (!geladen) return;
      geladen = false;
      TexturLabel(fenster, art, "-");
      if (blatt) fenster.TrimmAktivieren(false);
      return;
    }
    // Skips the copy when the same name, source path and texels are already loaded. An undo that
    // leaves a picture alone therefore copies nothing and leaves label and controls as they are.
    const bool gleich = geladen && gespeichert == name && pfad == herkunft &&
                        std::memcmp(pixel, bild->data(), Texelbytes) == 0;
    if (gleich) return;
    // The tree's pixel buffer for this kind must hold Texelbytes bytes.
    std::memcpy(pixel, bild->data(), Texelbytes);
    geladen = true;
    gespeichert = name;
    pfad = herkunft;
    TexturLabel(fenster, art, Kleinbuchstaben(name));
    // As after loading the picture from its file.
    texturen.Textur_zeigen = true;
    fenster.TrimmAktivieren(true);
    fenster.TexturZeigenAnbieten();
  }

private:
  const Baumdokument& m_dokument;
};

}  // namespace

bool Baumdokument::operator==(const Baumdokument& o) const {
  const DryxInhalt& a = Inhalt;
  const DryxInhalt& b = o.Inhalt;
  return a.Version == b.Version && a.Werte == b.Werte && Bitgleich(a.Stielpunkt, b.Stielpunkt) &&
         a.Mittelast == b.Mittelast && a.Kappen == b.Kappen && a.Blaetter == b.Blaetter &&
         Bitgleich(a.Blattfarbe, b.Blattfarbe) && Bitgleich(a.Stammfarbe, b.Stammfarbe) &&
         a.HatBlatt == b.HatBlatt && Bitgleich(a.Punkte, b.Punkte) &&
         Bitgleich(a.Dreiecke, b.Dreiecke) && Bitgleich(a.Texturpunkte, b.Texturpunkte) &&
         Bitgleich(a.Texturdreiecke, b.Texturdreiecke) && a.HatZufall == b.HatZufall &&
         Bitgleich(a.Zufall, b.Zufall) && a.BlattName == b.BlattName &&
         a.BorkeName == b.BorkeName && Topologie == o.Topologie &&
         BilderGleich(BlattBild, o.BlattBild) && BilderGleich(BorkeBild, o.BorkeBild) &&
         BlattPfad == o.BlattPfad && BorkePfad == o.BorkePfad;
}

// Reuses the last picture of this kind when its bytes equal `pixel`; otherwise it allocates a new
// shared copy and remembers that one. Consecutive captures of unchanged texels share one
// allocation, and documents still holding an older picture keep it alive. `pixel` must point to
// Texelbytes bytes.
Texturbild Bildvorrat::Erfassen(const uint8_t* pixel, int art) {
  Texturbild& letztes = art == Blatttextur ? m_blatt : m_borke;
  if (!letztes || std::memcmp(letztes->data(), pixel, Texelbytes) != 0)
    letztes = std::make_shared<const std::vector<uint8_t>>(pixel, pixel + Texelbytes);
  return letztes;
}

Baumdokument DokumentErfassen(const CParameterSatz& satz, const CBlatt& blatt,
                              const float (&zufallstabelle)[Zufallsgroesse],
                              const CTexturen& texturen, const Fensterzustand& zustand,
                              const uint8_t* blattPixel, const uint8_t* borkePixel,
                              Bildvorrat& vorrat) {
  Baumdokument dokument;
  DryxInhalt& inhalt = dokument.Inhalt;
  // A captured document always carries the written version and both a leaf and a random table, as
  // the running tree always has them.
  inhalt.Version = DryxVersion;
  for (int i = 0; i < AnzahlParameter; ++i) inhalt.Werte[std::size_t(i)] = satz.Parameter(i).Wert;
  inhalt.Stielpunkt = blatt.Stielpunkt;
  inhalt.Mittelast = satz.Mittelast;
  inhalt.Kappen = satz.Kappen;
  inhalt.Blaetter = satz.Blaetter;
  inhalt.Blattfarbe = zustand.Blattfarbe;
  inhalt.Stammfarbe = zustand.Stammfarbe;
  inhalt.HatBlatt = true;
  inhalt.Punkte = blatt.Punkte;
  inhalt.Dreiecke = blatt.Dreiecke;
  inhalt.Texturpunkte = blatt.Texturpunkte;
  inhalt.Texturdreiecke = blatt.Texturdreiecke;
  inhalt.HatZufall = true;
  for (int i = 0; i < Zufallsgroesse; ++i) inhalt.Zufall[std::size_t(i)] = zufallstabelle[i];
  // As the tree file stores them: a name only while its texture is loaded.
  if (texturen.BlattGeladen) {
    inhalt.BlattName = texturen.BlattName;
    dokument.BlattBild = vorrat.Erfassen(blattPixel, Blatttextur);
    dokument.BlattPfad = texturen.BlattPfad;
  }
  if (texturen.BorkeGeladen) {
    inhalt.BorkeName = texturen.BorkeName;
    dokument.BorkeBild = vorrat.Erfassen(borkePixel, Borketextur);
    dokument.BorkePfad = texturen.BorkePfad;
  }
  // The topology is not part of the file contents; it travels beside them in the document.
  dokument.Topologie = blatt.Topologie;
  return dokument;
}

Baumdokument DokumentErfassen(const OffenerBaum& baum, const Fensterzustand& zustand,
                              Bildvorrat& vorrat) {
  return DokumentErfassen(baum.Satz, baum.Blatt, baum.Zufallstabelle, baum.Texturen, zustand,
                          baum.BlattPixel, baum.BorkePixel, vorrat);
}

void Ordnertexturen::Setzen(int art, const std::string& name, OffenerBaum& baum,
                            Dateifenster& fenster) {
  // The kind is unloaded and its label set to "-" first. A name that cannot be found or loaded
  // therefore leaves the texture unloaded, not on the old picture.
  CTexturen& Texturen = baum.Texturen;
  if (art == Blatttextur) {
    Texturen.BlattGeladen = false;
    Texturen.BlattName.clear();
  } else {
    Texturen.BorkeGeladen = false;
    Texturen.BorkeName.clear();
  }
  TexturLabel(fenster, art, "-");
  if (name.empty()) return;
  const std::string bild = TexturbildSuchen(name, m_ordner);
  // Names found nowhere collect into one comma-separated list for a single note; each picture that
  // was found but failed to load keeps its own message.
  if (bild.empty())
    m_fehlend += (m_fehlend.empty() ? "" : ", ") + name;
  else if (const Status geladen = TexturLaden(bild, art, baum, fenster, m_skalierer, name); !geladen)
    m_ladefehler.push_back(geladen.Problem().Meldung);
}

std::vector<std::string> Ordnertexturen::Hinweise() const {
  std::vector<std::string> hinweise = m_ladefehler;
  if (m_fehlend.empty()) return hinweise;
  std::string wo;
  // Lists the folders searched, showing an empty folder as ".": folders {"", "pics"} give ".,
  // pics".
  for (const std::string& o : m_ordner) wo += (wo.empty() ? "" : ", ") + (o.empty() ? "." : o);
  hinweise.push_back(LanText("Texture pictures not found:") + " " + m_fehlend + ". " + LanText("Looked in:") +
                     " " + wo);
  return hinweise;
}

Status DokumentAnwenden(const DryxInhalt& inhalt, OffenerBaum& baum, Dateifenster& fenster,
                        Texturquelle& texturen) {
  CBlatt& blatt = baum.Blatt;
  {
    // The guard suppresses change events while the controls are written, so no edit below triggers
    // its own rebuild.
    AktualisierungSperre sperre(fenster);
    blatt.TexturkoordinatenLoeschen();
    const bool baumseite = fenster.BaumseiteAktiv();

    // These edits only display the file's values; the rebuild below takes its values from
    // `inhalt`.
    for (int i = 0; i < AnzahlParameter; ++i)
      fenster.Parameterfeld(i).TextSetzen(std::to_string(inhalt.Werte[std::size_t(i)]));
    blatt.Stielpunkt = inhalt.Stielpunkt;
    fenster.MittelastSetzen(inhalt.Mittelast);
    fenster.KappenSetzen(inhalt.Kappen);
    fenster.BlaetterSetzen(inhalt.Blaetter);

    Fensterzustand& zustand = fenster.Zustand();
    zustand.Blattfarbe = inhalt.Blattfarbe;
    zustand.Stammfarbe = inhalt.Stammfarbe;
    // Files without a leaf shape keep the current leaf.
    if (inhalt.HatBlatt) BlattUebernehmen(inhalt, blatt, fenster, baumseite);

    blatt.Texturpunkte = inhalt.Texturpunkte;
    blatt.Texturdreiecke = inhalt.Texturdreiecke;
    blatt.AnzahlTexturpunkte = int32_t(inhalt.Texturpunkte.size());
    blatt.AnzahlTexturdreiecke = int32_t(inhalt.Texturdreiecke.size());
    // When the tree page is up, the leaf page is shown and the tree page again once the texture
    // points are set, as BlattUebernehmen does around the leaf.
    if (baumseite) {
      fenster.SeiteZeigen(false);
      fenster.SeiteZeigen(true);
    }

    if (inhalt.HatZufall) {
      for (int i = 0; i < Zufallsgroesse; ++i) baum.Zufallstabelle[i] = inhalt.Zufall[std::size_t(i)];
      // The index goes back to the start, so the rebuild draws from the loaded table as the file's
      // tree did.
      baum.Zufallsindex = 0;
    }
    // A texture load clears the guard when it finishes; nothing after this
    // point depends on it.
    texturen.Setzen(Blatttextur, inhalt.BlattName, baum, fenster);
    texturen.Setzen(Borketextur, inhalt.BorkeName, baum, fenster);
  }

  // The tree grows from the document's values; the controls only show them.
  CParameterSatz werte;
  for (int i = 0; i < AnzahlParameter; ++i) werte.Parameter(i).Wert = inhalt.Werte[std::size_t(i)];
  werte.Mittelast = inhalt.Mittelast;
  werte.Kappen = inhalt.Kappen;
  werte.Blaetter = inhalt.Blaetter;
  // The trunk pointer is remembered to tell whether the rebuild produced a new tree; only then
  // does the window redraw.
  const CAst* stammVorher = baum.Satz.Stamm;
  const Status ergebnis = Neuaufbau(baum, werte, blatt);
  {
    // A value outside its limits, or a refused tree, leaves the tree on
    // other values than the document's: the controls show those.
    AktualisierungSperre sperre(fenster);
    const CParameterSatz& satz = baum.Satz;
    for (int i = 0; i < AnzahlParameter; ++i) {
      Textfeld& feld = fenster.Parameterfeld(i);
      const std::string text = std::to_string(satz.Parameter(i).Wert);
      // Only fields whose text differs are written, so edits that already agree stay untouched.
      if (feld.Text() != text) feld.TextSetzen(text);
    }
    if (fenster.Mittelast() != satz.Mittelast) fenster.MittelastSetzen(satz.Mittelast);
    if (fenster.Kappen() != satz.Kappen) fenster.KappenSetzen(satz.Kappen);
    if (fenster.Blaetter() != satz.Blaetter) fenster.BlaetterSetzen(satz.Blaetter);
  }
  if (baum.Satz.Stamm != stammVorher) fenster.NeuZeichnen();
  return ergebnis;
}

Status DokumentWiederherstellen(const Baumdokument& dokument, OffenerBaum& baum,
                                Dateifenster& fenster) {
  CBlatt& blatt = baum.Blatt;
  blatt.Topologie = dokument.Topologie;
  // The count edit serves the generated topologies only (as after choosing
  // a topology or importing a leaf object).
  const bool zahlAktiv =
      dokument.Topologie == TopologieFaecher || dokument.Topologie == TopologieMittelpunkt;
  // Set before applying, so that the controls written during DokumentAnwenden see the right state.
  fenster.DreieckzahlAktivieren(zahlAktiv);
  Dokumenttexturen bilder(dokument);
  const Status ergebnis = DokumentAnwenden(dokument.Inhalt, baum, fenster, bilder);
  // After the rebuild, the count control is moved to the leaf's triangle count, which the
  // document's leaf may have changed.
  fenster.DreieckzahlPosition(blatt.AnzahlDreiecke.Wert);
  return ergebnis;
}
