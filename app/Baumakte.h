#pragma once

// The one tree the editor has open: its document value and its history.
// Every change a user makes comes here through a setter that pushes one
// undo command; the command, on redo and on undo, sets the document value
// and tells what changed. The panel, the leaf editor, the caption and the
// view only show the document and send the user's intents to the setters.

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "files/Baumdokument.h"
#include "files/OffenerBaum.h"

// What a change touched, for those who show the document.
enum class Aenderungsart {
  Ganz,        // a whole document: load, preset, new tree
  Parameter,   // one growth parameter
  Schalter,    // middle twig, caps or leaves on and off
  Zufall,      // the random table
  Farbe,       // bark or leaf colour
  Blattform,   // the leaf mesh, its topology or its triangle count
  Blattpunkt,  // a leaf point or its depth, moved by a drag
  Trimmen,     // the leaf trimmed to its picture
  Blattobjekt, // a leaf imported from a file
  Textur,      // a texture loaded or removed
};

enum class Schalter { Mittelast, Kappen, Blaetter };

// Where the view looks from, as a tree file keeps it.
struct Kamera {
  float Drehung_x = 0.0f;
  float Drehung_y = 0.0f;
  float Verschiebung_x = 0.0f;
  float Verschiebung_y = 0.0f;
  float Abstand = 0.0f;
  bool operator==(const Kamera& o) const {
    return Drehung_x == o.Drehung_x && Drehung_y == o.Drehung_y &&
           Verschiebung_x == o.Verschiebung_x && Verschiebung_y == o.Verschiebung_y &&
           Abstand == o.Abstand;
  }
  bool operator!=(const Kamera& o) const { return !(*this == o); }
};
Kamera KameraVon(const Fensterzustand& zustand);
void KameraSetzen(Fensterzustand& zustand, const Kamera& kamera);

class Aenderungsbefehl;
enum class Farbteil { Stamm, Blatt };

class Baumakte : public QObject {
  Q_OBJECT
public:
  explicit Baumakte(QObject* parent = nullptr);

  const Baumdokument& Dokument() const { return m_dokument; }
  // The tree the document is shown as: grown from the document's values,
  // with its leaf and pictures. The window puts each document value into it.
  OffenerBaum& Baum() { return *m_baum; }
  // Counts every change of the document value; the view redraws when it moved.
  uint64_t Revision() const { return m_revision; }
  QUndoStack& Stapel() { return m_stapel; }
  // Unsaved: the history stands elsewhere than at the last save or load.
  bool Ungespeichert() const { return !m_stapel.isClean(); }
  void Gespeichert() { m_stapel.setClean(); }

  // A whole document (a load, a preset, "new tree"): the history begins
  // anew at it, and it counts as saved.
  void Beginnen(const Baumdokument& dokument);

  // One command each. Consecutive changes of one parameter in one sitting
  // (typing in its field) are one step; a change that leaves the document
  // as it is pushes nothing.
  void ParameterSetzen(int index, int32_t wert, const QString& name);
  void SchalterSetzen(Schalter schalter, bool an, const QString& name);
  void ZufallSetzen(const std::array<float, Zufallsgroesse>& tabelle, const QString& name);
  void FarbeSetzen(Farbteil teil, const Farbe& farbe, const QString& name);
  // The leaf's changes (generator, drag, trimming, import, textures) are
  // worked out by the leaf logic; they arrive as the whole document they
  // lead to. Equal `zusammenfassen` keys (not -1) merge within a sitting.
  void Setzen(Aenderungsart art, const Baumdokument& neu, const QString& name,
              int zusammenfassen = -1);
  // The next change starts a new step even for the same field (a field
  // gained or lost the focus, Enter was pressed).
  void SitzungBeenden() { ++m_sitzung; }

  // The view framed the grown tree anew by itself while a step was done or
  // redone: that camera change belongs to the step, so undoing the step
  // puts the camera back, and saving then writes what it wrote before.
  void EinpassungMerken(const Kamera& vorher, const Kamera& nachher);
  // While a step is undone: the camera from before its automatic framing,
  // when the view still looks from where that framing put it. A camera the
  // user moved since is left as it is.
  std::optional<Kamera> KameraVorDerEinpassung(const Kamera& jetzt) const;

signals:
  // The document value changed, by a new command, an undo or a redo.
  void Geaendert(Aenderungsart art);

private:
  friend class Aenderungsbefehl;
  void Uebernehmen(const Baumdokument& dokument, Aenderungsart art);

  // The step being done or undone while its change is shown.
  Aenderungsbefehl* m_laufend = nullptr;
  bool m_rueckwaerts = false;
  Baumdokument m_dokument;
  std::unique_ptr<OffenerBaum> m_baum = std::make_unique<OffenerBaum>();
  uint64_t m_revision = 0;
  QUndoStack m_stapel;
  int m_sitzung = 0;
};

// Merge key of a parameter's field; the leaf count has its own.
inline int Parameterschluessel(int index) { return index; }
inline constexpr int Blattzahlschluessel = 100;

// Holds back the change handlers' intents while the program changes itself
// (a load, putting a document into the controls).
class OhneAufzeichnung {
public:
  explicit OhneAufzeichnung(int& zaehler) : m_zaehler(zaehler) { ++m_zaehler; }
  ~OhneAufzeichnung() { --m_zaehler; }
  OhneAufzeichnung(const OhneAufzeichnung&) = delete;
  OhneAufzeichnung& operator=(const OhneAufzeichnung&) = delete;

private:
  int& m_zaehler;
};
