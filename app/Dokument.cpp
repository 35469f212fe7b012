// The tree as a document: undo and redo, the open file and its name in the
// caption, the unsaved-changes question, new tree, save, recent files,
// files dropped on the window or named on the command line.

#include <QAction>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "Wartezeiger.h"
#include "Rueckgaengig.h"
#include "Tippen.h"
#include "Zuletzt.h"
#include "files/Texturen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

// What a parameter's step is called: the words of its label.
QString Parametertext(int index) {
  const std::string name = Parametername(index);
  if (name == "Gravitation") return L("gravitation") + " " + L("tree");
  if (name == "GravitationBlaetter") return L("gravitation") + " " + L("leafs");
  if (name == "Biegung_x") return "x-" + L("bend");
  if (name == "Biegung_z") return "z-" + L("bend");
  static const char* const keys[AnzahlParameter] = {
      "recursions",         "max recu sideTwig",     "twigs per node",
      "twig angle(\xC2\xB0)", "angle",               "twig rotation(\xC2\xB0)",
      "ratio next twig(%)", "ratio side/main twig (%)", "length trunk (cm)",
      "radius (cm)",        "min radius (mm)",       "sides",
      "segments",           "random  strength",      "gravitation",
      "gravitation",        "bend",                  "bend",
      "length and width (cm)", "length and width (cm)", "number per twig",
      "steps"};
  return L(keys[index]);
}

// Merge keys: one per parameter edit, one for the leaf count.
constexpr int BlattzahlSchluessel = 100;

enum class Dateiart { Keine, Baum, Blattobjekt, Bild };

Dateiart ArtDerDatei(const QString& pfad) {
  const QString endung = QFileInfo(pfad).suffix().toLower();
  if (endung == "dryx") return Dateiart::Baum;
  if (endung == "wrl") return Dateiart::Blattobjekt;
  if (endung == "jpg" || endung == "jpeg" || endung == "bmp") return Dateiart::Bild;
  return Dateiart::Keine;
}

QString AbgelegteDatei(const QMimeData* daten) {
  if (!daten || !daten->hasUrls()) return {};
  for (const QUrl& url : daten->urls())
    if (url.isLocalFile() && ArtDerDatei(url.toLocalFile()) != Dateiart::Keine)
      return url.toLocalFile();
  return {};
}

}  // namespace

void TForm1::DokumentEinrichten() {
  m_verlauf = std::make_unique<Dokumentverlauf>([this] { return DokumentJetzt(); },
                                                [this](const Baumdokument& d) {
                                                  DokumentEinsetzen(d);
                                                });
  QUndoStack& stapel = m_verlauf->Stapel();

  MENU_Neu = new QAction(this);
  MENU_Neu->setShortcut(QKeySequence::New);
  Datei_laden->insertAction(MENU_Dryx_laden, MENU_Neu);
  MENU_Dryx_laden->setShortcut(QKeySequence::Open);
  MENU_Zuletzt = new QMenu(this);
  Datei_laden->insertMenu(MENU_Borke_Textur_laden, MENU_Zuletzt);
  Datei_laden->insertSeparator(MENU_Borke_Textur_laden);

  MENU_Speichern = new QAction(this);
  MENU_Speichern->setShortcut(QKeySequence::Save);
  Datei_speichern->insertAction(saveDryx, MENU_Speichern);
  saveDryx->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
  saveVRML2->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));

  Bearbeiten = menuBar()->addMenu(QString());
  MENU_Rueckgaengig = Bearbeiten->addAction(QString());
  MENU_Rueckgaengig->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  MENU_Wiederholen = Bearbeiten->addAction(QString());
  MENU_Wiederholen->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
  MENU_Rueckgaengig->setEnabled(false);
  MENU_Wiederholen->setEnabled(false);

  connect(MENU_Neu, &QAction::triggered, this, [this] { NeuerBaum(); });
  connect(MENU_Speichern, &QAction::triggered, this, [this] { Speichern(); });
  connect(MENU_Rueckgaengig, &QAction::triggered, this, [this] { Verlauf().undo(); });
  connect(MENU_Wiederholen, &QAction::triggered, this, [this] { Verlauf().redo(); });
  connect(&stapel, &QUndoStack::canUndoChanged, MENU_Rueckgaengig, &QAction::setEnabled);
  connect(&stapel, &QUndoStack::canRedoChanged, MENU_Wiederholen, &QAction::setEnabled);
  connect(&stapel, &QUndoStack::undoTextChanged, this, [this] { DokumentTexteSetzen(); });
  connect(&stapel, &QUndoStack::redoTextChanged, this, [this] { DokumentTexteSetzen(); });
  connect(&stapel, &QUndoStack::cleanChanged, this, [this] { TitelSetzen(); });

  // Typing rules for every number edit.
  for (int i = 0; i < AnzahlParameter; ++i)
    new Tippregel(
        ParameterEdits[std::size_t(i)], ParameterUpDowns[std::size_t(i)],
        [i] { return ParameterSatz.Parameter(i); },
        [this] {
          if (m_verlauf) m_verlauf->ZusammenfassenBeenden();
        });
  new Tippregel(
      Edit_BLATT_Anzahldreiecke, UpDown_BLATT_Anzahldreiecke, [] { return Blatt.AnzahlDreiecke; },
      [this] {
        if (m_verlauf) m_verlauf->ZusammenfassenBeenden();
      });

  setAcceptDrops(true);
  ZuletztMenueFuellen();
  DokumentTexteSetzen();
}

