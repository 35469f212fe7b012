// Puts the texts of the language table into the main window, the language
// editor's caption and the yes/no dialog's buttons.

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "Hauptfenster.h"
#include "JaNeinDlg.h"
#include "LanDlg.h"
#include "Vorlagenmenue.h"
#include "language/Sprache.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}
}  // namespace

void TForm1::SpracheAnwenden() {
  VorlagenmenueUebersetzen(*this);
  Datei_laden->setTitle(L("file") + " " + L("open") + "    ");
  Datei_speichern->setTitle(L("file") + " " + L("save") + "    ");
  MENU_WRL_laden->setText(L("leaf") + "-" + L("object"));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet1), L("tree") + L("editor"));
  PageControl1->setTabText(PageControl1->indexOf(TabSheet2), L("leaf") + L("editor"));
  Label2->setText(L("recursions"));
  Label18->setText(L("max recu sideTwig"));
  Label1->setText(L("twigs per node"));
  CheckBoxMittelast->setText(L("middleTwig"));
  CheckBox_Kappen->setText(L("caps"));
  Label5->setText(L("twig angle(°)"));
  Label11->setText(L("twig rotation(°)"));
  Label4->setText(L("ratio next twig(%)"));
  Label10->setText(L("ratio side/main twig (%)"));
  Label6->setText(L("length trunk (cm)"));
  Label7->setText(L("radius (cm)"));
  Label20->setText(L("min radius (mm)"));
  Label8->setText(L("sides"));
  Label16->setText(L("segments"));
  Label15->setText("x-" + L("bend"));
  Label21->setText("z-" + L("bend"));
  Label3->setText(L("random  strength"));
  ButtonZufall_neu->setText(L("new"));
  Label14->setText(L("gravitation") + " " + L("tree") + "    " + L("leafs"));
  CheckBoxBlaetter->setText(L("leafs"));
  ButtonBlattFarbe->setText(L("color"));
  ButtonStammFarbe->setText(L("color"));
  Label9->setText(L("length and width (cm)"));
  Label12->setText(L("number per twig"));
  Label13->setText(L("steps"));
  LabelBlattwinkel->setText(L("angle"));
  CheckBoxTextur_zeigen->setText(L("show") + " " + L("texture"));
  CheckBoxAlpha->setText(L("alpha"));
  ButtonHgFarbe->setText(L("bg"));
  LabelZweige->setText(L("twigs"));
  LabelBlaetter->setText(L("leafs"));
  LabelDreiecke->setText(L("triangles"));
  RadioButton_schattiert->setText(L("shaded"));
  RadioButton_Drahtgitter->setText(L("wireframe"));
  Label17->setText(L("number of"));
  Label19->setText(L("topology"));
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
  if (m_lanDlg) m_lanDlg->TexteSetzen(L("english"), L("other"), L("reset to english"), L("OK"),
                                     L("cancel"));
  KurzhilfenSetzen();
  ZaehlerZeigen();
  PanelbreiteAnpassen();
  DokumentTexteSetzen();
}
