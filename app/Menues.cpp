// The main menu and its handlers: tree files, VRML2 export, textures and
// the leaf object import.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "JaNeinDlg.h"
#include "Baumakte.h"
#include "Vorlagenmenue.h"
#include "Wartezeiger.h"
#include "Windbedienung.h"
#include "files/Dateinamen.h"
#include "Zuletzt.h"
#include "files/Baumdatei.h"
#include "files/Texturen.h"
#include "render/GluSkalierer.h"
#include "files/Export.h"
#include "language/Sprache.h"
#include "leaf/Blattobjekt.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

// Texture loads scale their pictures with GLU, which needs the view's
// context current.
class Kontextbindung {
public:
  explicit Kontextbindung(TAnsicht* ansicht) : m_ansicht(ansicht) {
    if (m_ansicht) m_ansicht->makeCurrent();
  }
  ~Kontextbindung() {
    if (m_ansicht) m_ansicht->doneCurrent();
  }

private:
  TAnsicht* m_ansicht;
};

// The folder a file lies in, with its separator.
std::string Ordner(const QString& pfad) {
  return Verzeichnis(QFileInfo(pfad).absoluteFilePath().toStdString());
}

// The plane of the file that holds the leaf's blade. A VRML file starts
// with the mapping its import has always had; other formats with the plane
// of the flat leaf.
std::optional<Blattebene> EbeneWaehlen(Hauptfenster& fenster, const QString& pfad) {
  const Blattebene ebenen[] = {Blattebene::YZ, Blattebene::XY, Blattebene::XZ, Blattebene::Erkennen};
  const QStringList eintraege{"Y-Z", "X-Y", "X-Z", L("detect")};
  const int vorwahl = QFileInfo(pfad).suffix().toLower() == "wrl" ? 0 : 3;
  const QString frage = L("plane of the leaf");
  std::optional<int> wahl;
  if (fenster.Auswahlfrage) {
    wahl = fenster.Auswahlfrage(frage, eintraege, vorwahl);
  } else {
    bool ok = false;
    const QString text =
        QInputDialog::getItem(&fenster, L("leaf") + "-" + L("object"), frage, eintraege, vorwahl, false, &ok);
    if (ok) wahl = int(eintraege.indexOf(text));
  }
  if (!wahl || *wahl < 0 || *wahl >= int(eintraege.size())) return std::nullopt;
  return ebenen[*wahl];
}
}  // namespace

void Hauptfenster::MenueAufbauen() {
  Datei_laden = menuBar()->addMenu(QStringLiteral("Datei laden    "));
  MENU_Dryx_laden = Datei_laden->addAction(QStringLiteral("Dryx"));
  MENU_Borke_Textur_laden = Datei_laden->addAction(QStringLiteral("Borke-Textur"));
  MENU_Blatt_Textur_laden = Datei_laden->addAction(QStringLiteral("Blatt-Textur"));
  MENU_WRL_laden = Datei_laden->addAction(QStringLiteral("Blatt-Objekt"));
  MENU_Ende = Datei_laden->addAction(QStringLiteral("Ende"));
  MENU_Ende->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  Datei_speichern = menuBar()->addMenu(QStringLiteral("Datei speichern    "));
  saveDryx = Datei_speichern->addAction(QStringLiteral("Dryx"));
  saveVRML2 = Datei_speichern->addAction(QStringLiteral("VRML2"));
  saveGlb = Datei_speichern->addAction(QStringLiteral("glTF (.glb)"));
  saveObj = Datei_speichern->addAction(QStringLiteral("OBJ"));
  saveKette = Datei_speichern->addAction(QStringLiteral("LOD chain…"));
  VorlagenmenueAnlegen(*this);

  connect(MENU_Dryx_laden, &QAction::triggered, this, [this] { MENU_Dryx_ladenClick(); });
  connect(MENU_Borke_Textur_laden, &QAction::triggered, this,
          [this] { MENU_Borke_Textur_ladenClick(); });
  connect(MENU_Blatt_Textur_laden, &QAction::triggered, this,
          [this] { MENU_Blatt_Textur_ladenClick(); });
  connect(MENU_WRL_laden, &QAction::triggered, this, [this] { MENU_WRL_ladenClick(); });
  connect(MENU_Ende, &QAction::triggered, this, [this] { MENU_EndeClick(); });
  connect(saveDryx, &QAction::triggered, this, [this] { saveDryxClick(); });
  connect(saveVRML2, &QAction::triggered, this, [this] { saveVRML2Click(); });
  connect(saveGlb, &QAction::triggered, this,
          [this] { ExportSpeichern("glTF-" + L("file") + " (*.glb)", QStringLiteral(".glb")); });
  connect(saveObj, &QAction::triggered, this,
          [this] { ExportSpeichern("OBJ-" + L("file") + " (*.obj)", QStringLiteral(".obj")); });
  connect(saveKette, &QAction::triggered, this, [this] { KetteSpeichern(); });
}

