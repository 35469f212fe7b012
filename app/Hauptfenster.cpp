#include "Hauptfenster.h"
#include "Stufenanzeige.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QApplication>
#include <QGuiApplication>
#include <QAction>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <clocale>
#include <cmath>

#include "Ansicht.h"
#include "LanDlg.h"
#include "base/Programmorte.h"
#include "Wartezeiger.h"
#include "render/Einpassen.h"
#include "Saatbedienung.h"
#include "Waldexport.h"
#include "Baumakte.h"
#include "Parametertexte.h"
#include "files/Einstellungen.h"
#include "files/Texturen.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Neuaufbau.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"
#include "Windbedienung.h"

namespace {
QString Q(const std::string& s) {
  return QString::fromStdString(s);
}
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}
}  // namespace

Hauptfenster::Hauptfenster(const QString& programmverzeichnis, const QString& konfigurationsverzeichnis,
               QWidget* parent)
    : QMainWindow(parent), m_akte(std::make_unique<Baumakte>()) {
  // Numbers written and read as text (exports, files) always use ".",
  // whatever locale the application object picked up.
  std::setlocale(LC_NUMERIC, "C");

  Programmverzeichnis = programmverzeichnis.toStdString();
  if (!Programmverzeichnis.empty() && Programmverzeichnis.back() != '/')
    Programmverzeichnis += '/';
  Konfigurationsverzeichnis = konfigurationsverzeichnis.toStdString();
  if (!Konfigurationsverzeichnis.empty() && Konfigurationsverzeichnis.back() != '/')
    Konfigurationsverzeichnis += '/';

  ZufallstabelleNeu(Geoeffnet());
  m_zeichner.SzeneSetzen({&Geoeffnet().Satz, Geoeffnet().Zufallstabelle, &Geoeffnet().Blatt});

  PanelAufbauen();
  MenueAufbauen();
  SaatbedienungAnlegen(*this);
  WaldexportAnlegen(*this);
  StatusleisteAufbauen();
  m_stufen = std::make_unique<Stufenanzeige>(*this);
  DokumentEinrichten();
  HilfemenueAufbauen();
  Wind = new Windbedienung(*this, *Ansichtmenue);
  Seiten->setCurrentWidget(Baumseite);
  Geoeffnet().Blatt.Aktiv = false;
  ButtonTrimm->setEnabled(false);
  Edit_BLATT_Anzahldreiecke->setEnabled(true);
  UpDown_BLATT_Anzahldreiecke->setEnabled(true);

  // The window previews every key pressed in any of its controls.
  qApp->installEventFilter(this);

  // Settings: the user's file, else one shipped with the program; a missing
  // or short file leaves the start values.
  if (!EinstellungenLesen(Konfigurationsverzeichnis + "Ramivo.ini", Ansichtszustand.Hintergrundfarbe))
    EinstellungenLesen(Programmverzeichnis + "Ramivo.ini", Ansichtszustand.Hintergrundfarbe);

  TitelSetzen();

  CheckBoxBlaetter->setChecked(true);
  Geoeffnet().Satz.Blaetter = true;
  CheckBoxTextur_zeigen->setChecked(false);
  CheckBoxTextur_zeigen->setEnabled(false);

  UpDown_BLATT_Anzahldreiecke->PositionSetzen(Geoeffnet().Blatt.AnzahlDreiecke.Wert);
  UpDown_BLATT_Anzahldreiecke->GrenzenSetzen(Geoeffnet().Blatt.AnzahlDreiecke.Min, Geoeffnet().Blatt.AnzahlDreiecke.Max);
  Edit_BLATT_Anzahldreiecke->setText(QString::number(UpDown_BLATT_Anzahldreiecke->Position()));

  static const char* const reihenfolge[] = {
      "AnzahlKnoten",   "RekursionStop", "AnzahlZweige",   "Kippwinkel",    "Drehwinkel",
      "Blattwinkel",    "VerhNaechster", "VerhSeitenast",  "Zufall",        "Gravitation",
      "GravitationBlaetter", "Biegung_x", "Biegung_z",     "Laenge",        "Radius",
      "MinRad",         "AnzahlSeiten",  "AnzahlSegmente", "Blattgroesse",  "Blattbreite",
      "AnzahlBlaetter", "BlattStufen"};
  for (const char* name : reihenfolge) {
    const int i = Parameterindex(name);
    const CParameter& p = Geoeffnet().Satz.Parameter(i);
    ParameterUpDowns[i]->PositionSetzen(p.Wert);
    ParameterUpDowns[i]->GrenzenSetzen(p.Min, p.Max);
    ParameterEdits[i]->setText(QString::number(ParameterUpDowns[i]->Position()));
  }
  PanelbreiteAnpassen();
  // The remaining start-up steps (textures, default leaf, first rebuild)
  // need the GL context and run in GlEinrichten.
}

