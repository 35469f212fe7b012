// The main menu and its handlers: tree files, VRML2 export, textures and
// the leaf object import.

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QUndoStack>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "JaNeinDlg.h"
#include "Zuletzt.h"
#include "files/Baumdatei.h"
#include "files/Texturen.h"
#include "files/Vrml2Export.h"
#include "language/Sprache.h"
#include "leaf/WrlImport.h"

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
}  // namespace

void TForm1::MenueAufbauen() {
  Datei_laden = menuBar()->addMenu(QStringLiteral("Datei laden    "));
  MENU_Dryx_laden = Datei_laden->addAction(QStringLiteral("Dryx"));
  MENU_Borke_Textur_laden = Datei_laden->addAction(QStringLiteral("Borke-Textur"));
  MENU_Blatt_Textur_laden = Datei_laden->addAction(QStringLiteral("Blatt-Textur"));
  MENU_WRL_laden = Datei_laden->addAction(QStringLiteral("VRML-Blatt-Objekt"));
  MENU_Ende = Datei_laden->addAction(QStringLiteral("Ende"));
  Datei_speichern = menuBar()->addMenu(QStringLiteral("Datei speichern    "));
  saveDryx = Datei_speichern->addAction(QStringLiteral("Dryx"));
  saveVRML2 = Datei_speichern->addAction(QStringLiteral("VRML2"));

  connect(MENU_Dryx_laden, &QAction::triggered, this, [this] { MENU_Dryx_ladenClick(); });
  connect(MENU_Borke_Textur_laden, &QAction::triggered, this,
          [this] { MENU_Borke_Textur_ladenClick(); });
  connect(MENU_Blatt_Textur_laden, &QAction::triggered, this,
          [this] { MENU_Blatt_Textur_ladenClick(); });
  connect(MENU_WRL_laden, &QAction::triggered, this, [this] { MENU_WRL_ladenClick(); });
  connect(MENU_Ende, &QAction::triggered, this, [this] { MENU_EndeClick(); });
  connect(saveDryx, &QAction::triggered, this, [this] { saveDryxClick(); });
  connect(saveVRML2, &QAction::triggered, this, [this] { saveVRML2Click(); });
}

