// Tooltips of the panel's controls: what each one does and, for the
// numbers, which values it takes. Every text comes from the language table.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "Hauptfenster.h"
#include "language/Sprache.h"
#include "leaf/Blattmodell.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

struct Parameterhilfe {
  const char* Name;
  const char* Key;
};

const Parameterhilfe Parameterhilfen[] = {
    {"AnzahlKnoten", "Levels of branching; the trunk is level 0."},
    {"RekursionStop", "Most side-branch steps on any path from the trunk."},
    {"AnzahlZweige", "Branches growing out of every branch."},
    {"Kippwinkel", "Tilt of a side branch against its parent, in degrees."},
    {"Drehwinkel", "Turn added at every level, in degrees."},
    {"VerhNaechster", "Length of a branch relative to its parent, in percent."},
    {"VerhSeitenast", "Further length and radius ratio of a side branch, in percent."},
    {"Laenge", "Length of the trunk, in cm."},
    {"Radius", "Radius at the foot of the trunk, in cm."},
    {"MinRad", "Thinnest branch still drawn, in mm."},
    {"AnzahlSeiten", "Sides of the trunk's cross-section."},
    {"AnzahlSegmente", "Segments along every branch."},
    {"Zufall", "Strength of the random variation, in percent."},
    {"Gravitation", "Droop of the branches, in percent; negative values lift them."},
    {"GravitationBlaetter", "Droop of the leaves, in percent; negative values lift them."},
    {"Biegung_x", "Bend about the x axis, in degrees per level."},
    {"Biegung_z", "Bend about the z axis, in degrees per level."},
    {"Blattgroesse", "Length of a leaf, in cm."},
    {"Blattbreite", "Width of a leaf, in cm."},
    {"AnzahlBlaetter", "Leaves on every branch that carries leaves."},
    {"BlattStufen", "How many of the outermost levels carry leaves."},
    {"Blattwinkel", "Tilt of every leaf, in degrees."},
};

// Meaning, then the range on a line of its own. The numbers take the
// places a translation gives "%1" and "%2"; one that drops them loses only
// the numbers.
QString MitBereich(const char* key, int min, int max) {
  QString bereich = L("Values from %1 to %2.");
  bereich.replace(QStringLiteral("%1"), QString::number(min));
  bereich.replace(QStringLiteral("%2"), QString::number(max));
  return L(key) + "\n" + bereich;
}
}  // namespace

void Hauptfenster::KurzhilfenSetzen() {
  for (const Parameterhilfe& h : Parameterhilfen) {
    const int i = Parameterindex(h.Name);
    const CParameter& p = Geoeffnet().Satz.Parameter(i);
    const QString text = MitBereich(h.Key, p.Min, p.Max);
    ParameterEdits[std::size_t(i)]->setToolTip(text);
    ParameterUpDowns[std::size_t(i)]->setToolTip(text);
  }
  const QString dreiecke = MitBereich("Triangles of a newly generated leaf.",
                                      Geoeffnet().Blatt.AnzahlDreiecke.Min, Geoeffnet().Blatt.AnzahlDreiecke.Max);
  Edit_BLATT_Anzahldreiecke->setToolTip(dreiecke);
  UpDown_BLATT_Anzahldreiecke->setToolTip(dreiecke);

  Seiten->setTabToolTip(Seiten->indexOf(Baumseite), L("The tree's growth parameters."));
  Seiten->setTabToolTip(
      Seiten->indexOf(Blattseite),
      L("The one leaf every leaf of the tree copies: drag its points with the mouse."));
  CheckBoxMittelast->setToolTip(L("The first branch of every branch continues its parent."));
  CheckBox_Kappen->setToolTip(L("Close every branch tip with a cap."));
  CheckBoxBlaetter->setToolTip(L("Grow leaves on the tree."));
  ButtonStammFarbe->setToolTip(L("Colour of the wood where no bark texture is shown."));
  ButtonBlattFarbe->setToolTip(L("Colour of the leaves where no leaf texture is shown."));
  ButtonZufall_neu->setToolTip(
      L("Draw new random numbers: the same parameters grow another variation."));
  ButtonFaecher->setToolTip(L("New leaf: a fan of triangles around its first point."));
  ButtonMittelpunkt->setToolTip(L("New leaf: triangles around a middle point."));
  ButtonGitter->setToolTip(L("New leaf: a grid of points."));
  ButtonTrimm->setToolTip(
      L("Remove every triangle that covers no visible part of the leaf picture."));
  RadioButton_schattiert->setToolTip(L("Draw the tree shaded."));
  RadioButton_Drahtgitter->setToolTip(L("Draw the tree as a wire frame."));
  CheckBoxTextur_zeigen->setToolTip(L("Show the bark and leaf pictures on the tree."));
  CheckBoxAlpha->setToolTip(L("Cut away the dark parts of the leaf picture."));
}
