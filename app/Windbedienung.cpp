#include "Windbedienung.h"

#include <QAction>
#include <QCheckBox>
#include <QDial>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

// The user's settings file, where the recent files are kept too.
QSettings Benutzereinstellungen() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ramivo"), QStringLiteral("ramivo"));
}

const char* const SchluesselAn = "wind/on";
const char* const SchluesselStaerke = "wind/strength";
const char* const SchluesselRichtung = "wind/direction";
const char* const SchluesselExport = "wind/export";

// About 30 frames a second; a slow frame only makes the next one later.
constexpr int TaktMs = 33;

float Gradzahl(float richtung) {
  const float r = std::fmod(richtung, 360.0f);
  return r < 0.0f ? r + 360.0f : r;
}

}  // namespace

Windbedienung::Windbedienung(Hauptfenster& fenster, QMenu& menue) : QObject(&fenster), m_fenster(fenster) {
  auto uhr = std::make_shared<QElapsedTimer>();
  uhr->start();
  Uhr = [uhr] { return double(uhr->nsecsElapsed()) * 1e-9; };

  menue.addSeparator();
  Schalter = menue.addAction(QString());
  Schalter->setCheckable(true);
  Schalter->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W));
  Einstellen = menue.addAction(QString());
  Exportschalter = menue.addAction(QString());
  Exportschalter->setCheckable(true);
  Takt = new QTimer(this);
  Takt->setInterval(TaktMs);
  connect(Takt, &QTimer::timeout, this, [this] { Zeichnen(); });
  connect(Schalter, &QAction::toggled, this, [this](bool an) { AnSetzen(an); });
  connect(Einstellen, &QAction::triggered, this, [this] { FensterZeigen(); });

  // A value that is no number (a file edited by hand) leaves the start value.
  const QSettings einstellungen = Benutzereinstellungen();
  bool gut = false;
  const float staerke = einstellungen.value(SchluesselStaerke, 1.0).toFloat(&gut);
  if (gut && std::isfinite(staerke)) m_einstellung.Staerke = std::clamp(staerke, 0.0f, WindStaerkeMax);
  const float richtung = einstellungen.value(SchluesselRichtung, 0.0).toFloat(&gut);
  if (gut && std::isfinite(richtung)) m_einstellung.Richtung = Gradzahl(richtung);
  m_an = einstellungen.value(SchluesselAn, false).toBool();
  Exportschalter->setChecked(einstellungen.value(SchluesselExport, false).toBool());
  connect(Exportschalter, &QAction::toggled, this,
          [](bool an) { Benutzereinstellungen().setValue(SchluesselExport, an); });
  if (m_an) Takt->start();
  Abgleichen();
  TexteSetzen();
}

Windbild Windbedienung::Bild() const {
  Windbild bild;
  bild.An = m_an;
  bild.Einstellung = m_einstellung;
  // Seconds as a float lose their fractions after days; the motion repeats
  // every period anyway.
  bild.Zeit = float(std::fmod(Uhr(), double(Windperiode) * 1000.0));
  return bild;
}

void Windbedienung::AnSetzen(bool an) {
  if (m_abgleichen) return;
  if (an != m_an) {
    m_an = an;
    if (m_an)
      Takt->start();
    else
      Takt->stop();
    Merken();
  }
  Abgleichen();
  m_fenster.NeuZeichnen();
}

void Windbedienung::StaerkeSetzen(float staerke) {
  if (m_abgleichen || !std::isfinite(staerke)) return;
  m_einstellung.Staerke = std::clamp(staerke, 0.0f, WindStaerkeMax);
  Merken();
  Abgleichen();
  if (m_an) m_fenster.NeuZeichnen();
}

void Windbedienung::RichtungSetzen(float richtung) {
  if (m_abgleichen || !std::isfinite(richtung)) return;
  m_einstellung.Richtung = Gradzahl(richtung);
  Merken();
  Abgleichen();
  if (m_an) m_fenster.NeuZeichnen();
}

void Windbedienung::Merken() const {
  QSettings einstellungen = Benutzereinstellungen();
  einstellungen.setValue(SchluesselAn, m_an);
  einstellungen.setValue(SchluesselStaerke, double(m_einstellung.Staerke));
  einstellungen.setValue(SchluesselRichtung, double(m_einstellung.Richtung));
}

