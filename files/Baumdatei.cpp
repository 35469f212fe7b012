#include "Baumdatei.h"

#include <cmath>

#include "Baumdokument.h"
#include "Byteleser.h"
#include "base/DateiLesen.h"
#include "Dateinamen.h"
#include "OffenerBaum.h"
#include "SicheresSchreiben.h"
#include "Texturablage.h"
#include "geometry/Neuaufbau.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

// Far above any real tree file (at most 10000 points, a few thousand
// triangles); a larger file is not read into memory.
constexpr std::uint64_t MaxDryxDatei = 64ULL * 1024 * 1024;

// The range of every entry of the random table (multiples of 0.005).
constexpr float ZufallMin = -0.5f;
constexpr float ZufallMax = 0.495f;

// Parameter indices (order of CParameterSatz) in the order a file stores
// them, with the version each one came with.
struct Feld {
  int index;
  int ab;
};
constexpr int iAnzahlKnoten = 0, iRekursionStop = 1, iAnzahlZweige = 2, iKippwinkel = 3,
              iBlattwinkel = 4, iDrehwinkel = 5, iVerhNaechster = 6, iVerhSeitenast = 7,
              iLaenge = 8, iRadius = 9, iMinRad = 10, iAnzahlSeiten = 11, iAnzahlSegmente = 12,
              iZufall = 13, iGravitation = 14, iGravitationBlaetter = 15, iBiegung_x = 16,
              iBiegung_z = 17, iBlattgroesse = 18, iBlattbreite = 19, iAnzahlBlaetter = 20,
              iBlattStufen = 21;

constexpr Feld FelderVorStiel[] = {
    {iAnzahlKnoten, 1},   {iRekursionStop, 8},       {iAnzahlZweige, 1},   {iKippwinkel, 1},
    {iDrehwinkel, 1},     {iVerhNaechster, 1},       {iVerhSeitenast, 1},  {iLaenge, 1},
    {iRadius, 1},         {iMinRad, 10},             {iAnzahlSeiten, 1},   {iAnzahlSegmente, 4},
    {iZufall, 1},         {iGravitation, 2},         {iGravitationBlaetter, 11},
    {iBiegung_x, 3},      {iBiegung_z, 18},          {iBlattwinkel, 15}};
constexpr Feld FelderNachStiel[] = {
    {iBlattgroesse, 1}, {iBlattbreite, 1}, {iAnzahlBlaetter, 1}, {iBlattStufen, 1}};

// Value of a field a version lacks.
int32_t Ersatzwert(int index, const DryxInhalt& inhalt) {
  switch (index) {
    case iRekursionStop: return 16;
    case iMinRad: return 2;
    case iAnzahlSegmente: return 1;
    case iGravitationBlaetter: return inhalt.Werte[iGravitation];
    default: return 0;
  }
}

class Parser {
public:
  Parser(const std::string& daten, DryxInhalt& inhalt) : m_leser(daten), m_inhalt(inhalt) {}

