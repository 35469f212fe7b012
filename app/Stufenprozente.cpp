#include "Stufenprozente.h"

#include <cmath>

#include "language/Sprache.h"

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

Fehler Abgelehnt(const QString& text) { return FehlerMit(Fehlerart::Eingabe, text.toStdString()); }

}  // namespace

Stufenanteile Stufenprozente::Anteile() const {
  Stufenanteile anteile;
  // As the command line's --lod-shares turns its percentages into shares.
  for (int k = 0; k < 3; ++k) anteile.Anteil[k] = float(Prozent[k] / 100.0);
  return anteile;
}

QString ProzentText(double prozent) { return QString::number(prozent, 'g', 8); }

Ergebnis<Stufenprozente> StufenprozenteLesen(const QString (&texte)[3]) {
  Stufenprozente p;
  for (int k = 0; k < 3; ++k) {
    QString text = texte[k].trimmed();
    if (text.endsWith(QLatin1Char('%'))) text = text.chopped(1).trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool zahl = false;
    const double d = text.toDouble(&zahl);
    const QString stufe = QString::number(k + 1);
    if (!zahl || !std::isfinite(d))
      return Abgelehnt(L("LOD%1: \xE2\x80\x9C%2\xE2\x80\x9D is not a number.").arg(stufe, texte[k].trimmed()));
    // A share so small that it is no float above 0 is 0.
    if (!(d > 0.0 && d <= 100.0) || !(float(d / 100.0) > 0.0f))
      return Abgelehnt(L("LOD%1: a share must be above 0 and at most 100 percent of LOD0's triangles.").arg(stufe));
    if (k > 0 && d > p.Prozent[k - 1])
      return Abgelehnt(L("LOD%1: a share must be at most that of LOD%2 (%3 percent): no level has more "
                         "triangles than the one before.")
                           .arg(stufe, QString::number(k), ProzentText(p.Prozent[k - 1])));
    p.Prozent[k] = d;
  }
  // Percentages in order give shares in order: rounding to float keeps it.
  return p;
}
