// Builds the left panel: the page control with the parameter rows and the
// leaf page, and the display options, counters and texture lines below it.
// Positions are fixed pixels, like the rest of the panel's 185-pixel width.

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "Ansicht.h"
#include "Hauptfenster.h"

namespace {
constexpr int Panelbreite = 185;
constexpr int Seitenhoehe = 665;
constexpr int LinksX = 6;
constexpr int RechtsX = 94;
constexpr int Editbreite = 62;
constexpr int UpDownbreite = 15;
constexpr int Zeilenhoehe = 21;
constexpr int Zeilenabstand = 38;

QLabel* NeuesLabel(QWidget* eltern, const QString& text, int x, int y, int breite) {
  auto* l = new QLabel(text, eltern);
  l->setGeometry(x, y, breite, 15);
  return l;
}

QPushButton* NeuerKnopf(QWidget* eltern, const QString& text, int x, int y, int breite,
                        int hoehe = Zeilenhoehe) {
  auto* b = new QPushButton(text, eltern);
  b->setGeometry(x, y, breite, hoehe);
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}
}  // namespace

QLineEdit* TForm1::ParameterEdit(const char* name, int x, int y) {
  const int index = Parameterindex(name);
  auto* edit = new QLineEdit(TabSheet1);
  edit->setObjectName(QStringLiteral("Edit") + name);
  edit->setGeometry(x, y, Editbreite, Zeilenhoehe);
  auto* upDown = new TUpDown(edit, TabSheet1);
  upDown->setObjectName(QStringLiteral("UpDown") + name);
  upDown->setGeometry(x + Editbreite, y, UpDownbreite, Zeilenhoehe);
  ParameterEdits[index] = edit;
  ParameterUpDowns[index] = upDown;
  m_parameterfelder[index] = Editfeld(edit);
  connect(edit, &QLineEdit::textChanged, this, [this, index] { ParameterTextGeaendert(index); });
  return edit;
}