  Status Lesen() {
    if (!Int(m_inhalt.Version)) return Fehler("the file is empty or too short");
    const int32_t v = m_inhalt.Version;
    if (v > DryxVersion)
      return FehlerMit(Fehlerart::Beschaedigt, LanText("newer dryx-file. Please use the newest program-version."));
    if (v < 1) return Fehler("unknown version " + std::to_string(v));

    if (v >= 16) {
      float ansicht;
      for (int i = 0; i < 5; ++i)
        if (Status s = Zahl(ansicht, "view"); !s) return s;
    }
    for (const Feld& f : FelderVorStiel)
      if (Status s = Parameter(f); !s) return s;
    // Files before 18 bent in coarser steps.
    if (v < 18)
      m_inhalt.Werte[iBiegung_x] = int32_t(double(m_inhalt.Werte[iBiegung_x]) * 0.4);
    if (v >= 15)
      if (Status s = Vektor(m_inhalt.Stielpunkt, "stem point"); !s) return s;
    for (const Feld& f : FelderNachStiel)
      if (Status s = Parameter(f); !s) return s;

    int32_t mittelast = 0, kappen = 0, blaetter = 0;
    if (!Int(mittelast)) return Kurz();
    if (v >= 19 && !Int(kappen)) return Kurz();
    if (!Int(blaetter)) return Kurz();
    m_inhalt.Mittelast = mittelast != 0;
    m_inhalt.Kappen = kappen != 0;
    m_inhalt.Blaetter = blaetter != 0;

    if (v == 6)
      if (Status s = AlteBlattform(); !s) return s;
    if (v >= 12)
      if (Status s = Dreier(m_inhalt.Blattfarbe.R, m_inhalt.Blattfarbe.G, m_inhalt.Blattfarbe.B, "leaf colour"); !s)
        return s;
    if (v >= 16)
      if (Status s = Dreier(m_inhalt.Stammfarbe.R, m_inhalt.Stammfarbe.G, m_inhalt.Stammfarbe.B, "wood colour"); !s)
        return s;
    if (v >= 7)
      if (Status s = Blattform(); !s) return s;
    if (v >= 14)
      if (Status s = Texturkoordinaten(); !s) return s;
    if (v >= 5) {
      int32_t index;
      if (!Int(index) || !m_leser.Reicht(Zufallsgroesse, 4)) return Kurz();
      // The stored read position is not used: every rebuild starts at 0.
      for (float& wert : m_inhalt.Zufall) {
        Float(wert);
        // Written only by the table generator; anything else would grow a
        // tree no table of the program can.
        if (!(wert >= ZufallMin && wert <= ZufallMax))
          return Beschaedigt("an entry of the random table is " + Zahltext(wert) + ", outside -0.5 to 0.495");
      }
      m_inhalt.HatZufall = true;
    }
    if (v >= 9)
      if (Status s = Name(m_inhalt.BlattName, "leaf"); !s) return s;
    if (v >= 10)
      if (Status s = Name(m_inhalt.BorkeName, "bark"); !s) return s;
    // The file ends after its last field.
    if (m_leser.Rest() != 0)
      return Beschaedigt(std::to_string(m_leser.Rest()) + " bytes follow the end of the tree (at byte " +
                         std::to_string(m_leser.Position()) + ")");
    return {};
  }

private:
  bool Int(int32_t& w) { return m_leser.Int32(w); }
  bool Float(float& w) { return m_leser.Float(w); }
  // A float that must be a finite number.
  Status Zahl(float& w, const char* was) {
    if (!Float(w)) return Kurz();
    if (std::isfinite(w)) return {};
    return Beschaedigt(std::string("a number of the ") + was + " is " + Zahltext(w) + " (at byte " +
                       std::to_string(m_leser.Position() - 4) + ")");
  }
  // Three finite numbers: a point or a colour.
  Status Dreier(float& a, float& b, float& c, const char* was) {
    if (Status s = Zahl(a, was); !s) return s;
    if (Status s = Zahl(b, was); !s) return s;
    return Zahl(c, was);
  }
  Status Vektor(CVektor& p, const char* was) { return Dreier(p.x, p.y, p.z, was); }
  bool Dreieck(CDreieck& d) { return Int(d.a) && Int(d.b) && Int(d.c); }

  // Every refusal of the reader: the file's contents are not a tree file.
  static Status Fehler(const std::string& text) { return FehlerMit(Fehlerart::Beschaedigt, text); }
  static Status Beschaedigt(const std::string& text) { return Fehler("the file is damaged: " + text); }
  static std::string Zahltext(float w) {
    if (std::isnan(w)) return "NaN";
    if (std::isinf(w)) return w > 0 ? "infinity" : "-infinity";
    return std::to_string(w);
  }
  Status Kurz() const {
    return Fehler("the file ends early (at byte " + std::to_string(m_leser.Position()) + ")");
  }

  Status Parameter(const Feld& f) {
    if (m_inhalt.Version < f.ab) {
      m_inhalt.Werte[f.index] = Ersatzwert(f.index, m_inhalt);
      return {};
    }
    if (!Int(m_inhalt.Werte[f.index])) return Kurz();
    return {};
  }

  // Checks a count against the limit and the bytes that remain.
  Status Anzahl(int32_t& n, uint64_t bytesJe, int32_t max, const char* was) {
    if (!Int(n)) return Kurz();
    if (n < 0) return Fehler(std::string("negative number of ") + was);
    if (n > max)
      return Fehler(std::string("too many ") + was + " (" + std::to_string(n) + ", at most " + std::to_string(max) +
                    ")");
    if (!m_leser.Reicht(uint64_t(n), bytesJe))
      return Fehler(std::string("the file is too short for its ") + std::to_string(n) + " " + was);
    return {};
  }

  // Only after the count was checked against the remaining bytes.
  Status Punkte(int32_t p) {
    m_inhalt.Punkte.resize(std::size_t(p));
    for (CVektor& punkt : m_inhalt.Punkte)
      if (Status s = Vektor(punkt, "leaf points"); !s) return s;
    return {};
  }

