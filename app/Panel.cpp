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

QLineEdit* Hauptfenster::ParameterEdit(const char* name, QWidget* zeile) {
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

void Hauptfenster::PanelAufbauen() {
  auto* zentral = new QWidget(this);
  auto* reihe = new QHBoxLayout(zentral);
  reihe->setContentsMargins(0, 0, 0, 0);
  reihe->setSpacing(0);

  Bedienfeld = new QWidget;
  PanelRollbereich = new QScrollArea(zentral);
  PanelRollbereich->setObjectName(QStringLiteral("PanelRollbereich"));
  PanelRollbereich->setFrameShape(QFrame::NoFrame);
  PanelRollbereich->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PanelRollbereich->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  PanelRollbereich->setWidgetResizable(true);
  PanelRollbereich->setWidget(Bedienfeld);
  PanelRollbereich->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  m_ansicht = new TAnsicht(*this, zentral);
  m_ansicht->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  connect(m_ansicht, &QOpenGLWidget::frameSwapped, this, &Hauptfenster::BildGezeigt);
  reihe->addWidget(PanelRollbereich);
  reihe->addWidget(m_ansicht, 1);
  setCentralWidget(zentral);

  auto* spalte = new QVBoxLayout(Bedienfeld);
  spalte->setContentsMargins(0, 0, 0, 4);
  spalte->setSpacing(2);

  Seiten = new QTabWidget(Bedienfeld);
  Baumseite = new QWidget;
  Blattseite = new QWidget;
  Seiten->addTab(Baumseite, QStringLiteral("Dryxeditor"));
  Seiten->addTab(Blattseite, QStringLiteral("Blatteditor"));
  spalte->addWidget(Seiten);

  // Parameter rows, top to bottom; a label above every row.
  QWidget* s = Baumseite;
  Zeilenraster raster(s);
  // One widget per edit with its arrows, so the pair stays together.
  const auto paar = [&](const char* name, QLineEdit*& edit) {
    auto* zeile = new QWidget(s);
    edit = ParameterEdit(name, zeile);
    return zeile;
  };

  BeschriftungAnzahlKnoten = NeuesLabel(s, QStringLiteral("Rekursionen"));
  BeschriftungRekursionStop = NeuesLabel(s, QStringLiteral("max Rek.Seitenast"));
  raster.Labels(BeschriftungAnzahlKnoten, BeschriftungRekursionStop);
  raster.Controls(paar("AnzahlKnoten", EditAnzahlKnoten), paar("RekursionStop", EditRekursionStop));

  BeschriftungAnzahlZweige = NeuesLabel(s, QStringLiteral("Anzahl Zweige pro Knoten"));
  raster.Labels(BeschriftungAnzahlZweige);
  CheckBoxMittelast = new QCheckBox(QStringLiteral("mit Mittelast"), s);
  CheckBoxMittelast->setChecked(true);
  raster.Controls(paar("AnzahlZweige", EditAnzahlZweige), CheckBoxMittelast);

  BeschriftungKippwinkel = NeuesLabel(s, QStringLiteral("Zweig-Kippwinkel (in °)"));
  raster.Labels(BeschriftungKippwinkel);
  raster.Controls(paar("Kippwinkel", EditKippwinkel));
  BeschriftungDrehwinkel = NeuesLabel(s, QStringLiteral("Drehwinkel nächster Ast (in°)"));
  raster.Labels(BeschriftungDrehwinkel);
  raster.Controls(paar("Drehwinkel", EditDrehwinkel));
  BeschriftungVerhNaechster = NeuesLabel(s, QStringLiteral("Größenverh. nächster Ast (in %)"));
  raster.Labels(BeschriftungVerhNaechster);
  raster.Controls(paar("VerhNaechster", EditVerhNaechster));
  BeschriftungVerhSeitenast = NeuesLabel(s, QStringLiteral("Verh. Seiten-/Hauptast (in %)"));
  raster.Labels(BeschriftungVerhSeitenast);
  raster.Controls(paar("VerhSeitenast", EditVerhSeitenast));

  BeschriftungLaenge = NeuesLabel(s, QStringLiteral("Länge Stamm (in cm)"));
  raster.Labels(BeschriftungLaenge);
  ButtonStammFarbe = NeuerKnopf(s, QStringLiteral("Farbe"));
  raster.Controls(paar("Laenge", EditLaenge), ButtonStammFarbe);

  BeschriftungRadius = NeuesLabel(s, QStringLiteral("Radius (in cm)"));
  BeschriftungMinRad = NeuesLabel(s, QStringLiteral("min Rad(0.1 cm)"));
  raster.Labels(BeschriftungRadius, BeschriftungMinRad);
  raster.Controls(paar("Radius", EditRadius), paar("MinRad", EditMinRad));

  BeschriftungAnzahlSeiten = NeuesLabel(s, QStringLiteral("Anzahl Seiten"));
  BeschriftungAnzahlSegmente = NeuesLabel(s, QStringLiteral("Anzahl Segmente"));
  raster.Labels(BeschriftungAnzahlSeiten, BeschriftungAnzahlSegmente);
  raster.Controls(paar("AnzahlSeiten", EditAnzahlSeiten), paar("AnzahlSegmente", EditAnzahlSegmente));

  BeschriftungBiegung_x = NeuesLabel(s, QStringLiteral("Biegung x (°)"));
  BeschriftungBiegung_z = NeuesLabel(s, QStringLiteral("Biegung z (°)"));
  raster.Labels(BeschriftungBiegung_x, BeschriftungBiegung_z);
  raster.Controls(paar("Biegung_x", EditBiegung_x), paar("Biegung_z", EditBiegung_z));

  BeschriftungZufall = NeuesLabel(s, QStringLiteral("Zufall Stärke"));
  raster.Labels(BeschriftungZufall);
  ButtonZufall_neu = NeuerKnopf(s, QStringLiteral("neu"));
  raster.Controls(ButtonZufall_neu, paar("Zufall", EditZufall));

  BeschriftungGravitation = NeuesLabel(s, QStringLiteral("Gravitation  Dryx    Blätter"));
  raster.Labels(BeschriftungGravitation);
  raster.Controls(paar("Gravitation", EditGravitation),
                  paar("GravitationBlaetter", EditGravitationBlaetter));

  raster.Labels(nullptr);
  CheckBoxBlaetter = new QCheckBox(QStringLiteral("Blätter"), s);
  ButtonBlattFarbe = NeuerKnopf(s, QStringLiteral("Farbe"));
  raster.Controls(CheckBoxBlaetter, ButtonBlattFarbe);

  BeschriftungBlattgroesse = NeuesLabel(s, QStringLiteral("Blattlänge und -breite (in cm)"));
  raster.Labels(BeschriftungBlattgroesse);
  raster.Controls(paar("Blattgroesse", EditBlattgroesse), paar("Blattbreite", EditBlattbreite));

  BeschriftungAnzahlBlaetter = NeuesLabel(s, QStringLiteral("Anzahl pro Ast"));
  BeschriftungBlattStufen = NeuesLabel(s, QStringLiteral("Stufen"));
  raster.Labels(BeschriftungAnzahlBlaetter, BeschriftungBlattStufen);
  raster.Controls(paar("AnzahlBlaetter", EditAnzahlBlaetter), paar("BlattStufen", EditBlattStufen));

  BeschriftungBlattwinkel = NeuesLabel(s, QStringLiteral("Blatt-Kippwinkel"));
  raster.Labels(BeschriftungBlattwinkel);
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
  QWidget* b = Blattseite;
  auto* blattspalte = new QVBoxLayout(b);
  blattspalte->setContentsMargins(6, 6, 6, 6);
  blattspalte->setSpacing(3);
  BeschriftungBlattDreiecke = NeuesLabel(b, QStringLiteral("Anzahl Dreiecke"));
  blattspalte->addWidget(BeschriftungBlattDreiecke);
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
  BeschriftungTopologie = NeuesLabel(b, QStringLiteral("Topologie:"));
  blattspalte->addWidget(BeschriftungTopologie);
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
  QWidget* p = Bedienfeld;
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
  connect(Seiten, &QTabWidget::currentChanged, this, [this] { SeiteGewechselt(); });
}

void Hauptfenster::PanelbreiteAnpassen() {
  // The panel is as wide as its widest line wants; the scroll bar gets its
  // own room so that it never covers a control.
  Bedienfeld->adjustSize();
  const int breite = Bedienfeld->minimumSizeHint().width();
  const int leiste = PanelRollbereich->verticalScrollBar()->sizeHint().width();
  PanelRollbereich->setFixedWidth(breite + leiste);
}
