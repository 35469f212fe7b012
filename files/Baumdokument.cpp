#include "Baumdokument.h"

#include <cstring>

#include "Dateinamen.h"
#include "Texturablage.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

constexpr std::size_t Texelbytes = std::size_t(TexturGroesse) * TexturGroesse * 4;

template <typename T>
bool Bitgleich(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
bool Bitgleich(const std::vector<T>& a, const std::vector<T>& b) {
  return a.size() == b.size() &&
         (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

bool BilderGleich(const Texturbild& a, const Texturbild& b) {
  if (a == b) return true;
  return a && b && *a == *b;
}

// The leaf count edit lives on the leaf page: show that page while it is
// written when the tree page is up.
void BlattUebernehmen(const DryxInhalt& inhalt, CBlatt& blatt, Dateifenster& fenster,
                      bool baumseite) {
  if (baumseite) fenster.SeiteZeigen(false);
  blatt.Punkte = inhalt.Punkte;
  blatt.Dreiecke = inhalt.Dreiecke;
  blatt.AnzahlPunkte = int32_t(inhalt.Punkte.size());
  blatt.AnzahlDreiecke.Wert = int32_t(inhalt.Dreiecke.size());
  // A point picked for dragging may not exist in the new leaf.
  blatt.AuswahlPunkt = -1;
  fenster.Dreieckzahlfeld().TextSetzen(std::to_string(blatt.AnzahlDreiecke.Wert));
  if (baumseite) fenster.SeiteZeigen(true);
}

void TexturLabel(Dateifenster& fenster, int art, const std::string& text) {
  if (art == Blatttextur)
    fenster.BlattTexturLabel(text);
  else
    fenster.BorkeTexturLabel(text);
}

// The pictures a captured document carries.
class Dokumenttexturen : public Texturquelle {
public:
  Dokumenttexturen(const Baumdokument& dokument, CTexturen& texturen, uint8_t* blattPixel,
                   uint8_t* borkePixel)
      : m_dokument(dokument), m_texturen(texturen), m_blattPixel(blattPixel),
        m_borkePixel(borkePixel) {}

  void Setzen(int art, const std::string& name, Dateifenster& fenster) override {
    const bool blatt = art == Blatttextur;
    bool& geladen = blatt ? m_texturen.BlattGeladen : m_texturen.BorkeGeladen;
    std::string& gespeichert = blatt ? m_texturen.BlattName : m_texturen.BorkeName;
    uint8_t* pixel = blatt ? m_blattPixel : m_borkePixel;
    const Texturbild& bild = blatt ? m_dokument.BlattBild : m_dokument.BorkeBild;

    if (name.empty() || !bild || bild->size() != Texelbytes) {
      if (!geladen) return;
      geladen = false;
      TexturLabel(fenster, art, "-");
      if (blatt) fenster.TrimmAktivieren(false);
      return;
    }
    const bool gleich = geladen && gespeichert == name &&
                        std::memcmp(pixel, bild->data(), Texelbytes) == 0;
    if (gleich) return;
    std::memcpy(pixel, bild->data(), Texelbytes);
    geladen = true;
    gespeichert = name;
    TexturLabel(fenster, art, Kleinbuchstaben(name));
    // As after loading the picture from its file.
    m_texturen.Textur_zeigen = true;
    fenster.TrimmAktivieren(true);
    fenster.TexturZeigenAnbieten();
  }

private:
  const Baumdokument& m_dokument;
  CTexturen& m_texturen;
  uint8_t* m_blattPixel;
  uint8_t* m_borkePixel;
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
         BilderGleich(BlattBild, o.BlattBild) && BilderGleich(BorkeBild, o.BorkeBild);
}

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
  }
  if (texturen.BorkeGeladen) {
    inhalt.BorkeName = texturen.BorkeName;
    dokument.BorkeBild = vorrat.Erfassen(borkePixel, Borketextur);
  }
  dokument.Topologie = blatt.Topologie;
  return dokument;
}

void Ordnertexturen::Setzen(int art, const std::string& name, Dateifenster& fenster) {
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
  if (bild.empty())
    m_fehlend += (m_fehlend.empty() ? "" : ", ") + name;
  else
    TexturLaden(bild, art, fenster, m_skalierer, name);
}

void Ordnertexturen::FehlendeMelden(Dateifenster& fenster) const {
  if (m_fehlend.empty()) return;
  std::string wo;
  for (const std::string& o : m_ordner) wo += (wo.empty() ? "" : ", ") + (o.empty() ? "." : o);
  fenster.Meldung(LanText("Texture pictures not found:") + " " + m_fehlend + ". " +
                  LanText("Looked in:") + " " + wo);
}

NeuaufbauErgebnis DokumentAnwenden(const DryxInhalt& inhalt, CBlatt& blatt, Dateifenster& fenster,
                                   Texturquelle& texturen) {
  {
    AktualisierungSperre sperre;
    blatt.TexturkoordinatenLoeschen();
    const bool baumseite = fenster.BaumseiteAktiv();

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
    if (baumseite) {
      fenster.SeiteZeigen(false);
      fenster.SeiteZeigen(true);
    }

    if (inhalt.HatZufall) {
      for (int i = 0; i < Zufallsgroesse; ++i) Zufallstabelle[i] = inhalt.Zufall[std::size_t(i)];
      Zufallsindex = 0;
    }
    // A texture load clears the guard when it finishes; nothing after this
    // point depends on it.
    texturen.Setzen(Blatttextur, inhalt.BlattName, fenster);
    texturen.Setzen(Borketextur, inhalt.BorkeName, fenster);
  }
  return Neuaufbau(fenster, blatt);
}

NeuaufbauErgebnis DokumentWiederherstellen(const Baumdokument& dokument, CBlatt& blatt,
                                           CTexturen& texturen, uint8_t* blattPixel,
                                           uint8_t* borkePixel, Dateifenster& fenster) {
  blatt.Topologie = dokument.Topologie;
  // The count edit serves the generated topologies only (as after choosing
  // a topology or importing a leaf object).
  const bool zahlAktiv =
      dokument.Topologie == TopologieFaecher || dokument.Topologie == TopologieMittelpunkt;
  fenster.DreieckzahlAktivieren(zahlAktiv);
  Dokumenttexturen bilder(dokument, texturen, blattPixel, borkePixel);
  const NeuaufbauErgebnis ergebnis = DokumentAnwenden(dokument.Inhalt, blatt, fenster, bilder);
  fenster.DreieckzahlPosition(blatt.AnzahlDreiecke.Wert);
  return ergebnis;
}
