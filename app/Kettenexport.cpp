#include "Kettenexport.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <optional>
#include <memory>
#include <vector>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "bake/Plakatbacken.h"
#include "files/Detailquelle.h"
#include "files/PngSchreiben.h"
#include "files/Texturen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

Exportergebnis FbxKette(const std::string& pfad, const Kettenquelle& quelle, const Exportaussehen& aussehen,
                        const Kettenfortschritt& fortschritt) {
  std::vector<std::unique_ptr<Detailquelle>> quellen;
  std::vector<Exportquelle*> stufen;
  for (int i = 0; i < NetzStufen; ++i) {
    quellen.push_back(std::make_unique<Detailquelle>(
        *quelle.Baumwert, *quelle.Gewachsen, StufenDetail(*quelle.Baumwert, *quelle.Gewachsen, i, quelle.Anteile)));
    stufen.push_back(quellen.back().get());
  }
  return FbxKetteSpeichern(pfad, stufen, aussehen, {}, quelle.Plakat, fortschritt);
}

// The billboard's quads and picture as the chain's writers take them.
Fbxplakat PlakatAlsNetz(const Plakatbild& plakat) {
  Fbxplakat netz;
  const Plakat& g = plakat.Geometrie;
  netz.Positionen = g.Positionen;
  netz.Normalen = g.Normalen;
  netz.Texturkoordinaten = g.Texturkoordinaten;
  netz.Indizes = g.Indizes;
  netz.Png = PngKodieren(plakat.Bild.Pixel.data(), plakat.Bild.Breite, plakat.Bild.Hoehe, 4);
  return netz;
}

}  // namespace

Baum ProgrammBaum() {
  Baum baum;
  baum.Satz = ParameterSatz;
  baum.Satz.Stamm = nullptr;
  std::copy(std::begin(Zufallstabelle), std::end(Zufallstabelle), baum.Zufallstabelle.begin());
  baum.Blatt = Blatt;
  return baum;
}

std::map<std::string, Kettenschreiber>& Kettenformate() {
  static std::map<std::string, Kettenschreiber> formate{{".fbx", FbxKette}};
  return formate;
}

void Hauptfenster::KetteSpeichern() {
  QStringList muster;
  for (const auto& [endung, schreiber] : Kettenformate()) muster << "*" + QString::fromStdString(endung);
  Dateiwahl wahl;
  wahl.Speichern = true;
  wahl.Titel = L("save") + " " + L("LOD chain");
  wahl.Filter = L("LOD chain") + QStringLiteral(" (%1)").arg(muster.join(' '));
  wahl.Dateiname = m_dokumentpfad.isEmpty() ? QString() : QFileInfo(m_dokumentpfad).completeBaseName() + ".fbx";
  QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  std::string endung = QFileInfo(pfad).suffix().toLower().toStdString();
  endung = endung.empty() ? std::string() : "." + endung;
  if (Kettenformate().count(endung) == 0) {
    pfad += ".fbx";
    endung = ".fbx";
  }
  if (!UeberschreibenErlaubt(pfad)) return;

  // Growing, the billboard's bake and each level written are the steps.
  const int gesamt = 2 + AlleStufen;
  QProgressDialog fortschritt(QStringLiteral("Writing the levels of detail…"), QString(), 0, gesamt, this);
  fortschritt.setObjectName(QStringLiteral("Kettenfortschritt"));
  fortschritt.setWindowModality(Qt::WindowModal);
  fortschritt.setMinimumDuration(0);
  fortschritt.setValue(0);

  const Baum baum = ProgrammBaum();
  const Skelett skelett = SkelettWachsen(baum, 2);
  fortschritt.setValue(1);
  std::optional<Fbxplakat> plakat;
  std::string plakatfehler;
  {
    m_ansicht->makeCurrent();
    Ergebnis<Plakatbild> gebacken =
        PlakatBacken({&skelett.Satz(), baum.Zufallstabelle.data(), &baum.Blatt}, ProgrammTexturen(),
                     Ansichtszustand, 3, 512);
    m_ansicht->doneCurrent();
    if (gebacken.Ok())
      plakat = PlakatAlsNetz(gebacken.Wert());
    else
      plakatfehler = gebacken.Problem().Meldung;
  }
  fortschritt.setValue(2);

  Kettenquelle quelle;
  quelle.Baumwert = &baum;
  quelle.Gewachsen = &skelett;
  quelle.Plakat = plakat ? &*plakat : nullptr;
  const Exportergebnis ergebnis =
      Kettenformate().at(endung)(pfad.toStdString(), quelle, AussehenAusProgramm(Ansichtszustand, {Programmverzeichnis}),
                                 [&fortschritt](int fertig, int alle) {
                                   fortschritt.setValue(2 + fertig * AlleStufen / std::max(alle, 1));
                                 });
  fortschritt.setValue(gesamt);
  if (ergebnis.Erfolg())
    StatusMeldung(L("Saved:") + " " + pfad);
  else
    Meldung(ergebnis.Fehler);
  if (!plakatfehler.empty()) Meldung("The billboard could not be baked: " + plakatfehler);
  for (const std::string& hinweis : ergebnis.Hinweise) Meldung(hinweis);
  NeuZeichnen();
}
