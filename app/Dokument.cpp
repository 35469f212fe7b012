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
#include <QSignalBlocker>
#include <QTimer>
#include <QUrl>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "Wartezeiger.h"
#include "Baumakte.h"
#include "Parametertexte.h"
#include "Tippen.h"
#include "Zuletzt.h"
#include "files/Texturen.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"
#include "leaf/Blattobjekt.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

enum class Dateiart { Keine, Baum, Blattobjekt, Bild };

Dateiart ArtDerDatei(const QString& pfad) {
  const QString endung = QFileInfo(pfad).suffix().toLower();
  if (endung == "dryx") return Dateiart::Baum;
  // Every leaf object format the menu offers.
  for (const std::string& blattformat : BlattobjektEndungen())
    if (endung == QString::fromStdString(blattformat)) return Dateiart::Blattobjekt;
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

OffenerBaum& Hauptfenster::Geoeffnet() { return m_akte->Baum(); }

void Hauptfenster::DokumentEinrichten() {
  connect(m_akte.get(), &Baumakte::Geaendert, this,
          [this](Aenderungsart art) { DokumentZeigen(art); });
  QUndoStack& stapel = m_akte->Stapel();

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

  // Typing rules for every number edit: typed text becomes an intent after
  // a pause, on Enter or when the edit is left.
  for (int i = 0; i < AnzahlParameter; ++i)
    m_tippregeln[std::size_t(i)] = new Tippregel(
        ParameterEdits[std::size_t(i)], ParameterUpDowns[std::size_t(i)],
        [this, i](bool endgueltig) { ParameterAnwenden(i, endgueltig); },
        [this, i] { TippsitzungBeenden(i); });
  m_blattzahlregel = new Tippregel(
      Edit_BLATT_Anzahldreiecke, UpDown_BLATT_Anzahldreiecke,
      [this](bool endgueltig) { BlattzahlAnwenden(endgueltig); },
      [this] { TippsitzungBeenden(-1); });

  setAcceptDrops(true);
  ZuletztMenueFuellen();
  DokumentTexteSetzen();
}

QUndoStack& Hauptfenster::Verlauf() {
  return m_akte->Stapel();
}

bool Hauptfenster::Geaendert() const {
  return m_akte && m_akte->Ungespeichert();
}

bool Hauptfenster::TippenAusstehend() const {
  for (const Tippregel* regel : m_tippregeln)
    if (regel && regel->Ausstehend()) return true;
  return m_blattzahlregel && m_blattzahlregel->Ausstehend();
}

Baumdokument Hauptfenster::DokumentJetzt() {
  return DokumentErfassen(Geoeffnet(), Ansichtszustand, m_bildvorrat);
}

void Hauptfenster::DokumentEinsetzen(const Baumdokument& dokument) {
  OhneAufzeichnung sperre(m_ohneAufzeichnung);
  ++NeuaufbauZaehler;
  GeometrieGeaendert();
  const Status ergebnis = DokumentWiederherstellen(dokument, Geoeffnet(), *this);
  if (!ergebnis) Meldung(ergebnis.Problem().Meldung);
  // The document may bring pictures back or take them away, and another leaf.
  TexturanzeigeAbgleichen();
  ZaehlerNachzaehlen();
  NeuZeichnen();
  // Without a view there is no frame to wait for.
  if (!m_ansicht || !m_ansicht->isVisible()) WarteCursorBeenden();
}

void Hauptfenster::DokumentZeigen(Aenderungsart art) {
  // Colours do not reach the geometry: the view keeps its cache.
  if (art != Aenderungsart::Farbe) GeometrieGeaendert();
  // The leaf logic changed the program before its command was pushed: the
  // program shows the document already.
  if (m_programmZeigtAkte) {
    m_programmZeigtAkte = false;
    return;
  }
  const Baumdokument& dokument = m_akte->Dokument();
  // Caps, leaves on or off and the colours change how the tree is drawn,
  // not the tree: no regrowing for them.
  if (art == Aenderungsart::Schalter || art == Aenderungsart::Farbe) {
    Baumdokument jetzt = DokumentJetzt();
    jetzt.Inhalt.Kappen = dokument.Inhalt.Kappen;
    jetzt.Inhalt.Blaetter = dokument.Inhalt.Blaetter;
    jetzt.Inhalt.Stammfarbe = dokument.Inhalt.Stammfarbe;
    jetzt.Inhalt.Blattfarbe = dokument.Inhalt.Blattfarbe;
    if (jetzt == dokument) {
      Geoeffnet().Satz.Kappen = dokument.Inhalt.Kappen;
      Geoeffnet().Satz.Blaetter = dokument.Inhalt.Blaetter;
      KappenSetzen(dokument.Inhalt.Kappen);
      BlaetterSetzen(dokument.Inhalt.Blaetter);
      Ansichtszustand.Stammfarbe = dokument.Inhalt.Stammfarbe;
      Ansichtszustand.Blattfarbe = dokument.Inhalt.Blattfarbe;
      ZaehlerNachzaehlen();
      NeuZeichnen();
      return;
    }
  }
  // Everything else (a setter's command, undo, redo, a whole document) is
  // put into the program, which then shows it: the controls, the leaf, the
  // pictures, the rebuilt tree. A whole document brings its own camera.
  const bool ganzImBild = art != Aenderungsart::Ganz && BaumGanzImBild();
  DokumentEinsetzen(dokument);
  // The camera is saved with the tree: a framing the view does by itself
  // goes with the step, and an undo takes it back.
  const Kamera vorher = KameraVon(Ansichtszustand);
  if (ganzImBild) GanzHalten();
  const Kamera jetzt = KameraVon(Ansichtszustand);
  if (jetzt != vorher) {
    m_akte->EinpassungMerken(vorher, jetzt);
  } else if (const std::optional<Kamera> zurueck = m_akte->KameraVorDerEinpassung(jetzt)) {
    KameraSetzen(Ansichtszustand, *zurueck);
    NeuZeichnen();
  }
}

void Hauptfenster::StartAbgeschlossen() {
  m_startdokument = DokumentJetzt();
  m_programmZeigtAkte = true;
  m_akte->Beginnen(*m_startdokument);
  TitelSetzen();
  if (!m_startdatei.isEmpty()) {
    const QString pfad = m_startdatei;
    m_startdatei.clear();
    // Not inside the first paint: loading needs the view's context for itself.
    QTimer::singleShot(0, this, [this, pfad] { BaumOeffnen(pfad); });
  }
}

void Hauptfenster::Festhalten(const QString& name, int zusammenfassen) {
  Festhalten(name, zusammenfassen, Aenderungsart::Blattform);
}

void Hauptfenster::Festhalten(const QString& name, int zusammenfassen, Aenderungsart art) {
  if (!AkteBereit() || m_ohneAufzeichnung > 0 || m_imNeuaufbau || Aktualisierung) return;
  Baumdokument jetzt = DokumentJetzt();
  if (jetzt == m_akte->Dokument()) return;
  m_programmZeigtAkte = true;
  m_akte->Setzen(art, jetzt, name, zusammenfassen);
  m_programmZeigtAkte = false;
}

QString Hauptfenster::ParameterBeschriftung(int index) const {
  return Parametertext(index);
}

void Hauptfenster::ParameterTextGeaendert(int index) {
  if (!AkteBereit() || m_ohneAufzeichnung > 0 || Aktualisierung) return;
  QLineEdit* edit = ParameterEdits[std::size_t(index)];
  if (Getippt(edit)) {
    // Typed: applied after the pause; the value the typing started from
    // is what a refused text goes back to.
    if (!m_tippbeginn[std::size_t(index)])
      m_tippbeginn[std::size_t(index)] = m_akte->Dokument().Inhalt.Werte[std::size_t(index)];
    return;
  }
  // Set by the program (the arrows): one step at once.
  ParameterAnwenden(index, true);
}

void Hauptfenster::ParameterAnwenden(int index, bool endgueltig) {
  if (!AkteBereit()) return;
  const std::size_t i = std::size_t(index);
  QLineEdit* edit = ParameterEdits[i];
  int32_t wert = 0;
  if (!TextWert(edit->text(), Geoeffnet().Satz.Parameter(index), wert)) {
    // Not a value (yet): it waits while the user types, and when the field
    // is done with it goes back to the value before the typing began.
    if (endgueltig) TippenVerwerfen(index);
    return;
  }
  if (wert == m_akte->Dokument().Inhalt.Werte[i]) return;
  Baumdokument neu = m_akte->Dokument();
  neu.Inhalt.Werte[i] = wert;
  const QString zuGross = Groessenhinweis(neu, Geoeffnet().Blatt, index, m_akte->Dokument().Inhalt.Werte[i]);
  if (!zuGross.isEmpty()) {
    TippenVerwerfen(index);
    // Shown once the change handler is done, not inside it.
    QTimer::singleShot(0, this, [this, zuGross] { Meldung(zuGross.toStdString()); });
    return;
  }
  WarteCursorFuer(neu);
  m_akte->ParameterSetzen(index, wert, Parametertext(index));
}

void Hauptfenster::TippenVerwerfen(int index) {
  const std::size_t i = std::size_t(index);
  // Back to where the typing began, in the same (now dropped) step.
  if (m_tippbeginn[i] && *m_tippbeginn[i] != m_akte->Dokument().Inhalt.Werte[i])
    m_akte->ParameterSetzen(index, *m_tippbeginn[i], Parametertext(index));
  m_tippbeginn[i].reset();
  QLineEdit* edit = ParameterEdits[i];
  const QSignalBlocker sperre(edit);
  edit->setText(QString::number(m_akte->Dokument().Inhalt.Werte[i]));
}

void Hauptfenster::TippsitzungBeenden(int index) {
  if (!m_akte) return;
  if (index >= 0) m_tippbeginn[std::size_t(index)].reset();
  m_akte->SitzungBeenden();
}

void Hauptfenster::BlattzahlTextGeaendert() {
  if (!AkteBereit() || m_ohneAufzeichnung > 0 || Aktualisierung) return;
  if (Getippt(Edit_BLATT_Anzahldreiecke)) return;  // after the pause
  BlattzahlAnwenden(true);
}

void Hauptfenster::BlattzahlAnwenden(bool endgueltig) {
  QLineEdit* edit = Edit_BLATT_Anzahldreiecke;
  if (!TextGueltig(edit->text(), Geoeffnet().Blatt.AnzahlDreiecke)) {
    if (endgueltig) {
      const QSignalBlocker sperre(edit);
      edit->setText(QString::number(Geoeffnet().Blatt.AnzahlDreiecke.Wert));
    }
    return;
  }
  EditChangeBLATT();
  Festhalten(L("number of") + " " + L("triangles"), Blattzahlschluessel, Aenderungsart::Blattform);
}

void Hauptfenster::TitelSetzen() {
  const QString name =
      m_dokumentpfad.isEmpty() ? L("untitled") : QFileInfo(m_dokumentpfad).fileName();
  setWindowTitle(name + QStringLiteral("[*] - ") + QString::fromLatin1(Fenstertitel));
  setWindowModified(Geaendert());
}

void Hauptfenster::DokumentTexteSetzen() {
  if (!m_akte) return;
  const auto mitSchritt = [](const QString& wort, const QString& schritt) {
    return schritt.isEmpty() ? wort : wort + ": " + schritt;
  };
  MENU_Neu->setText(L("new tree"));
  MENU_Speichern->setText(L("save"));
  MENU_Zuletzt->setTitle(L("recent files"));
  Bearbeiten->setTitle("&" + L("edit"));
  MENU_Rueckgaengig->setText(mitSchritt(L("undo"), Verlauf().undoText()));
  MENU_Wiederholen->setText(mitSchritt(L("redo"), Verlauf().redoText()));
  TitelSetzen();
}

void Hauptfenster::ZuletztMenueFuellen() {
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

bool Hauptfenster::AenderungenSichern() {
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

bool Hauptfenster::BaumOeffnen(const QString& pfad, bool alsVorlage) {
  return AenderungenSichern() && DokumentLaden(pfad, alsVorlage);
}

bool Hauptfenster::DokumentLaden(const QString& pfad, bool alsVorlage) {
  if (!DryxDateiLaden(pfad)) {
    // A refused file leaves the open tree as it was, mark and history too.
    DokumentEinsetzen(m_akte->Dokument());
    return false;
  }
  m_dokumentpfad = alsVorlage ? QString() : QFileInfo(pfad).absoluteFilePath();
  if (!alsVorlage) {
    ZuletztMerken(pfad);
    ZuletztMenueFuellen();
  }
  m_programmZeigtAkte = true;
  m_akte->Beginnen(DokumentJetzt());
  m_programmZeigtAkte = false;
  TitelSetzen();
  return true;
}

bool Hauptfenster::NeuerBaum() {
  if (!m_startdokument || !AenderungenSichern()) return false;
  Ansichtszustand.AnsichtZuruecksetzen();
  DryxLabel("-");
  m_dokumentpfad.clear();
  m_akte->Beginnen(*m_startdokument);
  TitelSetzen();
  NeuZeichnen();
  return true;
}

bool Hauptfenster::Speichern() {
  if (m_dokumentpfad.isEmpty()) return SpeichernUnter();
  Status gespeichert;
  {
    Wartezeiger warten;
    gespeichert = DryxSpeichern(m_dokumentpfad.toStdString(), Geoeffnet(), Ansichtszustand);
  }
  if (!gespeichert) {
    Meldung(gespeichert.Problem().Meldung);
    return false;
  }
  m_akte->Gespeichert();
  StatusMeldung(L("Saved:") + " " + m_dokumentpfad);
  BilderBeimSpeichernAnbieten(m_dokumentpfad);
  return true;
}

void Hauptfenster::closeEvent(QCloseEvent* e) {
  if (AenderungenSichern())
    e->accept();
  else
    e->ignore();
}

void Hauptfenster::dragEnterEvent(QDragEnterEvent* e) {
  if (!AbgelegteDatei(e->mimeData()).isEmpty()) e->acceptProposedAction();
}

void Hauptfenster::dropEvent(QDropEvent* e) {
  const QString pfad = AbgelegteDatei(e->mimeData());
  if (pfad.isEmpty()) return;
  e->acceptProposedAction();
  // Questions and loading after the drop has finished, not inside the
  // drag-and-drop loop of the window system.
  QTimer::singleShot(0, this, [this, pfad] { DateiAblegen(pfad); });
}

void Hauptfenster::DateiAblegen(const QString& pfad) {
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