Hauptfenster::~Hauptfenster() {
  // Closing the window below still moves the focus out of an edit, which
  // ends a typing sitting: there must be no document left to tell. The
  // tree goes with it, so the view lets go of it first.
  m_zeichner.SzeneSetzen({});
  m_zeichner.TexturenSetzen({});
  m_akte.reset();
  if (m_glBereit) {
    m_ansicht->makeCurrent();
    m_zeichner.GlFreigeben();
    m_ansicht->doneCurrent();
  }
  if (m_warteCursor) QGuiApplication::restoreOverrideCursor();
}

void Hauptfenster::DialogeSetzen(TLanDlg* lanDlg, TJaNeinDlg* jaNeinDlg) {
  m_lanDlg = lanDlg;
  m_jaNeinDlg = jaNeinDlg;
}

bool Hauptfenster::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) Aktiviert();
  return QMainWindow::event(e);
}

bool Hauptfenster::eventFilter(QObject* ziel, QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    // A field would take Ctrl+E and the like as its own editing keys: the
    // menus' shortcuts go first, from every field.
    auto* w = qobject_cast<QWidget*>(ziel);
    auto* taste = static_cast<QKeyEvent*>(e);
    if (w && w->window() == this && (taste->modifiers() & Qt::ControlModifier)) {
      const QKeySequence folge(taste->keyCombination());
      for (const QAction* a : findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(folge)) {
          e->ignore();
          return true;
        }
    }
  }
  if (e->type() == QEvent::KeyPress) {
    auto* w = qobject_cast<QWidget*>(ziel);
    if (w && w->window() == this && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
      TasteGedrueckt(Qt::Key_F2);
      return true;
    }
  }
  return QMainWindow::eventFilter(ziel, e);
}

void Hauptfenster::Aktiviert() {
  SpracheAnwenden();
}

void Hauptfenster::TasteGedrueckt(int key) {
  if (key != Qt::Key_F2 || !m_lanDlg) return;
  m_lanDlg->TabelleZeigen();
  m_lanDlg->exec();
}

void Hauptfenster::MENU_EndeClick() {
  close();
}

// --- Rebuild and the handlers that only change state ------------------

void Hauptfenster::Neuaufbauen() {
  // A nested call (a change event raised inside the rebuild) must not start
  // another one.
  if (m_imNeuaufbau) return;
  // A large tree takes a while to grow, fill and draw: the busy cursor
  // stays until its first frame is drawn.
  if (!m_warteCursor && GrosserNeuaufbau()) WarteCursorSetzen();
  m_imNeuaufbau = true;
  const bool ganzImBild = BaumGanzImBild();
  const CAst* vorher = Geoeffnet().Satz.Stamm;
  ++NeuaufbauZaehler;
  GeometrieGeaendert();
  // The tree regrows from its own values (the document's); the panel only
  // shows them.
  OffenerBaum& baum = Geoeffnet();
  const Status ergebnis = Neuaufbau(baum, baum.Satz, baum.Blatt);
  m_imNeuaufbau = false;
  const bool behalten = !ergebnis && vorher != nullptr && baum.Satz.Stamm == vorher;
  if (!ergebnis) {
    const QString text = Q(ergebnis.Problem().Meldung);
    QTimer::singleShot(0, this, [this, text] { Meldung(text.toStdString()); });
  }
  if (behalten) {
    // The tree on screen stays as it is: nothing to redraw, and the message
    // is the next thing the user sees.
    WarteCursorBeenden();
    return;
  }
  m_zeichner.Aktualisieren();
  if (ganzImBild) GanzHalten();
  NeuZeichnen();
  if (!m_ansicht->isVisible()) WarteCursorBeenden();
}

bool Hauptfenster::BaumGanzImBild() {
  if (!Gezeichnet || Geoeffnet().Blatt.Aktiv || !m_ansicht) return false;
  const Baumquader quader = QuaderVon(m_zeichner.Netz(), true);
  return !quader.Leer && QuaderImBild(quader, Ansichtszustand, float(Geoeffnet().Satz.Laenge.Wert),
                                      AnsichtSeitenverhaeltnis());
}