QString Hauptfenster::DateiWaehlen(const Dateiwahl& wahl) {
  QString pfad;
  if (Dateiauswahl) {
    pfad = Dateiauswahl(wahl);
  } else {
    const QString start = QDir::currentPath() + "/" + wahl.Dateiname;
    const QFileDialog::Options optionen = QFileDialog::DontConfirmOverwrite;
    pfad = wahl.Speichern
               ? QFileDialog::getSaveFileName(this, wahl.Titel, start, wahl.Filter, nullptr, optionen)
               : QFileDialog::getOpenFileName(this, wahl.Titel, start, wahl.Filter);
  }
  // The chosen file's folder becomes the working directory, where the next
  // dialog starts and where a tree file's textures are looked for.
  if (!pfad.isEmpty()) QDir::setCurrent(QFileInfo(pfad).absolutePath());
  return pfad;
}

// A save path: only the file name is taken in lower case (folders keep
// theirs), and the extension is added unless the name holds it already.
QString Hauptfenster::SpeicherpfadWaehlen(const QString& filter, const QString& endung) {
  Dateiwahl wahl;
  wahl.Speichern = true;
  // "save tree-file": the filter's description names what is saved.
  wahl.Titel = L("save") + " " + filter.section(QStringLiteral(" ("), 0, 0);
  wahl.Filter = filter;
  // The open tree's name, never a pattern: a pattern would be saved as a
  // file of that name.
  wahl.Dateiname = m_dokumentpfad.isEmpty() ? QString()
                                            : QFileInfo(m_dokumentpfad).completeBaseName() + endung;
  const QString gewaehlt = DateiWaehlen(wahl);
  if (gewaehlt.isEmpty()) return {};
  const QFileInfo info(gewaehlt);
  if (info.fileName().contains('*') || info.fileName().contains('?')) {
    Meldung((L("A file name cannot contain * or ?:") + " " + info.fileName()).toStdString());
    return {};
  }
  QString name = info.fileName().toLower();
  if (!name.contains(endung)) name += endung;
  return QDir(info.absolutePath()).filePath(name);
}

bool Hauptfenster::UeberschreibenErlaubt(const QString& pfad) {
  if (!DateiVorhanden(pfad.toStdString())) return true;
  if (!m_jaNeinDlg) return false;
  return m_jaNeinDlg->Fragen(L("overwrite") + " " + pfad);
}

void Hauptfenster::MENU_Dryx_ladenClick() {
  if (!AenderungenSichern()) return;
  Dateiwahl wahl;
  wahl.Titel = L("load") + " " + L("tree") + "-" + L("file");
  wahl.Filter = L("tree") + "-" + L("file") + " (*.dryx)";
  const QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  // Asked before the dialog already.
  DokumentLaden(pfad, false);
}

bool Hauptfenster::DryxDateiLaden(const QString& pfad) {
  AnsichtZuruecksetzen = false;
  GluSkalierer skalierer;
  bool geladen = false;
  const int meldungen = m_meldungszahl;
  {
    Wartezeiger warten;
    Kontextbindung kontext(m_glBereit ? m_ansicht : nullptr);
    // The many small changes of a load are no steps of their own; the guard
    // ends with the block whatever way the load ends.
    OhneAufzeichnung sperre(m_ohneAufzeichnung);
    // Opened by the exact path: on this file system a lower-cased path
    // would miss folders and files with capitals. The label is lower case.
    // Pictures lie beside the tree file, or are the default ones.
    const Ergebnis<Ladebericht> bericht =
        DryxLaden(pfad.toStdString(), Geoeffnet(), *this, skalierer, Ordner(pfad), Programmverzeichnis);
    // Still under the guard: a box waits in an event loop of its own.
    if (!bericht)
      Meldung(bericht.Problem().Meldung);
    else
      for (const std::string& hinweis : bericht.Wert().Hinweise) Meldung(hinweis);
    geladen = bericht.Ok();
  }
  TexturanzeigeAbgleichen();
  GeometrieGeaendert();
  ZaehlerNachzaehlen();
  if (geladen) {
    AnsichtZuruecksetzen = true;
    if (m_meldungszahl == meldungen) StatusMeldung(L("Loaded:") + " " + pfad);
  }
  NeuZeichnen();
  return geladen;
}

void Hauptfenster::saveDryxClick() {
  SpeichernUnter();
}

bool Hauptfenster::SpeichernUnter() {
  const QString pfad =
      SpeicherpfadWaehlen(L("tree") + "-" + L("file") + " (*.dryx)", QStringLiteral(".dryx"));
  if (pfad.isEmpty() || !UeberschreibenErlaubt(pfad)) return false;
  Status gespeichert;
  {
    Wartezeiger warten;
    gespeichert = DryxSpeichern(pfad.toStdString(), Geoeffnet(), Ansichtszustand);
  }
  if (!gespeichert) {
    Meldung(gespeichert.Problem().Meldung);
    return false;
  }
  m_dokumentpfad = QFileInfo(pfad).absoluteFilePath();
  DryxLabel(QFileInfo(pfad).fileName().toStdString());
  ZuletztMerken(pfad);
  ZuletztMenueFuellen();
  m_akte->Gespeichert();
  TitelSetzen();
  StatusMeldung(L("Saved:") + " " + pfad);
  BilderBeimSpeichernAnbieten(pfad);
  return true;
}