  // Version 6: points only; the leaf is a fan around point 0.
  Status AlteBlattform() {
    int32_t p;
    if (Status s = Anzahl(p, 12, MaxBlattPunkte, "leaf points"); !s) return s;
    if (p < 2) return Fehler("a leaf of " + std::to_string(p) + " points");
    if (Status s = Punkte(p); !s) return s;
    m_inhalt.Dreiecke.resize(std::size_t(p - 2));
    for (int32_t i = 0; i < p - 2; ++i) m_inhalt.Dreiecke[std::size_t(i)] = {0, i + 1, i + 2};
    m_inhalt.HatBlatt = true;
    return {};
  }

  Status Blattform() {
    int32_t p, t;
    if (Status s = Anzahl(p, 12, MaxBlattPunkte, "leaf points"); !s) return s;
    if (!Int(t)) return Kurz();
    if (t < 0) return Fehler("negative number of leaf triangles");
    if (!m_leser.Reicht(uint64_t(p) * 12 + uint64_t(t) * 12, 1))
      return Fehler("the file is too short for its leaf of " + std::to_string(p) + " points and " +
                    std::to_string(t) + " triangles");
    if (Status s = Punkte(p); !s) return s;
    m_inhalt.Dreiecke.resize(std::size_t(t));
    for (CDreieck& d : m_inhalt.Dreiecke) {
      Dreieck(d);
      if (!InBereich(d, p)) return Fehler("a leaf triangle refers to a point that does not exist");
    }
    m_inhalt.HatBlatt = true;
    return {};
  }

  Status Texturkoordinaten() {
    int32_t c, s;
    if (!Int(c) || !Int(s)) return Kurz();
    if (c < 0 || s < 0) return Fehler("negative number of texture coordinates");
    if (!m_leser.Reicht(uint64_t(c) * 8 + uint64_t(s) * 12, 1))
      return Fehler("the file is too short for its " + std::to_string(c) + " texture coordinates and " +
                    std::to_string(s) + " texture triangles");
    m_inhalt.Texturpunkte.resize(std::size_t(c));
    for (CTexturpunkt& tp : m_inhalt.Texturpunkte) {
      if (Status st = Zahl(tp.s, "texture coordinates"); !st) return st;
      if (Status st = Zahl(tp.t, "texture coordinates"); !st) return st;
    }
    m_inhalt.Texturdreiecke.resize(std::size_t(s));
    for (CDreieck& d : m_inhalt.Texturdreiecke) {
      Dreieck(d);
      if (c != 0 && !InBereich(d, c))
        return Fehler("a texture triangle refers to a texture coordinate that does not exist");
    }
    // Every leaf triangle takes its texture corners from its own entry.
    if (c != 0 && m_inhalt.Dreiecke.size() > std::size_t(s))
      return Fehler("fewer texture triangles than leaf triangles");
    return {};
  }

  Status Name(std::string& name, const char* art) {
    int32_t laenge;
    if (!Int(laenge)) return Kurz();
    if (laenge < 0 || laenge > MaxTexturname)
      return Fehler(std::string("the ") + art + " texture name has " + std::to_string(laenge) +
                    " characters (at most " + std::to_string(MaxTexturname) + ")");
    if (!m_leser.Bytes(std::size_t(laenge), name)) return Kurz();
    if (name.find('\0') != std::string::npos)
      return Fehler(std::string("the ") + art + " texture name holds a zero byte");
    // The export would write it between quotes.
    if (const Status zeichen = TexturnamePruefen(name); !zeichen)
      return Fehler(std::string("the ") + art + " texture name " + zeichen.Problem().Meldung);
    // Names are stored without a directory; never follow one out of the folder.
    name = Dateiname(name);
    if (name == "." || name == "..") name.clear();
    return {};
  }

  static bool InBereich(const CDreieck& d, int32_t n) {
    return d.a >= 0 && d.a < n && d.b >= 0 && d.b < n && d.c >= 0 && d.c < n;
  }

  Byteleser m_leser;
  DryxInhalt& m_inhalt;
};

