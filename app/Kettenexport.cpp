#include "Kettenexport.h"

#include <QFileInfo>
#include <QProgressDialog>
#include <algorithm>
#include <optional>
#include <memory>
#include <vector>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "Stufenanzeige.h"
#include "bake/Plakatbacken.h"
#include "bake/Plakatnetz.h"
#include "files/OffenerBaum.h"
#include "geometry/Stufenquelle.h"
#include "files/PngSchreiben.h"
#include "files/Texturen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

// Every format through the chain writer of the command line.
Ergebnis<Exportbericht> Kette(const std::string& pfad, const Kettenquelle& quelle, const Exportaussehen& aussehen,
                              const Kettenfortschritt& fortschritt) {
  Stufenauftrag auftrag;
  auftrag.Satz = &quelle.Gewachsen->Satz();
  auftrag.Zufallstabelle = quelle.Baumwert->Zufallstabelle.data();
  auftrag.Blatt = &quelle.Baumwert->Blatt;
  auftrag.Anteile = quelle.Anteile;
  auftrag.Plakat = quelle.Plakat;
  if (!quelle.Plakat) auftrag.Stufen = {0, 1, 2, 3};
  Ergebnis<Exportbericht> ergebnis = StufenSpeichern(pfad, auftrag, aussehen, WindExportoptionen(), fortschritt);
  if (fortschritt) fortschritt(int(auftrag.Stufen.size()), int(auftrag.Stufen.size()));
  return ergebnis;
}

}  // namespace

Baum BaumwertVon(const OffenerBaum& offen) {
  Baum baum;
  baum.Satz = offen.Satz;
  baum.Satz.Stamm = nullptr;
  std::copy(std::begin(offen.Zufallstabelle), std::end(offen.Zufallstabelle), baum.Zufallstabelle.begin());
  baum.Blatt = offen.Blatt;
  return baum;
}

std::map<std::string, Kettenschreiber>& Kettenformate() {
  static std::map<std::string, Kettenschreiber> formate{
      {".fbx", Kette}, {".glb", Kette}, {".gltf", Kette}, {".obj", Kette}};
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

  const Baum baum = BaumwertVon(Geoeffnet());
  const Skelett skelett = SkelettWachsen(baum, 2);
  fortschritt.setValue(1);
  std::optional<Plakatnetz> plakat;
  std::string plakatfehler;
  {
    m_ansicht->makeCurrent();
    Ergebnis<Plakatbild> gebacken =
        PlakatBacken({&skelett.Satz(), baum.Zufallstabelle.data(), &baum.Blatt}, Zeichentexturen(Geoeffnet()),
                     Ansichtszustand, KettenPlakatseiten, KettenPlakathoehe);
    m_ansicht->doneCurrent();
    if (gebacken.Ok()) plakat = PlakatnetzVon(gebacken.Wert());
    else
      plakatfehler = gebacken.Problem().Meldung;
  }
  fortschritt.setValue(2);

  Kettenquelle quelle;
  quelle.Baumwert = &baum;
  quelle.Gewachsen = &skelett;
  quelle.Anteile = m_stufen->Anteile();
  quelle.Plakat = plakat ? &*plakat : nullptr;
  const Ergebnis<Exportbericht> ergebnis =
      Kettenformate().at(endung)(pfad.toStdString(), quelle, AussehenAusProgramm(Geoeffnet().Texturen, Ansichtszustand, {Programmverzeichnis}),
                                 [&fortschritt](int fertig, int alle) {
                                   fortschritt.setValue(2 + fertig * AlleStufen / std::max(alle, 1));
                                 });
  fortschritt.setValue(gesamt);
  if (ergebnis)
    StatusMeldung(L("Saved:") + " " + pfad);
  else
    Meldung(ergebnis.Problem().Meldung);
  if (!plakatfehler.empty()) Meldung("The billboard could not be baked: " + plakatfehler);
  // A failed export wrote no file: what it left out does not apply.
  if (ergebnis)
    for (const std::string& hinweis : ergebnis.Wert().Hinweise) Meldung(hinweis);
  NeuZeichnen();
}
