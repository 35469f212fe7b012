// The view and help menus: a picture of the view, the view back to its
// start, the keyboard shortcuts, the manual and the program's version.

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QUrl>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "language/Sprache.h"
#include "Stufenanzeige.h"
#include "Windbedienung.h"
#include "render/Einpassen.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}
}  // namespace

void Hauptfenster::HilfemenueAufbauen() {
  Ansichtmenue = menuBar()->addMenu(QString());
  MENU_Bild_speichern = Ansichtmenue->addAction(QString());
  MENU_Bild_speichern->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
  MENU_Ansicht_zuruecksetzen = Ansichtmenue->addAction(QString());
  MENU_Ansicht_zuruecksetzen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
  MENU_Baum_einpassen = Ansichtmenue->addAction(QString());
  MENU_Baum_einpassen->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
  connect(MENU_Baum_einpassen, &QAction::triggered, this, [this] { BaumEinpassen(); });
  m_stufen->MenueAnlegen(*Ansichtmenue);
  connect(MENU_Bild_speichern, &QAction::triggered, this, [this] { AnsichtAlsBildSpeichern(); });
  connect(MENU_Ansicht_zuruecksetzen, &QAction::triggered, this, [this] {
    Ansichtszustand.AnsichtZuruecksetzen();
    NeuZeichnen();
  });

  Hilfe = menuBar()->addMenu(QString());
  MENU_Kuerzel = Hilfe->addAction(QString());
  MENU_Anleitung = Hilfe->addAction(QString());
  MENU_Anleitung->setShortcut(QKeySequence::HelpContents);
  MENU_Ueber = Hilfe->addAction(QString());
  connect(MENU_Kuerzel, &QAction::triggered, this, [this] { Meldungsfenster(KuerzelText()); });
  connect(MENU_Anleitung, &QAction::triggered, this, [this] { AnleitungOeffnen(); });
  connect(MENU_Ueber, &QAction::triggered, this, [this] {
    Meldungsfenster(QStringLiteral("Ramivo 1.0120\n") +
                    L("An editor for procedurally grown 3D trees."));
  });
}

void Hauptfenster::BaumEinpassen() {
  if (!m_ansicht || Geoeffnet().Blatt.Aktiv) return;
  ZeichnerEinstellen();
  m_zeichner.Aktualisieren();
  Ansichtszustand = Eingepasst(QuaderVon(m_zeichner.Netz(), true), Ansichtszustand,
                               float(Geoeffnet().Satz.Laenge.Wert), AnsichtSeitenverhaeltnis());
  NeuZeichnen();
}

float Hauptfenster::AnsichtSeitenverhaeltnis() const {
  return m_ansicht->height() == 0 ? 1.0f : float(m_ansicht->width()) / float(m_ansicht->height());
}

void Hauptfenster::HilfemenueTexteSetzen() {
  if (!Hilfe) return;
  Ansichtmenue->setTitle("&" + L("view"));
  MENU_Bild_speichern->setText(L("save view as picture..."));
  MENU_Ansicht_zuruecksetzen->setText(L("reset view"));
  MENU_Baum_einpassen->setText(L("fit tree in view"));
  if (Wind) Wind->TexteSetzen();
  Hilfe->setTitle("&" + L("help"));
  MENU_Kuerzel->setText(L("keyboard shortcuts"));
  MENU_Anleitung->setText(L("manual"));
  MENU_Ueber->setText(L("about Ramivo"));
}

QString Hauptfenster::KuerzelText() const {
  QStringList zeilen;
  for (const QMenu* menue : menuBar()->findChildren<QMenu*>())
    for (const QAction* a : menue->actions())
      if (!a->shortcut().isEmpty())
        zeilen << a->shortcut().toString(QKeySequence::NativeText) + "\t" +
                      QString(a->text()).remove('&');
  zeilen << QStringLiteral("F2\t") + L("language-editor");
  zeilen.sort();
  return zeilen.join('\n');
}

void Hauptfenster::Meldungsfenster(const QString& text) {
  if (Meldungsanzeige)
    Meldungsanzeige(text);
  else
    QMessageBox::information(this, QString::fromLatin1(Fenstertitel), text);
}

void Hauptfenster::AnleitungOeffnen() {
  // The README is the manual: beside the data folder when installed, in
  // the source folder above the build folder otherwise.
  const QString daten = QString::fromStdString(Programmverzeichnis);
  for (const QString& pfad : {daten + "../doc/ramivo/README.md", daten + "README.md",
                              daten + "../../README.md", daten + "../README.md"}) {
    if (QFileInfo::exists(pfad)) {
      QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
      return;
    }
  }
  Meldungsfenster(L("The manual is the README of the program, in its documentation folder."));
}

bool Hauptfenster::AnsichtAlsBildSpeichern() {
  if (!m_ansicht) return false;
  const QString pfad = SpeicherpfadWaehlen(QStringLiteral("PNG (*.png)"), QStringLiteral(".png"));
  if (pfad.isEmpty() || !UeberschreibenErlaubt(pfad)) return false;
  // Exactly the frame the view shows.
  const QImage bild = m_ansicht->grabFramebuffer();
  if (!bild.save(pfad, "PNG")) {
    Meldung((L("The picture could not be written:") + " " + pfad).toStdString());
    return false;
  }
  StatusMeldung(L("Saved:") + " " + pfad);
  return true;
}