void Hauptfenster::saveVRML2Click() {
  ExportSpeichern("VRML2-" + L("file") + " (*.wrl)", QStringLiteral(".wrl"));
}

// Every export format: the same dialog, overwrite question and messages;
// the format follows the extension.
void Hauptfenster::ExportSpeichern(const QString& filter, const QString& endung) {
  const QString pfad = SpeicherpfadWaehlen(filter, endung);
  if (pfad.isEmpty() || !UeberschreibenErlaubt(pfad)) return;
  // Pictures are taken from where they were loaded, else from beside the
  // program (the default ones).
  Baumquelle quelle(Geoeffnet().Satz, Geoeffnet().Zufallstabelle, Geoeffnet().Blatt);
  const Ergebnis<Exportbericht> ergebnis = [&] {
    Wartezeiger warten;
    return Exportieren(pfad.toStdString(), quelle,
                       AussehenAusProgramm(Geoeffnet().Texturen, Ansichtszustand, {Programmverzeichnis}),
                       WindExportoptionen());
  }();
  // A failed export wrote no file: what it left out does not apply.
  if (!ergebnis) {
    Meldung(ergebnis.Problem().Meldung);
  } else {
    StatusMeldung(L("Saved:") + " " + pfad);
    for (const std::string& hinweis : ergebnis.Wert().Hinweise) Meldung(hinweis);
  }
  // The export pass ran the emitters; the next paint counts again.
  NeuZeichnen();
}

void Hauptfenster::TexturMenue(int art, const char* key) {
  Dateiwahl wahl;
  wahl.Titel = L("load") + " " + L(key) + "-" + L("texture");
  wahl.Filter = L(key) + "-" + L("texture") + " (*.jpg *.jpeg *.bmp)";
  const QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  TexturDateiLaden(pfad, art);
}

bool Hauptfenster::TexturDateiLaden(const QString& pfad, int art) {
  GluSkalierer skalierer;
  Status geladen;
  {
    Wartezeiger warten;
    Kontextbindung kontext(m_glBereit ? m_ansicht : nullptr);
    // Opened by the exact path; stored, like the label, in lower case.
    geladen = TexturLaden(pfad.toStdString(), art, Geoeffnet(), *this, skalierer,
                          QFileInfo(pfad).fileName().toLower().toStdString());
  }
  // The view stays as it is: a new picture is no reason to turn the tree.
  if (geladen)
    StatusMeldung(L("Loaded:") + " " + pfad);
  else
    Meldung(geladen.Problem().Meldung);
  const char* key = art == Blatttextur ? "leaf" : "bark";
  Festhalten(L("load") + " " + L(key) + "-" + L("texture"), -1, Aenderungsart::Textur);
  NeuZeichnen();
  return geladen.Ok();
}

void Hauptfenster::MENU_Borke_Textur_ladenClick() {
  TexturMenue(Borketextur, "bark");
}

void Hauptfenster::MENU_Blatt_Textur_ladenClick() {
  TexturMenue(Blatttextur, "leaf");
}

void Hauptfenster::MENU_WRL_ladenClick() {
  Dateiwahl wahl;
  wahl.Titel = L("load") + " " + L("leaf") + "-" + L("object");
  QStringList muster;
  for (const std::string& endung : BlattobjektEndungen()) muster << "*." + QString::fromStdString(endung);
  wahl.Filter = L("leaf") + "-" + L("object") + " (" + muster.join(' ') + ")";
  const QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  BlattobjektLaden(pfad);
}

bool Hauptfenster::BlattobjektLaden(const QString& pfad) {
  const std::optional<Blattebene> ebene = EbeneWaehlen(*this, pfad);
  if (!ebene) return false;
  AnsichtZuruecksetzen = false;
  Status ergebnis;
  {
    Wartezeiger warten;
    ergebnis = Blattobjekt_laden(pfad.toStdString(), *ebene, Geoeffnet().Blatt, Geoeffnet().Satz, *this);
  }
  if (ergebnis) {
    AnsichtZuruecksetzen = true;
    StatusMeldung(L("Loaded:") + " " + pfad);
  } else {
    Meldung(ergebnis.Problem().Meldung);
  }
  GeometrieGeaendert();
  ZaehlerNachzaehlen();
  Festhalten(L("leaf") + "-" + L("object"), -1, Aenderungsart::Blattobjekt);
  NeuZeichnen();
  return ergebnis.Ok();
}