// Done when the rebuild will take the tree the file describes, else why
// not. Values outside their limits are not taken by the rebuild, so they do
// not count here either.
Status GroesseDerDatei(const DryxInhalt& inhalt, const CParameterSatz& aktuell,
                            const CBlatt& aktuellesBlatt) {
  CParameterSatz probe = aktuell;
  probe.Stamm = nullptr;  // a copy of the values only; the skeleton stays with its owner
  for (int i = 0; i < AnzahlParameter; ++i) {
    CParameter& p = probe.Parameter(i);
    const int32_t wert = inhalt.Werte[std::size_t(i)];
    if (wert >= p.Min && wert <= p.Max) p.Wert = wert;
  }
  probe.Mittelast = inhalt.Mittelast;
  probe.Kappen = inhalt.Kappen;
  probe.Blaetter = inhalt.Blaetter;
  // The leaf the tree will carry: the file's, or the current one.
  CBlatt blatt;
  blatt.Punkte = inhalt.HatBlatt ? inhalt.Punkte : aktuellesBlatt.Punkte;
  blatt.Dreiecke = inhalt.HatBlatt ? inhalt.Dreiecke : aktuellesBlatt.Dreiecke;
  blatt.AnzahlPunkte = inhalt.HatBlatt ? int32_t(inhalt.Punkte.size()) : aktuellesBlatt.AnzahlPunkte;
  blatt.AnzahlDreiecke.Wert =
      inhalt.HatBlatt ? int32_t(inhalt.Dreiecke.size()) : aktuellesBlatt.AnzahlDreiecke.Wert;
  blatt.Stielpunkt = inhalt.Stielpunkt;
  blatt.Texturpunkte = inhalt.Texturpunkte;
  blatt.Texturdreiecke = inhalt.Texturdreiecke;
  blatt.AnzahlTexturpunkte = int32_t(inhalt.Texturpunkte.size());
  blatt.AnzahlTexturdreiecke = int32_t(inhalt.Texturdreiecke.size());
  return GroessePruefen(probe, UmfangVon(blatt));
}

}  // namespace

Ergebnis<DryxInhalt> DryxParsen(const std::string& daten) {
  DryxInhalt inhalt;
  if (const Status gelesen = Parser(daten, inhalt).Lesen(); !gelesen) return gelesen.Problem();
  return inhalt;
}

Ergebnis<DryxInhalt> DryxLesen(const std::string& pfad, const CParameterSatz& aktuell,
                               const CBlatt& aktuellesBlatt) {
  std::string daten;
  // Regular files only: a FIFO would hang the program, a folder misread.
  const Leseausgang gelesen = DateiLesen(pfad, MaxDryxDatei, daten);
  if (gelesen != Leseausgang::Gelesen)
    return FehlerMit(Fehlerart::Datei, pfad + ": " + Lesefehlertext(gelesen) + "; the file was not loaded.",
                     pfad);
  Ergebnis<DryxInhalt> inhalt = DryxParsen(daten);
  if (!inhalt) {
    Fehler f = inhalt.Problem();
    // A newer version says so in its own words; damage names the file.
    if (f.Meldung != LanText("newer dryx-file. Please use the newest program-version."))
      f.Meldung = pfad + ": " + f.Meldung + "; the file was not loaded.";
    f.Datei = pfad;
    return f;
  }
  // A tree too large to grow is refused before anything is taken.
  const Status passt = GroesseDerDatei(inhalt.Wert(), aktuell, aktuellesBlatt);
  if (!passt)
    return FehlerMit(Fehlerart::Grenze, pfad + ": " + passt.Problem().Meldung + " The file was not loaded.",
                     pfad);
  return inhalt;
}

Ergebnis<Ladebericht> DryxLaden(const std::string& pfad, OffenerBaum& baum, Dateifenster& fenster,
                                Bildskalierer& skalierer, const std::string& texturOrdner,
                                const std::string& ersatzOrdner) {
  // The whole file is read and checked before anything changes, so a
  // refused file (a newer version too) leaves tree, leaf and textures as
  // they were instead of half-cleared.
  const Ergebnis<DryxInhalt> gelesen = DryxLesen(pfad, baum.Satz, baum.Blatt);
  if (!gelesen) return gelesen.Problem();
  return DryxAnwenden(gelesen.Wert(), pfad, baum, fenster, skalierer, texturOrdner, ersatzOrdner);
}