void Hauptfenster::GanzHalten() {
  if (Geoeffnet().Blatt.Aktiv) return;
  // The cache is refilled now rather than in the next paint: its box is
  // the tree's.
  ZeichnerEinstellen();
  m_zeichner.Aktualisieren();
  const Baumquader quader = QuaderVon(m_zeichner.Netz(), true);
  const float laenge = float(Geoeffnet().Satz.Laenge.Wert);
  if (!QuaderImBild(quader, Ansichtszustand, laenge, AnsichtSeitenverhaeltnis()))
    Ansichtszustand = Eingepasst(quader, Ansichtszustand, laenge, AnsichtSeitenverhaeltnis());
}

bool Hauptfenster::GrosserNeuaufbau() {
  // The values the rebuild is about to read, without touching the edits.
  CParameterSatz satz = Geoeffnet().Satz;
  for (int i = 0; i < AnzahlParameter; ++i) {
    CParameter& p = satz.Parameter(i);
    int32_t wert = 0;
    if (TextZuZahl(m_parameterfelder.at(i).Text(), wert) && p.Min <= wert && wert <= p.Max)
      p.Wert = wert;
  }
  satz.Kappen = Kappen();
  satz.Blaetter = Blaetter();
  satz.Mittelast = Mittelast();
  return DreieckeVorhersagen(satz, Geoeffnet().Blatt.AnzahlDreiecke.Wert) > GrosseDreieckzahl;
}

void Hauptfenster::WarteCursorFuer(const Baumdokument& dokument) {
  if (m_warteCursor) return;
  CParameterSatz satz = Geoeffnet().Satz;
  for (int i = 0; i < AnzahlParameter; ++i)
    satz.Parameter(i).Wert = dokument.Inhalt.Werte[std::size_t(i)];
  satz.Kappen = dokument.Inhalt.Kappen;
  satz.Blaetter = dokument.Inhalt.Blaetter;
  satz.Mittelast = dokument.Inhalt.Mittelast;
  if (DreieckeVorhersagen(satz, Geoeffnet().Blatt.AnzahlDreiecke.Wert) <= GrosseDreieckzahl) return;
  WarteCursorSetzen();
}