QUndoStack& TForm1::Verlauf() {
  return m_verlauf->Stapel();
}

bool TForm1::Geaendert() const {
  return m_verlauf && !m_verlauf->Stapel().isClean();
}

Baumdokument TForm1::DokumentJetzt() {
  return DokumentErfassen(ParameterSatz, Blatt, Zufallstabelle, Texturen, Ansichtszustand,
                          BlattPixel, BorkePixel, m_bildvorrat);
}

void TForm1::DokumentEinsetzen(const Baumdokument& dokument) {
  OhneAufzeichnung sperre(m_ohneAufzeichnung);
  const NeuaufbauErgebnis ergebnis = DokumentWiederherstellen(
      dokument, Blatt, Texturen, BlattPixel, BorkePixel, *this);
  if (ergebnis.Abgelehnt()) Meldung(ergebnis.Meldung);
  // The document may bring pictures back or take them away, and another leaf.
  TexturanzeigeAbgleichen();
  ZaehlerNachzaehlen();
  NeuZeichnen();
}

void TForm1::StartAbgeschlossen() {
  m_startdokument = DokumentJetzt();
  m_verlauf->Beginnen();
  TitelSetzen();
  if (!m_startdatei.isEmpty()) {
    const QString pfad = m_startdatei;
    m_startdatei.clear();
    // Not inside the first paint: loading needs the view's context for itself.
    QTimer::singleShot(0, this, [this, pfad] { BaumOeffnen(pfad); });
  }
}

void TForm1::Festhalten(const QString& name, int zusammenfassen) {
  if (!m_verlauf || m_ohneAufzeichnung > 0 || m_imNeuaufbau || Aktualisierung) return;
  m_verlauf->Festhalten(name, zusammenfassen);
}

void TForm1::ParameterTextGeaendert(int index) {
  // Typed text that is not a value yet waits for the next keystroke.
  QLineEdit* edit = ParameterEdits[std::size_t(index)];
  if (Getippt(edit) && !TextGueltig(edit->text(), ParameterSatz.Parameter(index))) return;
  EditChange();
  Festhalten(Parametertext(index), index);
}

void TForm1::BlattzahlTextGeaendert() {
  QLineEdit* edit = Edit_BLATT_Anzahldreiecke;
  if (Getippt(edit) && !TextGueltig(edit->text(), Blatt.AnzahlDreiecke)) return;
  EditChangeBLATT();
  Festhalten(L("number of") + " " + L("triangles"), BlattzahlSchluessel);
}

void TForm1::TitelSetzen() {
  const QString name =
      m_dokumentpfad.isEmpty() ? L("untitled") : QFileInfo(m_dokumentpfad).fileName();
  setWindowTitle(name + QStringLiteral("[*] - ") + QString::fromLatin1(Fenstertitel));
  setWindowModified(Geaendert());
}

void TForm1::DokumentTexteSetzen() {
  if (!m_verlauf) return;
  const auto mitSchritt = [](const QString& wort, const QString& schritt) {
    return schritt.isEmpty() ? wort : wort + ": " + schritt;
  };
  MENU_Neu->setText(L("new tree"));
  MENU_Speichern->setText(L("save"));
  MENU_Zuletzt->setTitle(L("recent files"));
  Bearbeiten->setTitle(L("edit"));
  MENU_Rueckgaengig->setText(mitSchritt(L("undo"), Verlauf().undoText()));
  MENU_Wiederholen->setText(mitSchritt(L("redo"), Verlauf().redoText()));
  TitelSetzen();
}

void TForm1::ZuletztMenueFuellen() {
  MENU_Zuletzt->clear();
  const QStringList liste = ZuletztLesen();
  for (int i = 0; i < liste.size(); ++i) {
    const QString pfad = liste[i];
    QAction* a = MENU_Zuletzt->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(pfad));
    a->setData(pfad);
    connect(a, &QAction::triggered, this, [this, pfad] { BaumOeffnen(pfad); });
  }
  MENU_Zuletzt->setEnabled(!liste.isEmpty());
}