void Windbedienung::Zeichnen() {
  // A context without GLSL 1.20 draws the tree still: said once, and the
  // clock stops.
  const Windschatten& schatten = m_fenster.Zeichner().Windprogramm();
  if (!schatten.Moeglich() && !schatten.Meldung().empty()) {
    Takt->stop();
    if (!m_gemeldet)
      m_fenster.StatusMeldung(L("The view cannot draw the wind:") + " " + QString::fromStdString(schatten.Meldung()));
    m_gemeldet = true;
    return;
  }
  // The leaf page shows the leaf, which the wind does not move.
  if (m_an && !m_fenster.Geoeffnet().Blatt.Aktiv && m_fenster.Ansicht()) m_fenster.Ansicht()->update();
}

void Windbedienung::FensterAnlegen() {
  Fenster = new QDialog(&m_fenster);
  Fenster->setObjectName(QStringLiteral("Windfenster"));
  auto* form = new QFormLayout(Fenster);
  FensterSchalter = new QCheckBox(Fenster);
  StaerkeFeld = new QDoubleSpinBox(Fenster);
  StaerkeFeld->setRange(0.0, double(WindStaerkeMax));
  StaerkeFeld->setSingleStep(0.1);
  StaerkeFeld->setDecimals(1);
  RichtungsRad = new QDial(Fenster);
  RichtungsRad->setRange(0, 359);
  RichtungsRad->setWrapping(true);
  RichtungsRad->setNotchesVisible(true);
  RichtungsRad->setFixedSize(96, 96);
  RichtungsFeld = new QSpinBox(Fenster);
  RichtungsFeld->setRange(0, 359);
  RichtungsFeld->setWrapping(true);
  RichtungsFeld->setSuffix(QStringLiteral("\u00B0"));
  form->addRow(FensterSchalter);
  form->addRow(L("strength"), StaerkeFeld);
  form->addRow(L("direction"), RichtungsFeld);
  form->addRow(RichtungsRad);
  connect(FensterSchalter, &QCheckBox::toggled, this, [this](bool an) { AnSetzen(an); });
  connect(StaerkeFeld, &QDoubleSpinBox::valueChanged, this, [this](double s) { StaerkeSetzen(float(s)); });
  connect(RichtungsFeld, &QSpinBox::valueChanged, this, [this](int r) { RichtungSetzen(float(r)); });
  connect(RichtungsRad, &QDial::valueChanged, this, [this](int r) { RichtungSetzen(float(r)); });
  Abgleichen();
  TexteSetzen();
}

void Windbedienung::FensterZeigen() {
  if (!Fenster) FensterAnlegen();
  Fenster->show();
  Fenster->raise();
  Fenster->activateWindow();
}

void Windbedienung::Abgleichen() {
  m_abgleichen = true;
  Schalter->setChecked(m_an);
  if (Fenster) {
    FensterSchalter->setChecked(m_an);
    StaerkeFeld->setValue(double(m_einstellung.Staerke));
    const int grad = int(std::lround(m_einstellung.Richtung)) % 360;
    RichtungsFeld->setValue(grad);
    RichtungsRad->setValue(grad);
  }
  m_abgleichen = false;
}

void Windbedienung::TexteSetzen() {
  Schalter->setText(L("wind"));
  Einstellen->setText(L("wind strength and direction..."));
  Exportschalter->setText(L("export wind data"));
  if (!Fenster) return;
  Fenster->setWindowTitle(L("wind"));
  FensterSchalter->setText(L("wind"));
  auto* form = static_cast<QFormLayout*>(Fenster->layout());
  if (auto* l = qobject_cast<QLabel*>(form->labelForField(StaerkeFeld))) l->setText(L("strength"));
  if (auto* l = qobject_cast<QLabel*>(form->labelForField(RichtungsFeld))) l->setText(L("direction"));
}

Exportoptionen WindExportoptionen() {
  Exportoptionen optionen;
  if (Benutzereinstellungen().value(SchluesselExport, false).toBool()) optionen.Wind = Windlayout::Standard;
  return optionen;
}