void Hauptfenster::WarteCursorSetzen() {
  if (m_warteCursor) return;
  m_warteCursor = true;
  m_warteBildGemalt = false;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void Hauptfenster::BildGezeigt() {
  // A swap may also show the old frame again (another widget repainted):
  // only a frame drawn after the cursor was set is the new tree.
  if (m_warteBildGemalt) WarteCursorBeenden();
}

void Hauptfenster::WarteCursorBeenden() {
  if (!m_warteCursor) return;
  m_warteCursor = false;
  m_warteBildGemalt = false;
  QGuiApplication::restoreOverrideCursor();
}

void Hauptfenster::EditChange() {
  if (Aktualisierung || !Gezeichnet) return;
  Neuaufbauen();
}

void Hauptfenster::EditChangeBLATT() {
  if (Aktualisierung) return;
  Blatt_erzeugen(Geoeffnet().Blatt, *this);
  GeometrieGeaendert();
  if (Gezeichnet) {
    // The counters follow the new leaf at once, from the refilled cache.
    m_zeichner.Aktualisieren();
    Geoeffnet().ZaehlerBlaetter = m_zeichner.Zahlen().Blaetter;
    Geoeffnet().ZaehlerDreiecke = m_zeichner.Zahlen().Dreiecke;
    ZaehlerZeigen();
  }
  NeuZeichnen();
}

bool Hauptfenster::SchalterWollen(Schalter schalter, bool an, const QString& name) {
  if (!AkteBereit()) return false;
  Baumdokument neu = m_akte->Dokument();
  (schalter == Schalter::Mittelast ? neu.Inhalt.Mittelast
   : schalter == Schalter::Kappen  ? neu.Inhalt.Kappen
                                   : neu.Inhalt.Blaetter) = an;
  const QString zuGross = Groessenhinweis(neu, Geoeffnet().Blatt, -1, 0);
  if (!zuGross.isEmpty()) {
    Meldung(zuGross.toStdString());
    return false;
  }
  WarteCursorFuer(neu);
  m_akte->SchalterSetzen(schalter, an, name);
  return true;
}

void Hauptfenster::CheckBoxMittelastClick() {
  // The box shows the document; a refused click leaves it as it was.
  if (!SchalterWollen(Schalter::Mittelast, CheckBoxMittelast->isChecked(), L("middleTwig")))
    MittelastSetzen(m_akte->Dokument().Inhalt.Mittelast);
}

void Hauptfenster::CheckBoxBlaetterClick() {
  if (!SchalterWollen(Schalter::Blaetter, CheckBoxBlaetter->isChecked(), L("leafs")))
    BlaetterSetzen(m_akte->Dokument().Inhalt.Blaetter);
}

void Hauptfenster::CheckBox_KappenClick() {
  if (!SchalterWollen(Schalter::Kappen, CheckBox_Kappen->isChecked(), L("caps")))
    KappenSetzen(m_akte->Dokument().Inhalt.Kappen);
}

void Hauptfenster::CheckBoxTextur_zeigenClick() {
  Geoeffnet().Texturen.Textur_zeigen = CheckBoxTextur_zeigen->isChecked();
  Neuaufbauen();
}

void Hauptfenster::CheckBoxAlphaClick() {
  NeuZeichnen();
}

void Hauptfenster::ButtonZufall_neuClick() {
  if (!AkteBereit()) return;
  // The next table of the program's generator (or the seed's), as the document's new table.
  if (!NeueZufallstabelle(*this)) return;
  std::array<float, Zufallsgroesse> tabelle{};
  std::copy(std::begin(Geoeffnet().Zufallstabelle), std::end(Geoeffnet().Zufallstabelle), tabelle.begin());
  m_akte->ZufallSetzen(tabelle, L("new random table"));
}

void Hauptfenster::SeiteGewechselt() {
  Geoeffnet().Blatt.Aktiv = Seiten->currentWidget() != Baumseite;
  NeuZeichnen();
}

void Hauptfenster::RadioButton_schattiertClick() {
  Ansichtszustand.Darstellung = 1;
  RadioButton_schattiert->setChecked(true);
  RadioButton_Drahtgitter->setChecked(false);
  NeuZeichnen();
}

void Hauptfenster::RadioButton_DrahtgitterClick() {
  Ansichtszustand.Darstellung = 2;
  RadioButton_Drahtgitter->setChecked(true);
  RadioButton_schattiert->setChecked(false);
  NeuZeichnen();
}

namespace {
// 8-bit channels divided by 256, so full intensity is 0.99609375.
Farbe AusDialog(const QColor& c) {
  return {float(c.red()) / 256.0f, float(c.green()) / 256.0f, float(c.blue()) / 256.0f};
}
// The dialog's colour for a stored one: the channel it was chosen as.
QColor FuerDialog(const Farbe& f) {
  const auto kanal = [](float x) { return std::clamp(int(std::lround(double(x) * 256.0)), 0, 255); };
  return QColor(kanal(f.R), kanal(f.G), kanal(f.B));
}
}  // namespace

std::optional<QColor> Hauptfenster::FarbeWaehlen(const Farbe& jetzt) {
  std::optional<QColor> farbe;
  const QColor start = FuerDialog(jetzt);
  if (Farbwahl) {
    FarbdialogStart = start;
    farbe = Farbwahl();
  } else {
    // Opens at the colour being changed, so OK without a change keeps it.
    const QColor c = QColorDialog::getColor(start, this);
    if (c.isValid()) farbe = c;
  }
  // OK on the colour it opened at changes nothing.
  if (farbe && *farbe == start) return std::nullopt;
  return farbe;
}

void Hauptfenster::ButtonBlattFarbeClick() {
  if (auto c = FarbeWaehlen(Ansichtszustand.Blattfarbe))
    m_akte->FarbeSetzen(Farbteil::Blatt, AusDialog(*c), L("leaf") + " " + L("color"));
}

void Hauptfenster::ButtonStammFarbeClick() {
  if (auto c = FarbeWaehlen(Ansichtszustand.Stammfarbe))
    m_akte->FarbeSetzen(Farbteil::Stamm, AusDialog(*c), L("bark") + " " + L("color"));
}

void Hauptfenster::ButtonHgFarbeClick() {
  auto c = FarbeWaehlen(Ansichtszustand.Hintergrundfarbe);
  if (!c) return;
  Ansichtszustand.Hintergrundfarbe = AusDialog(*c);
  NeuZeichnen();
  Status geschrieben = OrdnerAnlegen(Konfigurationsverzeichnis);
  if (geschrieben)
    geschrieben = EinstellungenSchreiben(Konfigurationsverzeichnis + "Ramivo.ini", Ansichtszustand.Hintergrundfarbe);
  if (!geschrieben) Meldung(geschrieben.Problem().Meldung);
}

// --- Leaf page -----------------------------------------------------------

void Hauptfenster::ButtonFaecherClick() {
  TopologieWaehlen(Geoeffnet().Blatt, *this, TopologieFaecher, Geoeffnet().Texturen.BlattGeladen);
  GeometrieGeaendert();
  ZaehlerNachzaehlen();
  NeuZeichnen();
  Festhalten(L("topology") + " " + L("fan"));
}

void Hauptfenster::ButtonMittelpunktClick() {
  TopologieWaehlen(Geoeffnet().Blatt, *this, TopologieMittelpunkt, Geoeffnet().Texturen.BlattGeladen);
  GeometrieGeaendert();
  ZaehlerNachzaehlen();
  NeuZeichnen();
  Festhalten(L("topology") + " " + L("middle-point"));
}

void Hauptfenster::ButtonGitterClick() {
  TopologieWaehlen(Geoeffnet().Blatt, *this, TopologieGitter, Geoeffnet().Texturen.BlattGeladen);
  GeometrieGeaendert();
  ZaehlerNachzaehlen();
  NeuZeichnen();
  Festhalten(L("topology") + " " + L("grid"));
}

void Hauptfenster::ButtonTrimmClick() {
  Blatt_trimmen(Geoeffnet().Blatt, Geoeffnet().BlattPixel, *this);
  GeometrieGeaendert();
  ZaehlerNachzaehlen();
  NeuZeichnen();
  Festhalten(L("trimm"), -1, Aenderungsart::Trimmen);
}

void Hauptfenster::ButtonBlattTexturLoeschenClick() {
  BlattTexturLoeschen(Geoeffnet(), *this);
  TexturanzeigeAbgleichen();
  NeuZeichnen();
  Festhalten(L("delete leaf-texture"), -1, Aenderungsart::Textur);
}

void Hauptfenster::ButtonBorkeTexturLoeschenClick() {
  BorkeTexturLoeschen(Geoeffnet(), *this);
  TexturanzeigeAbgleichen();
  NeuZeichnen();
  Festhalten(L("delete bark-texture"), -1, Aenderungsart::Textur);
}

// --- Dateifenster --------------------------------------------------------

bool Hauptfenster::Mittelast() const {
  return CheckBoxMittelast->isChecked();
}
bool Hauptfenster::Kappen() const {
  return CheckBox_Kappen->isChecked();
}
bool Hauptfenster::Blaetter() const {
  return CheckBoxBlaetter->isChecked();
}

void Hauptfenster::NeuZeichnen() {
  if (m_ansicht) m_ansicht->update();
}

void Hauptfenster::DreieckzahlPosition(int32_t wert) {
  UpDown_BLATT_Anzahldreiecke->PositionSetzen(wert);
}

void Hauptfenster::DreieckzahlAktivieren(bool an) {
  Edit_BLATT_Anzahldreiecke->setEnabled(an);
  UpDown_BLATT_Anzahldreiecke->setEnabled(an);
}

void Hauptfenster::TrimmAktivieren(bool an) {
  ButtonTrimm->setEnabled(an);
}

void Hauptfenster::MittelastSetzen(bool an) {
  CheckBoxMittelast->setChecked(an);
  // The greyed-out state follows the box even when no click set it.
  EditRekursionStop->setEnabled(an);
  UpDownRekursionStop->setEnabled(an);
}

void Hauptfenster::KappenSetzen(bool an) {
  CheckBox_Kappen->setChecked(an);
}

void Hauptfenster::BlaetterSetzen(bool an) {
  CheckBoxBlaetter->setChecked(an);
}

void Hauptfenster::TexturZeigenAnbieten() {
  CheckBoxTextur_zeigen->setEnabled(true);
  if (!CheckBoxTextur_zeigen->isChecked()) {
    CheckBoxTextur_zeigen->setChecked(true);
    CheckBoxTextur_zeigenClick();
  }
}

void Hauptfenster::BlattTexturLabel(const std::string& text) {
  LabelBlattTextur->setText(Q(text));
}

void Hauptfenster::BorkeTexturLabel(const std::string& text) {
  LabelBorkeTextur->setText(Q(text));
}

void Hauptfenster::DryxLabel(const std::string& text) {
  LabelDryx->setText(Q(text));
}

bool Hauptfenster::BaumseiteAktiv() const {
  return Seiten->currentWidget() == Baumseite;
}

void Hauptfenster::SeiteZeigen(bool baumseite) {
  Seiten->setCurrentWidget(baumseite ? Baumseite : Blattseite);
}

void Hauptfenster::Meldung(const std::string& text) {
  const QString t = Q(text);
  ++m_meldungszahl;
  StatusMeldung(t);
  WartezeigerPause pause;
  if (Meldungsanzeige)
    Meldungsanzeige(t);
  else
    QMessageBox::warning(this, QString::fromLatin1(Fenstertitel), t);
}

bool Punkt_nahe(float ax, float ay, float bx, float by, float tol) {
  return std::fabs(ax - bx) <= tol && std::fabs(ay - by) <= tol;
}