Ergebnis<Ladebericht> DryxAnwenden(const DryxInhalt& inhalt, const std::string& pfad, OffenerBaum& baum,
                                   Dateifenster& fenster, Bildskalierer& skalierer,
                                   const std::string& texturOrdner, const std::string& ersatzOrdner) {
  Ordnertexturen texturen(ersatzOrdner.empty() ? std::vector<std::string>{texturOrdner}
                                               : std::vector<std::string>{texturOrdner, ersatzOrdner},
                          skalierer);
  const Status ergebnis = DokumentAnwenden(inhalt, baum, fenster, texturen);
  fenster.Zustand().AnsichtZuruecksetzen();
  fenster.DryxLabel(Kleinbuchstaben(OhneEndung(pfad)) + ".dryx");
  if (!ergebnis) return FehlerMit(ergebnis.Problem().Art, ergebnis.Problem().Meldung, pfad);
  Ladebericht bericht;
  bericht.Hinweise = texturen.Hinweise();
  const std::string ausserhalb = ParameterAusserhalb(inhalt, baum.Satz);
  if (!ausserhalb.empty()) bericht.Hinweise.push_back(pfad + ": " + ausserhalb);
  return bericht;
}

std::string ParameterAusserhalb(const DryxInhalt& inhalt, const CParameterSatz& satz) {
  std::string liste;
  for (int i = 0; i < AnzahlParameter; ++i) {
    const CParameter& p = satz.Parameter(i);
    const int32_t wert = inhalt.Werte[std::size_t(i)];
    if (wert >= p.Min && wert <= p.Max) continue;
    if (!liste.empty()) liste += ", ";
    liste += std::string(Parametername(i)) + " " + std::to_string(wert) + " (" + std::to_string(p.Min) +
             " to " + std::to_string(p.Max) + "; " + std::to_string(p.Wert) + " used)";
  }
  if (liste.empty()) return {};
  return "values outside their limits were not taken: " + liste + ".";
}

std::string DryxInhaltErzeugen(const OffenerBaum& baum, const Fensterzustand& zustand) {
  const CParameterSatz& satz = baum.Satz;
  const CBlatt& Blatt = baum.Blatt;
  Byteschreiber s;
  s.Int32(DryxVersion);
  s.Float(zustand.Drehung_x);
  s.Float(zustand.Drehung_y);
  s.Float(zustand.Verschiebung_x);
  s.Float(zustand.Verschiebung_y);
  s.Float(zustand.Abstand);
  for (const Feld& f : FelderVorStiel) s.Int32(satz.Parameter(f.index).Wert);
  s.Float(Blatt.Stielpunkt.x);
  s.Float(Blatt.Stielpunkt.y);
  s.Float(Blatt.Stielpunkt.z);
  for (const Feld& f : FelderNachStiel) s.Int32(satz.Parameter(f.index).Wert);
  s.Int32(satz.Mittelast ? 1 : 0);
  s.Int32(satz.Kappen ? 1 : 0);
  s.Int32(satz.Blaetter ? 1 : 0);
  for (const Farbe& f : {zustand.Blattfarbe, zustand.Stammfarbe}) {
    s.Float(f.R);
    s.Float(f.G);
    s.Float(f.B);
  }
  // The arrays define the counts, so the file can never promise more than it holds.
  s.Int32(int32_t(Blatt.Punkte.size()));
  s.Int32(int32_t(Blatt.Dreiecke.size()));
  for (const CVektor& p : Blatt.Punkte) {
    s.Float(p.x);
    s.Float(p.y);
    s.Float(p.z);
  }
  for (const CDreieck& d : Blatt.Dreiecke) {
    s.Int32(d.a);
    s.Int32(d.b);
    s.Int32(d.c);
  }
  s.Int32(int32_t(Blatt.Texturpunkte.size()));
  s.Int32(int32_t(Blatt.Texturdreiecke.size()));
  for (const CTexturpunkt& t : Blatt.Texturpunkte) {
    s.Float(t.s);
    s.Float(t.t);
  }
  for (const CDreieck& d : Blatt.Texturdreiecke) {
    s.Int32(d.a);
    s.Int32(d.b);
    s.Int32(d.c);
  }
  s.Int32(baum.Zufallsindex);
  for (float w : baum.Zufallstabelle) s.Float(w);
  // A name is stored only while its texture is loaded.
  const auto name = [&s](bool geladen, const std::string& text) {
    s.Int32(geladen ? int32_t(text.size()) : 0);
    if (geladen) s.Bytes(text);
  };
  name(baum.Texturen.BlattGeladen, baum.Texturen.BlattName);
  name(baum.Texturen.BorkeGeladen, baum.Texturen.BorkeName);
  return s.Daten();
}

Status DryxSpeichern(const std::string& pfad, const OffenerBaum& baum, const Fensterzustand& zustand) {
  return SicherSchreiben(pfad, DryxInhaltErzeugen(baum, zustand));
}
