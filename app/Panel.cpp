// Builds the left panel: the page control with the parameter rows and the
// leaf page, and the display options, counters and texture lines below it.
// Layouts size every control from its text, so a longer translation or a
// larger font widens the panel instead of cutting words off, and the panel
// scrolls when the window is lower than the panel.

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Ansicht.h"
#include "Hauptfenster.h"
#include "Kuerzendeslabel.h"

namespace {
// Room between one parameter row and the label of the next.
constexpr int Zeilenabstand = 6;

QLabel* NeuesLabel(QWidget* eltern, const QString& text) {
  return new QLabel(text, eltern);
}

QPushButton* NeuerKnopf(QWidget* eltern, const QString& text) {
  auto* b = new QPushButton(text, eltern);
  b->setFocusPolicy(Qt::TabFocus);
  return b;
}

// A small square button ("x") as high as a line of text.
QPushButton* KleinerKnopf(QWidget* eltern, const QString& text) {
  auto* b = NeuerKnopf(eltern, text);
  const int seite = b->fontMetrics().height() + 6;
  b->setFixedSize(seite, seite);
  return b;
}

// Rows of the tree page: a label line above a line of controls, two columns.
class Zeilenraster {
public:
  explicit Zeilenraster(QWidget* seite) : m_raster(new QGridLayout(seite)) {
    m_raster->setContentsMargins(6, 6, 6, 6);
    m_raster->setHorizontalSpacing(8);
    m_raster->setVerticalSpacing(1);
  }
  // Labels of the next row: one over each column, or one over both.
  void Labels(QLabel* links, QLabel* rechts = nullptr) {
    Abstand();
    if (rechts) {
      m_raster->addWidget(links, m_zeile, 0);
      m_raster->addWidget(rechts, m_zeile, 1);
    } else if (links) {
      m_raster->addWidget(links, m_zeile, 0, 1, 2);
    }
    ++m_zeile;
  }
  void Controls(QWidget* links, QWidget* rechts = nullptr) {
    if (links) m_raster->addWidget(links, m_zeile, 0, Qt::AlignLeft);
    if (rechts) m_raster->addWidget(rechts, m_zeile, 1, Qt::AlignLeft);
    ++m_zeile;
  }
  // Everything left over goes below the last row.
  void Ende() {
    m_raster->setRowStretch(m_zeile, 1);
    m_raster->setColumnStretch(0, 1);
    m_raster->setColumnStretch(1, 1);
  }

private:
  void Abstand() {
    if (m_zeile == 0) return;
    m_raster->addItem(new QSpacerItem(0, Zeilenabstand, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      m_zeile, 0);
    ++m_zeile;
  }
  QGridLayout* m_raster;
  int m_zeile = 0;
};
}  // namespace

QLineEdit* TForm1::ParameterEdit(const char* name, QWidget* zeile) {
  const int index = Parameterindex(name);
  auto* edit = new QLineEdit(zeile);
  edit->setObjectName(QStringLiteral("Edit") + name);
  // Room for the widest value any parameter takes ("-10000" would be the
  // widest sign and digits together).
  edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-100000")) + 10);
  auto* upDown = new TUpDown(edit, zeile);
  upDown->setObjectName(QStringLiteral("UpDown") + name);
  upDown->setFixedSize(16, edit->sizeHint().height());
  auto* reihe = new QHBoxLayout(zeile);
  reihe->setContentsMargins(0, 0, 0, 0);
  reihe->setSpacing(0);
  reihe->addWidget(edit);
  reihe->addWidget(upDown);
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

  Panel1 = new QWidget;
  PanelRollbereich = new QScrollArea(zentral);
  PanelRollbereich->setObjectName(QStringLiteral("PanelRollbereich"));
  PanelRollbereich->setFrameShape(QFrame::NoFrame);
  PanelRollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PanelRollbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PanelRollbereich->setWidgetResizable(true);
  PanelRollbereich->setWidget(Panel1);
  PanelRollbereich->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_ansicht = new TAnsicht(*this, zentral);
  m_ansicht->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  reihe->addWidget(PanelRollbereich);
  reihe->addWidget(m_ansicht, 1);
  setCentralWidget(zentral);

  auto* spalte = new QVBoxLayout(Panel1);
  spalte->setContentsMargins(0, 0, 0, 4);
  spalte->setSpacing(2);

  PageControl1 = new QTabWidget(Panel1);
  TabSheet1 = new QWidget;
  TabSheet2 = new QWidget;
  PageControl1->addTab(TabSheet1, QStringLiteral("Dryxeditor"));
  PageControl1->addTab(TabSheet2, QStringLiteral("Blatteditor"));
  spalte->addWidget(PageControl1);

  // Parameter rows, top to bottom; a label above every row.
  QWidget* s = TabSheet1;
  Zeilenraster raster(s);
  // One widget per edit with its arrows, so the pair stays together.
  const auto paar = [&](const char* name, QLineEdit*& edit) {
    auto* zeile = new QWidget(s);
    edit = ParameterEdit(name, zeile);
    return zeile;
  };

  Label2 = NeuesLabel(s, QStringLiteral("Rekursionen"));
  Label18 = NeuesLabel(s, QStringLiteral("max Rek.Seitenast"));
  raster.Labels(Label2, Label18);
  raster.Controls(paar("AnzahlKnoten", EditAnzahlKnoten), paar("RekursionStop", EditRekursionStop));

  Label1 = NeuesLabel(s, QStringLiteral("Anzahl Zweige pro Knoten"));
  raster.Labels(Label1);
  CheckBoxMittelast = new QCheckBox(QStringLiteral("mit Mittelast"), s);
  CheckBoxMittelast->setChecked(true);
  raster.Controls(paar("AnzahlZweige", EditAnzahlZweige), CheckBoxMittelast);

  Label5 = NeuesLabel(s, QStringLiteral("Zweig-Kippwinkel (in °)"));
  raster.Labels(Label5);
  raster.Controls(paar("Kippwinkel", EditKippwinkel));
  Label11 = NeuesLabel(s, QStringLiteral("Drehwinkel nächster Ast (in°)"));
  raster.Labels(Label11);
  raster.Controls(paar("Drehwinkel", EditDrehwinkel));
  Label4 = NeuesLabel(s, QStringLiteral("Größenverh. nächster Ast (in %)"));
  raster.Labels(Label4);
  raster.Controls(paar("VerhNaechster", EditVerhNaechster));
  Label10 = NeuesLabel(s, QStringLiteral("Verh. Seiten-/Hauptast (in %)"));
  raster.Labels(Label10);
  raster.Controls(paar("VerhSeitenast", EditVerhSeitenast));

  Label6 = NeuesLabel(s, QStringLiteral("Länge Stamm (in cm)"));
  raster.Labels(Label6);
  ButtonStammFarbe = NeuerKnopf(s, QStringLiteral("Farbe"));
  raster.Controls(paar("Laenge", EditLaenge), ButtonStammFarbe);

  Label7 = NeuesLabel(s, QStringLiteral("Radius (in cm)"));
  Label20 = NeuesLabel(s, QStringLiteral("min Rad(0.1 cm)"));
  raster.Labels(Label7, Label20);
  raster.Controls(paar("Radius", EditRadius), paar("MinRad", EditMinRad));

  Label8 = NeuesLabel(s, QStringLiteral("Anzahl Seiten"));
  Label16 = NeuesLabel(s, QStringLiteral("Anzahl Segmente"));
  raster.Labels(Label8, Label16);
  raster.Controls(paar("AnzahlSeiten", EditAnzahlSeiten), paar("AnzahlSegmente", EditAnzahlSegmente));

  Label15 = NeuesLabel(s, QStringLiteral("Biegung x (°)"));
  Label21 = NeuesLabel(s, QStringLiteral("Biegung z (°)"));
  raster.Labels(Label15, Label21);
  raster.Controls(paar("Biegung_x", EditBiegung_x), paar("Biegung_z", EditBiegung_z));

  Label3 = NeuesLabel(s, QStringLiteral("Zufall Stärke"));
  raster.Labels(Label3);
  ButtonZufall_neu = NeuerKnopf(s, QStringLiteral("neu"));
  raster.Controls(ButtonZufall_neu, paar("Zufall", EditZufall));

  Label14 = NeuesLabel(s, QStringLiteral("Gravitation  Dryx    Blätter"));
  raster.Labels(Label14);
  raster.Controls(paar("Gravitation", EditGravitation),
                  paar("GravitationBlaetter", EditGravitationBlaetter));

  raster.Labels(nullptr);
  CheckBoxBlaetter = new QCheckBox(QStringLiteral("Blätter"), s);
  ButtonBlattFarbe = NeuerKnopf(s, QStringLiteral("Farbe"));
  raster.Controls(CheckBoxBlaetter, ButtonBlattFarbe);

  Label9 = NeuesLabel(s, QStringLiteral("Blattlänge und -breite (in cm)"));
  raster.Labels(Label9);
  raster.Controls(paar("Blattgroesse", EditBlattgroesse), paar("Blattbreite", EditBlattbreite));

  Label12 = NeuesLabel(s, QStringLiteral("Anzahl pro Ast"));
  Label13 = NeuesLabel(s, QStringLiteral("Stufen"));
  raster.Labels(Label12, Label13);
  raster.Controls(paar("AnzahlBlaetter", EditAnzahlBlaetter), paar("BlattStufen", EditBlattStufen));

  LabelBlattwinkel = NeuesLabel(s, QStringLiteral("Blatt-Kippwinkel"));
  raster.Labels(LabelBlattwinkel);
  ButtonHgFarbe = NeuerKnopf(s, QStringLiteral("Hg"));
  ButtonHgFarbe->setToolTip(QStringLiteral("Hintergrundfarbe"));
  raster.Controls(paar("Blattwinkel", EditBlattwinkel), ButtonHgFarbe);
  raster.Ende();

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
  auto* blattspalte = new QVBoxLayout(b);
  blattspalte->setContentsMargins(6, 6, 6, 6);
  blattspalte->setSpacing(3);
  Label17 = NeuesLabel(b, QStringLiteral("Anzahl Dreiecke"));
  blattspalte->addWidget(Label17);
  auto* dreieckzeile = new QWidget(b);
  auto* dreieckreihe = new QHBoxLayout(dreieckzeile);
  dreieckreihe->setContentsMargins(0, 0, 0, 0);
  dreieckreihe->setSpacing(0);
  Edit_BLATT_Anzahldreiecke = new QLineEdit(dreieckzeile);
  Edit_BLATT_Anzahldreiecke->setFixedWidth(
      Edit_BLATT_Anzahldreiecke->fontMetrics().horizontalAdvance(QStringLiteral("-100000")) + 10);
  UpDown_BLATT_Anzahldreiecke = new TUpDown(Edit_BLATT_Anzahldreiecke, dreieckzeile);
  UpDown_BLATT_Anzahldreiecke->setFixedSize(16, Edit_BLATT_Anzahldreiecke->sizeHint().height());
  dreieckreihe->addWidget(Edit_BLATT_Anzahldreiecke);
  dreieckreihe->addWidget(UpDown_BLATT_Anzahldreiecke);
  dreieckreihe->addStretch(1);
  blattspalte->addWidget(dreieckzeile);
  m_dreieckzahlfeld = Editfeld(Edit_BLATT_Anzahldreiecke);
  blattspalte->addSpacing(8);
  Label19 = NeuesLabel(b, QStringLiteral("Topologie:"));
  blattspalte->addWidget(Label19);
  ButtonFaecher = NeuerKnopf(b, QStringLiteral("Fächer"));
  ButtonMittelpunkt = NeuerKnopf(b, QStringLiteral("Mittelpunkt"));
  ButtonGitter = NeuerKnopf(b, QStringLiteral("Gitter"));
  ButtonTrimm = NeuerKnopf(b, QStringLiteral("trimmen"));
  for (QPushButton* knopf : {ButtonFaecher, ButtonMittelpunkt, ButtonGitter})
    blattspalte->addWidget(knopf);
  blattspalte->addSpacing(12);
  blattspalte->addWidget(ButtonTrimm);
  blattspalte->addSpacing(12);
  auto* tiefenreihe = new QHBoxLayout;
  LabelPunkttiefe = NeuesLabel(b, QStringLiteral("Punkt-Tiefe (mm)"));
  LabelPunkttiefemm = NeuesLabel(b, QStringLiteral("0"));
  tiefenreihe->addWidget(LabelPunkttiefe);
  tiefenreihe->addWidget(LabelPunkttiefemm, 1);
  blattspalte->addLayout(tiefenreihe);
  blattspalte->addStretch(1);

  // Below the page control.
  QWidget* p = Panel1;
  auto* unten = new QGridLayout;
  unten->setContentsMargins(6, 2, 6, 0);
  // Check boxes and radio buttons keep the width of their text: a click
  // counts only on the box and its text.
  unten->setHorizontalSpacing(8);
  unten->setVerticalSpacing(2);
  spalte->addLayout(unten);
  int u = 0;
  RadioButton_schattiert = new QRadioButton(QStringLiteral("schattiert"), p);
  RadioButton_schattiert->setChecked(true);
  RadioButton_Drahtgitter = new QRadioButton(QStringLiteral("Drahtgitter"), p);
  unten->addWidget(RadioButton_schattiert, u, 0, Qt::AlignLeft);
  unten->addWidget(RadioButton_Drahtgitter, u, 1, Qt::AlignLeft);
  ++u;
  CheckBoxTextur_zeigen = new QCheckBox(QStringLiteral("Textur zeigen"), p);
  CheckBoxAlpha = new QCheckBox(QStringLiteral("Alpha"), p);
  CheckBoxAlpha->setChecked(true);
  unten->addWidget(CheckBoxTextur_zeigen, u, 0, Qt::AlignLeft);
  unten->addWidget(CheckBoxAlpha, u, 1, Qt::AlignLeft);
  ++u;
  CheckBox_Kappen = new QCheckBox(QStringLiteral("Kappen"), p);
  unten->addWidget(CheckBox_Kappen, u, 0, 1, 2, Qt::AlignLeft);
  ++u;
  LabelDryx = new TKuerzendesLabel(QStringLiteral("-"), p);
  unten->addWidget(LabelDryx, u, 0, 1, 2);
  ++u;

  // Each counter in a label of its own, right-aligned under its name.
  auto* zaehler = new QGridLayout;
  zaehler->setContentsMargins(0, 0, 0, 0);
  zaehler->setHorizontalSpacing(6);
  zaehler->setVerticalSpacing(0);
  LabelZweige = NeuesLabel(p, QStringLiteral("Zweige"));
  LabelAnzahlZweige = NeuesLabel(p, QStringLiteral("0"));
  LabelBlaetter = NeuesLabel(p, QStringLiteral("Blätter"));
  LabelAnzahlBlaetter = NeuesLabel(p, QStringLiteral("0"));
  LabelDreiecke = NeuesLabel(p, QStringLiteral("Dreiecke"));
  LabelAnzahlDreiecke = NeuesLabel(p, QStringLiteral("0"));
  QLabel* namen[] = {LabelZweige, LabelBlaetter, LabelDreiecke};
  QLabel* zahlen[] = {LabelAnzahlZweige, LabelAnzahlBlaetter, LabelAnzahlDreiecke};
  for (int i = 0; i < 3; ++i) {
    zaehler->addWidget(namen[i], i, 0);
    zahlen[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Wide enough for the largest counts the size bound lets through.
    zahlen[i]->setMinimumWidth(zahlen[i]->fontMetrics().horizontalAdvance(QStringLiteral("00000000")));
    zaehler->addWidget(zahlen[i], i, 1);
  }
  zaehler->setColumnStretch(2, 1);
  unten->addLayout(zaehler, u, 0, 1, 2);
  ++u;

  // Texture lines: the name takes what room there is, the "x" stays visible.
  const auto texturzeile = [&](QLabel*& label, QPushButton*& knopf, const QString& hinweis) {
    label = new TKuerzendesLabel(QStringLiteral("-"), p);
    knopf = KleinerKnopf(p, QStringLiteral("x"));
    knopf->setToolTip(hinweis);
    auto* zeile = new QHBoxLayout;
    zeile->setSpacing(4);
    zeile->addWidget(label, 1);
    zeile->addWidget(knopf);
    unten->addLayout(zeile, u++, 0, 1, 2);
  };
  texturzeile(LabelBlattTextur, ButtonBlattTexturLoeschen, QStringLiteral("Blatt-Textur löschen"));
  texturzeile(LabelBorkeTextur, ButtonBorkeTexturLoeschen, QStringLiteral("Borke-Textur löschen"));
  spalte->addStretch(1);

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

void TForm1::PanelbreiteAnpassen() {
  // The panel is as wide as its widest line wants; the scroll bar gets its
  // own room so that it never covers a control.
  Panel1->adjustSize();
  const int breite = Panel1->minimumSizeHint().width();
  const int leiste = PanelRollbereich->verticalScrollBar()->sizeHint().width();
  PanelRollbereich->setFixedWidth(breite + leiste);
}
