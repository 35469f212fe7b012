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
#include "files/OffenerBaum.h"
#include "geometry/Stufenquelle.h"
#include "files/PngSchreiben.h"
#include "files/Texturen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

Exportergebnis FbxKette(const std::string& pfad, const Kettenquelle& quelle, const Exportaussehen& aussehen,
                        const Kettenfortschritt& fortschritt) {
  // Each level with its own leaf (a level may draw its leaves as cards).
  const CParameterSatz& satz = quelle.Gewachsen->Satz();
  std::vector<Stufenform> formen;
  formen.reserve(NetzStufen);  // the sources keep references to the leaves
  std::vector<std::unique_ptr<Stufenquelle>> quellen;
  std::vector<Exportquelle*> stufen;
  for (int i = 0; i < NetzStufen; ++i) {
    formen.push_back(StufeBerechnen(satz, quelle.Baumwert->Blatt, i, quelle.Anteile));
    quellen.push_back(std::make_unique<Stufenquelle>(satz, quelle.Baumwert->Zufallstabelle.data(),
                                                     formen.back().Blatt, formen.back().Stufe));
    stufen.push_back(quellen.back().get());
  }
  return FbxKetteSpeichern(pfad, stufen, aussehen, {}, quelle.Plakat, fortschritt);
}

// glTF and OBJ: the chain writer of the command line.
Exportergebnis GltfObjKette(const std::string& pfad, const Kettenquelle& quelle, const Exportaussehen& aussehen,
                            const Kettenfortschritt& fortschritt) {
  Stufenauftrag auftrag;
  auftrag.Satz = &quelle.Gewachsen->Satz();
  auftrag.Zufallstabelle = quelle.Baumwert->Zufallstabelle.data();
  auftrag.Blatt = &quelle.Baumwert->Blatt;
  auftrag.Anteile = quelle.Anteile;
  auftrag.Plakat = quelle.Netzplakat;
  if (!quelle.Netzplakat) auftrag.Stufen = {0, 1, 2, 3};
  const Exportergebnis ergebnis = StufenSpeichern(pfad, auftrag, aussehen);
  if (fortschritt) fortschritt(int(auftrag.Stufen.size()), int(auftrag.Stufen.size()));
  return ergebnis;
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

// The same with the alpha as a grey picture, OBJ's opacity map.
Plakatnetz PlakatMitMaske(const Plakatbild& plakat) {
  const Fbxplakat fbx = PlakatAlsNetz(plakat);
  Plakatnetz netz;
  netz.Positionen = fbx.Positionen;
  netz.Normalen = fbx.Normalen;
  netz.Texturkoordinaten = fbx.Texturkoordinaten;
  netz.Indizes = fbx.Indizes;
  netz.Png = fbx.Png;
  const Rgba& bild = plakat.Bild;
  std::vector<uint8_t> grau(std::size_t(bild.Breite) * std::size_t(bild.Hoehe) * 2);
  for (std::size_t i = 0; i < grau.size() / 2; ++i) grau[2 * i] = grau[2 * i + 1] = bild.Pixel[4 * i + 3];
  netz.MaskePng = PngKodieren(grau.data(), bild.Breite, bild.Hoehe, 2);
  return netz;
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
      {".fbx", FbxKette}, {".glb", GltfObjKette}, {".gltf", GltfObjKette}, {".obj", GltfObjKette}};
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
  std::optional<Fbxplakat> plakat;
  std::optional<Plakatnetz> netzplakat;
  std::string plakatfehler;
  {
    m_ansicht->makeCurrent();
    Ergebnis<Plakatbild> gebacken =
        PlakatBacken({&skelett.Satz(), baum.Zufallstabelle.data(), &baum.Blatt}, Zeichentexturen(Geoeffnet()),
                     Ansichtszustand, 3, 512);
    m_ansicht->doneCurrent();
    if (gebacken.Ok()) {
      plakat = PlakatAlsNetz(gebacken.Wert());
      netzplakat = PlakatMitMaske(gebacken.Wert());
    }
    else
      plakatfehler = gebacken.Problem().Meldung;
  }
  fortschritt.setValue(2);

  Kettenquelle quelle;
  quelle.Baumwert = &baum;
  quelle.Gewachsen = &skelett;
  quelle.Plakat = plakat ? &*plakat : nullptr;
  quelle.Netzplakat = netzplakat ? &*netzplakat : nullptr;
  const Exportergebnis ergebnis =
      Kettenformate().at(endung)(pfad.toStdString(), quelle, AussehenAusProgramm(Geoeffnet().Texturen, Ansichtszustand, {Programmverzeichnis}),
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
