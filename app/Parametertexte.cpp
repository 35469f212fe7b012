#include "Parametertexte.h"

#include <QLocale>
#include <QStringList>

#include "geometry/Neuaufbau.h"
#include "language/Parameterbeschriftung.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

QString Zahl(uint64_t n) {
  if (n == UINT64_MAX) return QStringLiteral("more than 10^19");
  return QLocale(QLocale::English).toString(qulonglong(n));
}

bool Passt(const Baumumfang& u) {
  return u.Zweige <= MaxZweige && u.Dreiecke <= MaxDreiecke && u.Punkte <= MaxPunkte &&
         u.Exportbytes <= MaxExportbytes && u.Ausdehnung <= MaxAusdehnung;
}

CParameterSatz SatzAus(const Baumdokument& dokument) {
  CParameterSatz satz;  // the limits
  for (int i = 0; i < AnzahlParameter; ++i)
    satz.Parameter(i).Wert = dokument.Inhalt.Werte[std::size_t(i)];
  satz.Mittelast = dokument.Inhalt.Mittelast;
  satz.Kappen = dokument.Inhalt.Kappen;
  satz.Blaetter = dokument.Inhalt.Blaetter;
  return satz;
}

// The largest value of parameter `index` between `von` (fits) and `bis`
// (does not) that fits; every count grows with these parameters.
int32_t GroessterPassender(CParameterSatz satz, int index, int32_t von, int32_t bis,
                           const Blattumfang& blatt) {
  CParameter& p = satz.Parameter(index);
  int32_t gut = von, schlecht = bis;
  while (schlecht - gut > 1) {
    const int32_t mitte = gut + (schlecht - gut) / 2;
    p.Wert = mitte;
    (Passt(UmfangVorhersagen(satz, blatt)) ? gut : schlecht) = mitte;
  }
  return gut;
}

QString Gesetzt(int index, int32_t wert) {
  return L("Set \xE2\x80\x9C%1\xE2\x80\x9D to %2 or less.")
      .arg(Parametertext(index), QLocale(QLocale::English).toString(wert));
}
}  // namespace

QString Parametertext(int index) {
  return QString::fromStdString(ParameterBeschriftung(index));
}

QString Groessenhinweis(const Baumdokument& neu, const CBlatt& blattmodell, int index,
                        int32_t alterWert) {
  const Blattumfang blatt = UmfangVon(blattmodell);
  const CParameterSatz satz = SatzAus(neu);
  const Baumumfang u = UmfangVorhersagen(satz, blatt);
  if (Passt(u)) return {};
  if (!(u.Ausdehnung <= MaxAusdehnung))
    return L("The leaf's coordinates are too large: the tree's points would not be finite "
             "numbers. Use another leaf.");

  QStringList zuviel;
  const auto vergleich = [&](uint64_t n, uint64_t grenze, const char* was) {
    if (n > grenze) zuviel << L(was).arg(Zahl(n), Zahl(grenze));
  };
  vergleich(u.Zweige, MaxZweige, "%1 branches (at most %2)");
  vergleich(u.Dreiecke, MaxDreiecke, "%1 triangles (at most %2)");
  vergleich(u.Punkte, MaxPunkte, "%1 points (at most %2)");
  vergleich(u.Exportbytes, MaxExportbytes, "%1 bytes as a VRML2 file (at most %2)");
  const QString text = L("This tree would be too large: %1.").arg(zuviel.join(QStringLiteral(", "))) + " ";

  // The parameter just changed, brought back as far as it has to.
  if (index >= 0) {
    const int32_t neuerWert = neu.Inhalt.Werte[std::size_t(index)];
    CParameterSatz alt = satz;
    alt.Parameter(index).Wert = alterWert;
    if (neuerWert > alterWert && Passt(UmfangVorhersagen(alt, blatt)))
      return text + Gesetzt(index, GroessterPassender(satz, index, alterWert, neuerWert, blatt));
  }
  // Else the first that fits when lowered alone.
  static const char* const Reihenfolge[] = {"AnzahlZweige", "AnzahlKnoten", "RekursionStop",
                                            "AnzahlBlaetter", "BlattStufen", "AnzahlSegmente",
                                            "AnzahlSeiten", "VerhSeitenast", "VerhNaechster", "Laenge"};
  for (const char* name : Reihenfolge) {
    const int i = Parameterindex(name);
    CParameterSatz probe = satz;
    CParameter& p = probe.Parameter(i);
    const int32_t wert = p.Wert;
    p.Wert = p.Min;
    if (wert <= p.Min || !Passt(UmfangVorhersagen(probe, blatt))) continue;
    return text + Gesetzt(i, GroessterPassender(satz, i, p.Min, wert, blatt));
  }
  return text + L("Use a leaf with fewer points or triangles.");
}
