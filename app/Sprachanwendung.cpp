// Puts the texts of the language table into the main window, the language
// editor's caption and the yes/no dialog's buttons.

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "Hauptfenster.h"
#include "Stufenanzeige.h"
#include "JaNeinDlg.h"
#include "LanDlg.h"
#include "Saatbedienung.h"
#include "Waldexport.h"
#include "Vorlagenmenue.h"
#include "language/Sprache.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

// Two words as one name: English writes them apart ("tree editor"), a
// language file's words are joined as they always were ("Baum" "editor").
QString Zusammengesetzt(const char* a, const char* b) {
  const bool englisch = LanText(a) == Englisch(a) && LanText(b) == Englisch(b);
  return L(a) + (englisch ? QStringLiteral(" ") : QString()) + L(b);
}
}  // namespace

void Hauptfenster::SpracheAnwenden() {
  VorlagenmenueUebersetzen(*this);
  SaatbedienungUebersetzen(*this);
  WaldexportUebersetzen(*this);
  // Alt+F opens the file menu, Alt+S the save menu.
  Datei_laden->setTitle("&" + L("file") + " " + L("open") + "    ");
  Datei_speichern->setTitle(L("file") + " &" + L("save") + "    ");
  HilfemenueTexteSetzen();
  MENU_WRL_laden->setText(L("leaf") + "-" + L("object"));
  Seiten->setTabText(Seiten->indexOf(Baumseite), Zusammengesetzt("tree", "editor"));
  Seiten->setTabText(Seiten->indexOf(Blattseite), Zusammengesetzt("leaf", "editor"));
  BeschriftungAnzahlKnoten->setText(L("recursions"));
  BeschriftungRekursionStop->setText(L("max recu sideTwig"));
  BeschriftungAnzahlZweige->setText(L("twigs per node"));
  CheckBoxMittelast->setText(L("middleTwig"));
  CheckBox_Kappen->setText(L("caps"));
  BeschriftungKippwinkel->setText(L("twig angle(°)"));
  BeschriftungDrehwinkel->setText(L("twig rotation(°)"));
  BeschriftungVerhNaechster->setText(L("ratio next twig(%)"));
  BeschriftungVerhSeitenast->setText(L("ratio side/main twig (%)"));
  BeschriftungLaenge->setText(L("length trunk (cm)"));
  BeschriftungRadius->setText(L("radius (cm)"));
  BeschriftungMinRad->setText(L("min radius (mm)"));
  BeschriftungAnzahlSeiten->setText(L("sides"));
  BeschriftungAnzahlSegmente->setText(L("segments"));
  BeschriftungBiegung_x->setText("x-" + L("bend"));
  BeschriftungBiegung_z->setText("z-" + L("bend"));
  BeschriftungZufall->setText(L("random  strength"));
  ButtonZufall_neu->setText(L("new"));
  BeschriftungGravitation->setText(L("gravitation") + " " + L("tree") + "    " + L("leafs"));
  CheckBoxBlaetter->setText(L("leafs"));
  ButtonBlattFarbe->setText(L("color"));
  ButtonStammFarbe->setText(L("color"));
  BeschriftungBlattgroesse->setText(L("length and width (cm)"));
  BeschriftungAnzahlBlaetter->setText(L("number per twig"));
  BeschriftungBlattStufen->setText(L("steps"));
  BeschriftungBlattwinkel->setText(L("angle"));
  CheckBoxTextur_zeigen->setText(L("show") + " " + L("texture"));
  CheckBoxAlpha->setText(L("alpha"));
  ButtonHgFarbe->setText(L("bg"));
  LabelZweige->setText(L("twigs"));
  LabelBlaetter->setText(L("leafs"));
  LabelDreiecke->setText(L("triangles"));
  RadioButton_schattiert->setText(L("shaded"));
  RadioButton_Drahtgitter->setText(L("wireframe"));
  BeschriftungBlattDreiecke->setText(L("number of") + " " + L("triangles"));
  BeschriftungTopologie->setText(L("topology"));
  ButtonFaecher->setText(L("fan"));
  ButtonMittelpunkt->setText(L("middle-point"));
  ButtonGitter->setText(L("grid"));
  ButtonTrimm->setText(L("trimm"));
  LabelPunkttiefe->setText(L("point-depth"));
  if (m_lanDlg) m_lanDlg->setWindowTitle(L("language-editor"));
  ButtonBlattTexturLoeschen->setToolTip(L("delete leaf-texture"));
  ButtonBorkeTexturLoeschen->setToolTip(L("delete bark-texture"));
  ButtonHgFarbe->setToolTip(L("background-color"));
  if (m_jaNeinDlg) m_jaNeinDlg->ButtonTexteSetzen(L("yes"), L("no"));

  // Beyond the original form: the menu entries, the language editor's own
  // texts and the tooltips speak the table's language too.
  MENU_Dryx_laden->setText(L("tree") + "-" + L("file"));
  MENU_Borke_Textur_laden->setText(L("bark") + "-" + L("texture"));
  MENU_Blatt_Textur_laden->setText(L("leaf") + "-" + L("texture"));
  MENU_WRL_laden->setText(L("leaf") + "-" + L("object"));
  MENU_Ende->setText(L("quit"));
  saveDryx->setText(L("tree") + "-" + L("file"));
  saveVRML2->setText("VRML2-" + L("file"));
  saveGlb->setText(L("glTF (.glb)"));
  saveObj->setText(L("OBJ"));
  saveKette->setText(L("LOD chain") + QStringLiteral("…"));
  m_stufen->TexteSetzen();
  if (m_lanDlg) m_lanDlg->TexteSetzen(L("english"), L("other"), L("reset to english"), L("OK"),
                                     L("cancel"));
  KurzhilfenSetzen();
  ZaehlerZeigen();
  PanelbreiteAnpassen();
  DokumentTexteSetzen();
}
