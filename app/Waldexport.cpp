#include "Waldexport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "Stufenanzeige.h"
#include "bake/Bestandsplakate.h"
#include "files/Bestandexport.h"
#include "files/Dateinamen.h"
#include "files/Vorlagen.h"
#include "geometry/Saatvariante.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"
#include "render/GluSkalierer.h"

std::function<std::optional<Waldwahl>(Hauptfenster&, const Waldwahl&)> Waldfrage;

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

QDoubleSpinBox* Meterfeld(QWidget* eltern, double min, double wert) {
  auto* feld = new QDoubleSpinBox(eltern);
  feld->setDecimals(2);
  feld->setRange(min, double(MaxBestandSeiteCm) / 100.0);
  feld->setSuffix(QStringLiteral(" m"));
  feld->setValue(wert);
  return feld;
}

std::optional<Waldwahl> WaldDialog(Hauptfenster& fenster, const Waldwahl& v) {
  QDialog dialog(&fenster);
  dialog.setWindowTitle(L("export forest"));
  auto* form = new QFormLayout(&dialog);
  auto* gewicht = new QSpinBox(&dialog);
  gewicht->setRange(1, int(MaxBestandGewicht));
  gewicht->setValue(v.Gewicht);
  auto* weitere = new QLineEdit(v.Weitere, &dialog);
  weitere->setPlaceholderText(QStringLiteral("birke:2 tanne"));
  weitere->setToolTip(L("More trees: preset names or tree files, each as NAME or NAME:weight, separated by blanks."));
  auto* anzahl = new QSpinBox(&dialog);
  anzahl->setRange(1, MaxBestandBaeume);
  anzahl->setValue(v.Anzahl);
  auto* breite = Meterfeld(&dialog, 0.01, v.Breite);
  auto* tiefe = Meterfeld(&dialog, 0.01, v.Tiefe);
  auto* flaeche = new QHBoxLayout;
  flaeche->addWidget(breite);
  flaeche->addWidget(tiefe);
  auto* abstand = Meterfeld(&dialog, double(MinBestandAbstandCm) / 100.0, v.Abstand);
  auto* saat = new QLineEdit(v.Saat, &dialog);
  auto* varianten = new QSpinBox(&dialog);
  varianten->setRange(0, MaxBestandVariantenJeBaum);
  varianten->setValue(v.Varianten);
  varianten->setToolTip(L("Variants of every tree from the seed; 0 places the trees as they are."));
  auto* zittern = new QLineEdit(v.Zittern, &dialog);
  zittern->setPlaceholderText(QStringLiteral("Laenge=10 Kippwinkel=20"));
  zittern->setToolTip(
      L("Parameters to change by up to a percentage of their value, as Name=percent (1 to "
        "100), separated by blanks."));
  auto* skala = new QSpinBox(&dialog);
  skala->setRange(0, MaxBestandSkalaProzent);
  skala->setSuffix(QStringLiteral(" %"));
  skala->setValue(v.Skala);
  auto* instanzen = new QCheckBox(QStringLiteral("EXT_mesh_gpu_instancing: ") + L("instancing (a second scene)"), &dialog);
  instanzen->setChecked(v.Instanzen);
  auto* boden = new QCheckBox(L("ground"), &dialog);
  boden->setChecked(v.Boden);
  auto* stufen = new QCheckBox(L("levels of detail") + QStringLiteral(" (LOD0–LOD4, MSFT_lod)"), &dialog);
  stufen->setObjectName(QStringLiteral("WaldStufen"));
  stufen->setToolTip(L("Every tree as its chain of levels down to the billboard, at the shares the view's levels "
                       "are set to; each variant's levels are stored once."));
  stufen->setChecked(v.Stufen);
  auto* datei = new QLineEdit(v.Datei, &dialog);
  datei->setMinimumWidth(datei->fontMetrics().averageCharWidth() * 40);
  auto* waehlen = new QPushButton(QStringLiteral("…"), &dialog);
  auto* dateizeile = new QHBoxLayout;
  dateizeile->addWidget(datei, 1);
  dateizeile->addWidget(waehlen);
  QObject::connect(waehlen, &QPushButton::clicked, &dialog, [&] {
    const QString gewaehlt = QFileDialog::getSaveFileName(&dialog, L("export forest"), datei->text(),
                                                          QStringLiteral("glTF (*.glb *.gltf)"));
    if (!gewaehlt.isEmpty()) datei->setText(gewaehlt);
  });
  form->addRow(L("weight of this tree"), gewicht);
  form->addRow(L("more trees"), weitere);
  form->addRow(L("number"), anzahl);
  form->addRow(L("area (width, depth)"), flaeche);
  form->addRow(L("spacing"), abstand);
  form->addRow(L("seed"), saat);
  form->addRow(L("variants"), varianten);
  form->addRow(L("changes"), zittern);
  form->addRow(L("scale jitter"), skala);
  form->addRow(instanzen);
  form->addRow(boden);
  form->addRow(stufen);
  form->addRow(L("file"), dateizeile);
  auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  form->addRow(knoepfe);
  QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  Waldwahl w;
  w.Gewicht = gewicht->value();
  w.Weitere = weitere->text();
  w.Anzahl = anzahl->value();
  w.Breite = breite->value();
  w.Tiefe = tiefe->value();
  w.Abstand = abstand->value();
  w.Saat = saat->text().trimmed();
  w.Varianten = varianten->value();
  w.Zittern = zittern->text();
  w.Skala = skala->value();
  w.Instanzen = instanzen->isChecked();
  w.Boden = boden->isChecked();
  w.Stufen = stufen->isChecked();
  w.Datei = datei->text().trimmed();
  return w;
}