bool TForm1::AenderungenSichern() {
  if (!Geaendert()) return true;
  const QString frage = L("The tree has unsaved changes. Save them?");
  Sicherungsantwort antwort = Sicherungsantwort::Abbrechen;
  if (Sicherungsfrage) {
    antwort = Sicherungsfrage(frage);
  } else {
    QMessageBox box(QMessageBox::Question, QString::fromLatin1(Fenstertitel), frage,
                    QMessageBox::NoButton, this);
    QPushButton* speichern = box.addButton(L("save"), QMessageBox::AcceptRole);
    QPushButton* verwerfen = box.addButton(L("discard"), QMessageBox::DestructiveRole);
    QPushButton* abbrechen = box.addButton(L("cancel"), QMessageBox::RejectRole);
    box.setDefaultButton(speichern);
    box.setEscapeButton(abbrechen);
    box.exec();
    if (box.clickedButton() == speichern) antwort = Sicherungsantwort::Speichern;
    if (box.clickedButton() == verwerfen) antwort = Sicherungsantwort::Verwerfen;
  }
  switch (antwort) {
    case Sicherungsantwort::Speichern: return Speichern();
    case Sicherungsantwort::Verwerfen: return true;
    case Sicherungsantwort::Abbrechen: break;
  }
  return false;
}

bool TForm1::BaumOeffnen(const QString& pfad, bool alsVorlage) {
  return AenderungenSichern() && DokumentLaden(pfad, alsVorlage);
}

bool TForm1::DokumentLaden(const QString& pfad, bool alsVorlage) {
  if (!DryxDateiLaden(pfad)) return false;
  m_dokumentpfad = alsVorlage ? QString() : QFileInfo(pfad).absoluteFilePath();
  if (!alsVorlage) {
    ZuletztMerken(pfad);
    ZuletztMenueFuellen();
  }
  m_verlauf->Beginnen();
  TitelSetzen();
  return true;
}

bool TForm1::NeuerBaum() {
  if (!m_startdokument || !AenderungenSichern()) return false;
  DokumentEinsetzen(*m_startdokument);
  Ansichtszustand.AnsichtZuruecksetzen();
  DryxLabel("-");
  m_dokumentpfad.clear();
  m_verlauf->Beginnen();
  TitelSetzen();
  NeuZeichnen();
  return true;
}

bool TForm1::Speichern() {
  if (m_dokumentpfad.isEmpty()) return SpeichernUnter();
  std::string fehler;
  bool gespeichert = false;
  {
    Wartezeiger warten;
    gespeichert = DryxSpeichern(m_dokumentpfad.toStdString(), Ansichtszustand, fehler);
  }
  if (!gespeichert) {
    Meldung(fehler);
    return false;
  }
  Verlauf().setClean();
  StatusMeldung(L("Saved:") + " " + m_dokumentpfad);
  BilderBeimSpeichernAnbieten(m_dokumentpfad);
  return true;
}

void TForm1::closeEvent(QCloseEvent* e) {
  if (AenderungenSichern())
    e->accept();
  else
    e->ignore();
}

void TForm1::dragEnterEvent(QDragEnterEvent* e) {
  if (!AbgelegteDatei(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* e) {
  const QString pfad = AbgelegteDatei(e->mimeData());
  if (pfad.isEmpty()) return;
  e->acceptProposedAction();
  // Questions and loading after the drop has finished, not inside the
  // drag-and-drop loop of the window system.
  QTimer::singleShot(0, this, [this, pfad] { DateiAblegen(pfad); });
}

void TForm1::DateiAblegen(const QString& pfad) {
  switch (ArtDerDatei(pfad)) {
    case Dateiart::Baum:
      BaumOeffnen(pfad);
      break;
    case Dateiart::Blattobjekt:
      BlattobjektLaden(pfad);
      break;
    case Dateiart::Bild: {
      const QString frage = L("Use the picture as bark or as leaf texture?");
      int art = 0;
      if (Bildartfrage) {
        art = Bildartfrage(frage);
      } else {
        QMessageBox box(QMessageBox::Question, QString::fromLatin1(Fenstertitel), frage,
                        QMessageBox::NoButton, this);
        QPushButton* borke = box.addButton(L("bark"), QMessageBox::AcceptRole);
        QPushButton* blatt = box.addButton(L("leaf"), QMessageBox::AcceptRole);
        QPushButton* abbrechen = box.addButton(L("cancel"), QMessageBox::RejectRole);
        box.setEscapeButton(abbrechen);
        box.exec();
        if (box.clickedButton() == borke) art = Borketextur;
        if (box.clickedButton() == blatt) art = Blatttextur;
      }
      if (art == Blatttextur || art == Borketextur) TexturDateiLaden(pfad, art);
      break;
    }
    case Dateiart::Keine:
      break;
  }
}