void TForm1::PanelAufbauen() {
  auto* zentral = new QWidget(this);
  auto* reihe = new QHBoxLayout(zentral);
  reihe->setContentsMargins(0, 0, 0, 0);
  reihe->setSpacing(0);

  Panel1 = new QWidget(zentral);
  Panel1->setFixedWidth(Panelbreite);
  // The panel's texts were laid out for a small dialog font; at the
  // desktop's default size the longer labels would be cut off.
  QFont schrift = Panel1->font();
  schrift.setPixelSize(10);
  Panel1->setFont(schrift);
  m_ansicht = new TAnsicht(*this, zentral);
  m_ansicht->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  reihe->addWidget(Panel1);
  reihe->addWidget(m_ansicht, 1);
  setCentralWidget(zentral);

  PageControl1 = new QTabWidget(Panel1);
  PageControl1->setGeometry(0, 0, Panelbreite, Seitenhoehe);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, QStringLiteral("Dryxeditor"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Blatteditor"));

  // Parameter rows, top to bottom; a label above every row.
  QWidget* s = TabSheet1;
  const int voll = Panelbreite - 2 * LinksX;
  const int halb = RechtsX - LinksX;
  int y = 2;
  auto zeile = [&] {
    const int editY = y + 15;
    y += Zeilenabstand;
    return editY;
  };

  Label2 = NeuesLabel(s, QStringLiteral("Rekursionen"), LinksX, y, halb);
  Label18 = NeuesLabel(s, QStringLiteral("max Rek.Seitenast"), RechtsX, y, voll - halb);
  int e = zeile();
  EditAnzahlKnoten = ParameterEdit("AnzahlKnoten", LinksX, e);
  EditRekursionStop = ParameterEdit("RekursionStop", RechtsX, e);

  Label1 = NeuesLabel(s, QStringLiteral("Anzahl Zweige pro Knoten"), LinksX, y, voll);
  e = zeile();
  EditAnzahlZweige = ParameterEdit("AnzahlZweige", LinksX, e);
  CheckBoxMittelast = new QCheckBox(QStringLiteral("mit Mittelast"), s);
  CheckBoxMittelast->setGeometry(RechtsX, e, voll - halb, Zeilenhoehe);
  CheckBoxMittelast->setChecked(true);

  Label5 = NeuesLabel(s, QStringLiteral("Zweig-Kippwinkel (in °)"), LinksX, y, voll);
  EditKippwinkel = ParameterEdit("Kippwinkel", LinksX, zeile());
  Label11 = NeuesLabel(s, QStringLiteral("Drehwinkel nächster Ast (in°)"), LinksX, y, voll);
  EditDrehwinkel = ParameterEdit("Drehwinkel", LinksX, zeile());
  Label4 = NeuesLabel(s, QStringLiteral("Größenverh. nächster Ast (in %)"), LinksX, y, voll);
  EditVerhNaechster = ParameterEdit("VerhNaechster", LinksX, zeile());
  Label10 = NeuesLabel(s, QStringLiteral("Verh. Seiten-/Hauptast (in %)"), LinksX, y, voll);
  EditVerhSeitenast = ParameterEdit("VerhSeitenast", LinksX, zeile());

  Label6 = NeuesLabel(s, QStringLiteral("Länge Stamm (in cm)"), LinksX, y, voll);
  e = zeile();
  EditLaenge = ParameterEdit("Laenge", LinksX, e);
  ButtonStammFarbe = NeuerKnopf(s, QStringLiteral("Farbe"), RechtsX, e, 60);

  Label7 = NeuesLabel(s, QStringLiteral("Radius (in cm)"), LinksX, y, halb);
  Label20 = NeuesLabel(s, QStringLiteral("min Rad(0.1 cm)"), RechtsX, y, voll - halb);
  e = zeile();
  EditRadius = ParameterEdit("Radius", LinksX, e);
  EditMinRad = ParameterEdit("MinRad", RechtsX, e);

  Label8 = NeuesLabel(s, QStringLiteral("Anzahl Seiten"), LinksX, y, halb);
  Label16 = NeuesLabel(s, QStringLiteral("Anzahl Segmente"), RechtsX, y, voll - halb);
  e = zeile();
  EditAnzahlSeiten = ParameterEdit("AnzahlSeiten", LinksX, e);
  EditAnzahlSegmente = ParameterEdit("AnzahlSegmente", RechtsX, e);

  Label15 = NeuesLabel(s, QStringLiteral("Biegung x (°)"), LinksX, y, halb);
  Label21 = NeuesLabel(s, QStringLiteral("Biegung z (°)"), RechtsX, y, voll - halb);
  e = zeile();
  EditBiegung_x = ParameterEdit("Biegung_x", LinksX, e);
  EditBiegung_z = ParameterEdit("Biegung_z", RechtsX, e);

  Label3 = NeuesLabel(s, QStringLiteral("Zufall Stärke"), LinksX, y, voll);
  e = zeile();
  ButtonZufall_neu = NeuerKnopf(s, QStringLiteral("neu"), LinksX, e, 36);
  EditZufall = ParameterEdit("Zufall", RechtsX, e);

  Label14 = NeuesLabel(s, QStringLiteral("Gravitation  Dryx    Blätter"), LinksX, y, voll);
  e = zeile();
  EditGravitation = ParameterEdit("Gravitation", LinksX, e);
  EditGravitationBlaetter = ParameterEdit("GravitationBlaetter", RechtsX, e);

  e = zeile();
  CheckBoxBlaetter = new QCheckBox(QStringLiteral("Blätter"), s);
  CheckBoxBlaetter->setGeometry(LinksX, e, halb, Zeilenhoehe);
  ButtonBlattFarbe = NeuerKnopf(s, QStringLiteral("Farbe"), RechtsX, e, 60);

  Label9 = NeuesLabel(s, QStringLiteral("Blattlänge und -breite (in cm)"), LinksX, y, voll);
  e = zeile();
  EditBlattgroesse = ParameterEdit("Blattgroesse", LinksX, e);
  EditBlattbreite = ParameterEdit("Blattbreite", RechtsX, e);

  Label12 = NeuesLabel(s, QStringLiteral("Anzahl pro Ast"), LinksX, y, halb);
  Label13 = NeuesLabel(s, QStringLiteral("Stufen"), RechtsX, y, voll - halb);
  e = zeile();
  EditAnzahlBlaetter = ParameterEdit("AnzahlBlaetter", LinksX, e);
  EditBlattStufen = ParameterEdit("BlattStufen", RechtsX, e);

  LabelBlattwinkel = NeuesLabel(s, QStringLiteral("Blatt-Kippwinkel"), LinksX, y, voll);
  e = zeile();
  EditBlattwinkel = ParameterEdit("Blattwinkel", LinksX, e);
  ButtonHgFarbe = NeuerKnopf(s, QStringLiteral("Hg"), RechtsX, e, 30);
  ButtonHgFarbe->setToolTip(QStringLiteral("Hintergrundfarbe"));

  UpDownAnzahlKnoten = ParameterUpDowns[Parameterindex("AnzahlKnoten")];
  UpDownRekursionStop = ParameterUpDowns[Parameterindex("RekursionStop")];
  UpDownAnzahlZweige = ParameterUpDowns[Parameterindex("AnzahlZweige")];
  UpDownKippwinkel = ParameterUpDowns[Parameterindex("Kippwinkel")];
  UpDownBlattwinkel = ParameterUpDowns[Parameterindex("Blattwinkel")];
  UpDownDrehwinkel = ParameterUpDowns[Parameterindex("Drehwinkel")];
  UpDownVerhNaechster = ParameterUpDowns[Parameterindex("VerhNaechster")];
  UpDownVerhSeitenast = ParameterUpDowns[Parameterindex("VerhSeitenast")];
  UpDownLaenge = ParameterUpDowns[Parameterindex("Laenge")];
  UpDownRadius = ParameterUpDowns[Parameterindex("Radius")];
  UpDownMinRad = ParameterUpDowns[Parameterindex("MinRad")];
  UpDownAnzahlSeiten = ParameterUpDowns[Parameterindex("AnzahlSeiten")];
  UpDownAnzahlSegmente = ParameterUpDowns[Parameterindex("AnzahlSegmente")];
  UpDownZufall = ParameterUpDowns[Parameterindex("Zufall")];
  UpDownGravitation = ParameterUpDowns[Parameterindex("Gravitation")];
  UpDownGravitationBlaetter = ParameterUpDowns[Parameterindex("GravitationBlaetter")];
  UpDownBiegung_x = ParameterUpDowns[Parameterindex("Biegung_x")];
  UpDownBiegung_z = ParameterUpDowns[Parameterindex("Biegung_z")];
  UpDownBlattgroesse = ParameterUpDowns[Parameterindex("Blattgroesse")];
  UpDownBlattbreite = ParameterUpDowns[Parameterindex("Blattbreite")];
  UpDownAnzahlBlaetter = ParameterUpDowns[Parameterindex("AnzahlBlaetter")];
  UpDownBlattStufen = ParameterUpDowns[Parameterindex("BlattStufen")];

  // Leaf page.
  QWidget* b = TabSheet2;
  Label17 = NeuesLabel(b, QStringLiteral("Anzahl Dreiecke"), LinksX, 8, voll);
  Edit_BLATT_Anzahldreiecke = new QLineEdit(b);
  Edit_BLATT_Anzahldreiecke->setGeometry(LinksX, 24, Editbreite, Zeilenhoehe);
  UpDown_BLATT_Anzahldreiecke = new TUpDown(Edit_BLATT_Anzahldreiecke, b);
  UpDown_BLATT_Anzahldreiecke->setGeometry(LinksX + Editbreite, 24, UpDownbreite, Zeilenhoehe);
  m_dreieckzahlfeld = Editfeld(Edit_BLATT_Anzahldreiecke);
  Label19 = NeuesLabel(b, QStringLiteral("Topologie:"), LinksX, 56, voll);
  ButtonFaecher = NeuerKnopf(b, QStringLiteral("Fächer"), LinksX, 74, 100, 23);
  ButtonMittelpunkt = NeuerKnopf(b, QStringLiteral("Mittelpunkt"), LinksX, 100, 100, 23);
  ButtonGitter = NeuerKnopf(b, QStringLiteral("Gitter"), LinksX, 126, 100, 23);
  ButtonTrimm = NeuerKnopf(b, QStringLiteral("trimmen"), LinksX, 164, 100, 23);
  LabelPunkttiefe = NeuesLabel(b, QStringLiteral("Punkt-Tiefe (mm)"), LinksX, 204, 120);
  LabelPunkttiefemm = NeuesLabel(b, QStringLiteral("0"), LinksX + 124, 204, 45);

  // Below the page control.
  QWidget* p = Panel1;
  int u = Seitenhoehe + 4;
  RadioButton_schattiert = new QRadioButton(QStringLiteral("schattiert"), p);
  RadioButton_schattiert->setGeometry(LinksX, u, 84, 18);
  RadioButton_schattiert->setChecked(true);
  RadioButton_Drahtgitter = new QRadioButton(QStringLiteral("Drahtgitter"), p);
  RadioButton_Drahtgitter->setGeometry(RechtsX - 4, u, 95, 18);
  u += 19;
  CheckBoxTextur_zeigen = new QCheckBox(QStringLiteral("Textur zeigen"), p);
  CheckBoxTextur_zeigen->setGeometry(LinksX, u, 110, 18);
  CheckBoxAlpha = new QCheckBox(QStringLiteral("Alpha"), p);
  CheckBoxAlpha->setGeometry(LinksX + 112, u, 64, 18);
  CheckBoxAlpha->setChecked(true);
  u += 19;
  CheckBox_Kappen = new QCheckBox(QStringLiteral("Kappen"), p);
  CheckBox_Kappen->setGeometry(LinksX, u, 110, 18);
  u += 20;
  LabelDryx = NeuesLabel(p, QStringLiteral("-"), LinksX, u, 169);
  u += 17;
  LabelZweige = NeuesLabel(p, QStringLiteral("Zweige"), LinksX, u, 50);
  LabelAnzahlZweige = NeuesLabel(p, QStringLiteral("0"), LinksX + 50, u, 40);
  LabelBlaetter = NeuesLabel(p, QStringLiteral("Blätter"), RechtsX - 4, u, 48);
  LabelAnzahlBlaetter = NeuesLabel(p, QStringLiteral("0"), RechtsX + 44, u, 45);
  u += 17;
  LabelDreiecke = NeuesLabel(p, QStringLiteral("Dreiecke"), LinksX, u, 60);
  LabelAnzahlDreiecke = NeuesLabel(p, QStringLiteral("0"), LinksX + 62, u, 100);
  u += 19;
  LabelBlattTextur = NeuesLabel(p, QStringLiteral("-"), LinksX, u, 161);
  ButtonBlattTexturLoeschen = NeuerKnopf(p, QStringLiteral("x"), LinksX + 161, u - 1, 16, 17);
  ButtonBlattTexturLoeschen->setToolTip(QStringLiteral("Blatt-Textur löschen"));
  u += 19;
  LabelBorkeTextur = NeuesLabel(p, QStringLiteral("-"), LinksX, u, 161);
  ButtonBorkeTexturLoeschen = NeuerKnopf(p, QStringLiteral("x"), LinksX + 161, u - 1, 16, 17);
  ButtonBorkeTexturLoeschen->setToolTip(QStringLiteral("Borke-Textur löschen"));

  // Clicks by the user only; code that sets a box runs the handler itself
  // where the program needs it.
  connect(CheckBoxMittelast, &QCheckBox::clicked, this, [this] { CheckBoxMittelastClick(); });
  connect(CheckBoxBlaetter, &QCheckBox::clicked, this, [this] { CheckBoxBlaetterClick(); });
  connect(CheckBox_Kappen, &QCheckBox::clicked, this, [this] { CheckBox_KappenClick(); });
  connect(CheckBoxTextur_zeigen, &QCheckBox::clicked, this,
          [this] { CheckBoxTextur_zeigenClick(); });
  connect(CheckBoxAlpha, &QCheckBox::clicked, this, [this] { CheckBoxAlphaClick(); });
  connect(RadioButton_schattiert, &QRadioButton::clicked, this,
          [this] { RadioButton_schattiertClick(); });
  connect(RadioButton_Drahtgitter, &QRadioButton::clicked, this,
          [this] { RadioButton_DrahtgitterClick(); });
  connect(ButtonStammFarbe, &QPushButton::clicked, this, [this] { ButtonStammFarbeClick(); });
  connect(ButtonBlattFarbe, &QPushButton::clicked, this, [this] { ButtonBlattFarbeClick(); });
  connect(ButtonHgFarbe, &QPushButton::clicked, this, [this] { ButtonHgFarbeClick(); });
  connect(ButtonZufall_neu, &QPushButton::clicked, this, [this] { ButtonZufall_neuClick(); });
  connect(Edit_BLATT_Anzahldreiecke, &QLineEdit::textChanged, this,
          [this] { BlattzahlTextGeaendert(); });
  connect(ButtonFaecher, &QPushButton::clicked, this, [this] { ButtonFaecherClick(); });
  connect(ButtonMittelpunkt, &QPushButton::clicked, this, [this] { ButtonMittelpunktClick(); });
  connect(ButtonGitter, &QPushButton::clicked, this, [this] { ButtonGitterClick(); });
  connect(ButtonTrimm, &QPushButton::clicked, this, [this] { ButtonTrimmClick(); });
  connect(ButtonBlattTexturLoeschen, &QPushButton::clicked, this,
          [this] { ButtonBlattTexturLoeschenClick(); });
  connect(ButtonBorkeTexturLoeschen, &QPushButton::clicked, this,
          [this] { ButtonBorkeTexturLoeschenClick(); });
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
}
