#pragma once

// Undo and redo of the tree document. A step holds the document before and
// after one change; it is recorded after the change has happened (an
// accepted rebuild, a mouse release, a button), so the step's first redo has
// nothing to do.

#include <QString>
#include <QUndoStack>
#include <functional>
#include <optional>

#include "files/Baumdokument.h"

class Dokumentverlauf {
public:
  using Erfassung = std::function<Baumdokument()>;
  using Anwendung = std::function<void(const Baumdokument&)>;

  // `erfassen` takes the document from the running program, `anwenden` puts
  // one back into it.
  Dokumentverlauf(Erfassung erfassen, Anwendung anwenden);

  QUndoStack& Stapel() { return m_stapel; }

  // The current document becomes the base: no steps, nothing changed.
  void Beginnen();
  bool Begonnen() const { return m_stand.has_value(); }

  // Records the change since the last step as one step named `name`, unless
  // nothing changed. Steps with the same `zusammenfassen` key (not -1) that
  // follow each other in one sitting merge into one.
  void Festhalten(const QString& name, int zusammenfassen = -1);
  // The next step starts a new sitting (an edit lost the focus).
  void ZusammenfassenBeenden() { ++m_sitzung; }

  // While a step is undone or redone the program changes itself; those
  // changes are not new steps.
  bool Anwendend() const { return m_anwendend; }

private:
  friend class Dokumentschritt;
  void Anwenden(const Baumdokument& dokument);

  Erfassung m_erfassen;
  Anwendung m_anwenden;
  QUndoStack m_stapel;
  std::optional<Baumdokument> m_stand;
  bool m_anwendend = false;
  int m_sitzung = 0;
};

// Holds back recording while the program changes itself (a load, an undo).
class OhneAufzeichnung {
public:
  explicit OhneAufzeichnung(int& zaehler) : m_zaehler(zaehler) { ++m_zaehler; }
  ~OhneAufzeichnung() { --m_zaehler; }
  OhneAufzeichnung(const OhneAufzeichnung&) = delete;
  OhneAufzeichnung& operator=(const OhneAufzeichnung&) = delete;

private:
  int& m_zaehler;
};