// The window's tree, named as its file or preset, and the other trees read
// as values; the first thing wrong as the error.
Ergebnis<std::vector<Bestandsbaum>> Baeume(const Waldwahl& wahl, Hauptfenster& fenster) {
  const QString label = fenster.LabelDryx->text();
  const std::string name = !fenster.Dokumentpfad().isEmpty()
                               ? QFileInfo(fenster.Dokumentpfad()).completeBaseName().toStdString()
                           : label.endsWith(QStringLiteral(".dryx")) ? label.chopped(5).toStdString()
                                                                     : std::string("tree");
  std::vector<std::string> ordner;
  if (!fenster.Dokumentpfad().isEmpty()) ordner.push_back(QFileInfo(fenster.Dokumentpfad()).absolutePath().toStdString());
  ordner.push_back(fenster.Programmverzeichnis);
  std::vector<Bestandsbaum> baeume;
  baeume.push_back(BestandsbaumAus(fenster.Geoeffnet(), fenster.Ansichtszustand, ordner, name, uint32_t(wahl.Gewicht)));
  for (const QString& teil : wahl.Weitere.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    std::string angabe = teil.toStdString();
    uint32_t gewicht = 1;
    const auto doppelpunkt = angabe.rfind(':');
    if (doppelpunkt != std::string::npos && doppelpunkt + 1 < angabe.size() &&
        angabe.find_first_not_of("0123456789", doppelpunkt + 1) == std::string::npos) {
      int32_t zahl = 0;
      if (!TextZuZahl(angabe.substr(doppelpunkt + 1), zahl) || zahl < 1 || zahl > int32_t(MaxBestandGewicht))
        return FehlerMit(Fehlerart::Eingabe, angabe + ": the weight must be from 1 to " +
                                                 std::to_string(MaxBestandGewicht) + ".");
      gewicht = uint32_t(zahl);
      angabe.resize(doppelpunkt);
    }
    const Ergebnis<std::string> pfad = VorlagenPfad(angabe, VorlagenOrdner(fenster.Programmverzeichnis));
    if (!pfad) return pfad.Problem();
    Ergebnis<Bestandsbaum> baum =
        BestandsbaumLesen(pfad.Wert(), {fenster.Programmverzeichnis}, fenster.Geoeffnet().Satz, fenster.Geoeffnet().Blatt,
                          fenster.Geoeffnet().Zufallstabelle, gewicht);
    if (!baum) return baum.Problem();
    baeume.push_back(std::move(baum.Wert()));
  }
  return baeume;
}

}  // namespace

void WaldexportAnlegen(Hauptfenster& fenster) {
  QAction* eintrag = fenster.Datei_speichern->addAction(QString());
  eintrag->setObjectName(QStringLiteral("MENU_Wald"));
  QObject::connect(eintrag, &QAction::triggered, &fenster, [&fenster] { WaldExportierenFragen(fenster); });
  WaldexportUebersetzen(fenster);
}