QString TForm1::DateiWaehlen(const Dateiwahl& wahl) {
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
QString TForm1::SpeicherpfadWaehlen(const QString& filter, const QString& endung) {
  Dateiwahl wahl;
  wahl.Speichern = true;
  wahl.Filter = filter;
  wahl.Dateiname = "*" + endung;
  const QString gewaehlt = DateiWaehlen(wahl);
  if (gewaehlt.isEmpty()) return {};
  const QFileInfo info(gewaehlt);
  QString name = info.fileName().toLower();
  if (!name.contains(endung)) name += endung;
  return QDir(info.absolutePath()).filePath(name);
}

bool TForm1::UeberschreibenErlaubt(const QString& pfad) {
  if (!DateiVorhanden(pfad.toStdString())) return true;
  if (!m_jaNeinDlg) return false;
  return m_jaNeinDlg->Fragen(L("overwrite") + " " + pfad);
}

void TForm1::MENU_Dryx_ladenClick() {
  if (!AenderungenSichern()) return;
  Dateiwahl wahl;
  wahl.Filter = L("tree") + "-" + L("file") + " (*.dryx)";
  wahl.Dateiname = QStringLiteral("*.dryx");
  const QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  // Asked before the dialog already.
  DokumentLaden(pfad, false);
}

bool TForm1::DryxDateiLaden(const QString& pfad) {
  AnsichtZuruecksetzen = false;
  GluSkalierer skalierer;
  bool geladen = false;
  {
    Kontextbindung kontext(m_glBereit ? m_ansicht : nullptr);
    ++m_ohneAufzeichnung;
    // Opened by the exact path: on this file system a lower-cased path
    // would miss folders and files with capitals. The label is lower case.
    // Pictures are looked up beside the tree file (the folder a file dialog
    // leaves as the working directory).
    geladen = DryxLaden(pfad.toStdString(), *this, skalierer,
                        QFileInfo(pfad).absolutePath().toStdString() + "/");
    --m_ohneAufzeichnung;
  }
  if (geladen)
    AnsichtZuruecksetzen = true;
  else
    Festhalten(L("load"));  // whatever a refused load may have changed
  NeuZeichnen();
  return geladen;
}

void TForm1::saveDryxClick() {
  SpeichernUnter();
}

bool TForm1::SpeichernUnter() {
  const QString pfad =
      SpeicherpfadWaehlen(L("tree") + "-" + L("file") + " (*.dryx)", QStringLiteral(".dryx"));
  if (pfad.isEmpty() || !UeberschreibenErlaubt(pfad)) return false;
  std::string fehler;
  if (!DryxSpeichern(pfad.toStdString(), Ansichtszustand, fehler)) {
    Meldung(fehler);
    return false;
  }
  m_dokumentpfad = QFileInfo(pfad).absoluteFilePath();
  ZuletztMerken(pfad);
  ZuletztMenueFuellen();
  Verlauf().setClean();
  TitelSetzen();
  return true;
}

void TForm1::saveVRML2Click() {
  const QString pfad =
      SpeicherpfadWaehlen("VRML2-" + L("file") + " (*.wrl)", QStringLiteral(".wrl"));
  if (pfad.isEmpty() || !UeberschreibenErlaubt(pfad)) return;
  std::string fehler;
  if (!VRML2Speichern(pfad.toStdString(), Ansichtszustand, Programmverzeichnis, fehler))
    Meldung(fehler);
  // The export pass ran the emitters; the next paint counts again.
  NeuZeichnen();
}

void TForm1::TexturMenue(int art, const char* key) {
  Dateiwahl wahl;
  wahl.Titel = L("load") + " " + L(key) + "-" + L("texture");
  wahl.Filter = L(key) + "-" + L("texture") + " (*.jpg *.jpeg *.bmp)";
  const QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  TexturDateiLaden(pfad, art);
}

bool TForm1::TexturDateiLaden(const QString& pfad, int art) {
  GluSkalierer skalierer;
  bool geladen = false;
  {
    Kontextbindung kontext(m_glBereit ? m_ansicht : nullptr);
    // Opened by the exact path; stored, like the label, in lower case.
    geladen = TexturLaden(pfad.toStdString(), art, *this, skalierer,
                          QFileInfo(pfad).fileName().toLower().toStdString());
  }
  if (geladen) AnsichtZuruecksetzen = true;
  const char* key = art == Blatttextur ? "leaf" : "bark";
  Festhalten(L("load") + " " + L(key) + "-" + L("texture"));
  NeuZeichnen();
  return geladen;
}

void TForm1::MENU_Borke_Textur_ladenClick() {
  TexturMenue(Borketextur, "bark");
}

void TForm1::MENU_Blatt_Textur_ladenClick() {
  TexturMenue(Blatttextur, "leaf");
}

void TForm1::MENU_WRL_ladenClick() {
  Dateiwahl wahl;
  wahl.Filter = L("leaf") + "-wrl-" + L("file") + " (*.wrl)";
  wahl.Dateiname = QStringLiteral("*.wrl");
  const QString pfad = DateiWaehlen(wahl);
  if (pfad.isEmpty()) return;
  BlattobjektLaden(pfad);
}

bool TForm1::BlattobjektLaden(const QString& pfad) {
  AnsichtZuruecksetzen = false;
  const ImportErgebnis ergebnis = WRL_Blatt_laden(pfad.toStdString(), Blatt, *this);
  if (ergebnis.Erfolg)
    AnsichtZuruecksetzen = true;
  else
    Meldung(ergebnis.Meldung);
  Festhalten(L("leaf") + "-" + L("object"));
  NeuZeichnen();
  return ergebnis.Erfolg;
}