void WaldexportUebersetzen(Hauptfenster& fenster) {
  if (auto* eintrag = fenster.findChild<QAction*>(QStringLiteral("MENU_Wald")))
    eintrag->setText(L("export forest") + QStringLiteral("…"));
}

void WaldExportierenFragen(Hauptfenster& fenster) {
  Waldwahl vorschlag;
  if (QLineEdit* feld = fenster.findChild<QLineEdit*>(QStringLiteral("EditSaat")))
    vorschlag.Saat = feld->text().trimmed();
  if (vorschlag.Saat.isEmpty()) vorschlag.Saat = QStringLiteral("1");
  const QString ordner = fenster.Dokumentpfad().isEmpty() ? QDir::currentPath()
                                                          : QFileInfo(fenster.Dokumentpfad()).absolutePath();
  vorschlag.Datei = QDir(ordner).filePath(QStringLiteral("forest.glb"));
  const std::optional<Waldwahl> wahl = Waldfrage ? Waldfrage(fenster, vorschlag) : WaldDialog(fenster, vorschlag);
  if (!wahl) return;

  Bestandsoptionen o;
  o.Anzahl = wahl->Anzahl;
  o.BreiteCm = std::llround(wahl->Breite * 100.0);
  o.TiefeCm = std::llround(wahl->Tiefe * 100.0);
  o.AbstandCm = std::llround(wahl->Abstand * 100.0);
  o.Varianten = wahl->Varianten;
  o.SkalaProzent = wahl->Skala;
  o.Instanzen = wahl->Instanzen;
  o.Boden = wahl->Boden;
  o.Stufen = wahl->Stufen;
  o.Anteile = fenster.Stufen().Anteile();
  if (!SaatLesen(wahl->Saat.toStdString(), o.Saat)) {
    fenster.Meldung("seed " + wahl->Saat.toStdString() +
                    ": the seed must be a whole number from 0 to 18446744073709551615.");
    return;
  }
  for (const QString& teil : wahl->Zittern.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    Ergebnis<Zitterangabe> angabe = ZitterangabeLesen(teil.toStdString());
    if (!angabe) {
      fenster.Meldung(angabe.Problem().Meldung);
      return;
    }
    o.Zittern.push_back(angabe.Wert());
  }
  const Ergebnis<std::vector<Bestandsbaum>> baeume = Baeume(*wahl, fenster);
  if (!baeume) {
    fenster.Meldung(baeume.Problem().Meldung);
    return;
  }

  QProgressDialog fortschritt(L("export forest") + QStringLiteral("…"), L("cancel"), 0, 1, &fenster);
  fortschritt.setObjectName(QStringLiteral("WaldFortschritt"));
  fortschritt.setWindowModality(Qt::WindowModal);
  fortschritt.setMinimumDuration(0);
  const std::string ziel = wahl->Datei.toStdString();
  // The billboards are baked by the view's renderer in its context, made
  // current for each bake: the progress dialog lets the view repaint.
  GluSkalierer skalierer;
  Bestandsplakate plakate(skalierer);
  TAnsicht* ansicht = fenster.Ansicht();
  const Plakatbaecker baecker = [&](const Bestandsvariante& variante, const Skelett& skelett,
                                    const Bestandsbaum& baum) {
    ansicht->makeCurrent();
    Ergebnis<Plakatnetz> plakat = plakate.Backen(variante, skelett, baum);
    ansicht->doneCurrent();
    return plakat;
  };
  const Ergebnis<Bestandsbericht> bericht = BestandExportieren(
      ziel, baeume.Wert(), o,
      [&fortschritt](int32_t fertig, int32_t gesamt) {
        fortschritt.setMaximum(gesamt);
        fortschritt.setValue(fertig);
        QApplication::processEvents();
        return !fortschritt.wasCanceled();
      },
      o.Stufen && ansicht ? baecker : Plakatbaecker());
  fortschritt.reset();
  if (!bericht) {
    if (bericht.Problem().Art != Fehlerart::Abbruch) fenster.Meldung(bericht.Problem().Meldung);
    return;
  }
  std::string text = std::to_string(bericht.Wert().Baeume) + " trees from " + std::to_string(bericht.Wert().Netze) +
                     " variants written to " + ziel + ".";
  for (const std::string& hinweis : bericht.Wert().Hinweise) text += " " + hinweis;
  fenster.StatusMeldung(QString::fromStdString(text));
}
