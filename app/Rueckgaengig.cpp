#include "Rueckgaengig.h"

namespace {
// Documents are a few kilobytes; pictures are shared between them.
constexpr int Schrittgrenze = 1000;
}  // namespace

class Dokumentschritt : public QUndoCommand {
public:
  Dokumentschritt(Dokumentverlauf& verlauf, Baumdokument vorher, Baumdokument nachher,
                  const QString& name, int zusammenfassen, int sitzung)
      : QUndoCommand(name), m_verlauf(verlauf), m_vorher(std::move(vorher)),
        m_nachher(std::move(nachher)), m_zusammenfassen(zusammenfassen), m_sitzung(sitzung) {}

  void undo() override { m_verlauf.Anwenden(m_vorher); }
  void redo() override {
    // Pushed after the change was made: the program already shows m_nachher.
    if (m_erstesMal) {
      m_erstesMal = false;
      return;
    }
    m_verlauf.Anwenden(m_nachher);
  }
  int id() const override { return m_zusammenfassen; }
  bool mergeWith(const QUndoCommand* anderer) override {
    const auto* schritt = static_cast<const Dokumentschritt*>(anderer);
    if (schritt->m_sitzung != m_sitzung) return false;
    m_nachher = schritt->m_nachher;
    // Typed back to where it started: the step is dropped.
    setObsolete(m_vorher == m_nachher);
    return true;
  }

private:
  Dokumentverlauf& m_verlauf;
  Baumdokument m_vorher;
  Baumdokument m_nachher;
  int m_zusammenfassen;
  int m_sitzung;
  bool m_erstesMal = true;
};

Dokumentverlauf::Dokumentverlauf(Erfassung erfassen, Anwendung anwenden)
    : m_erfassen(std::move(erfassen)), m_anwenden(std::move(anwenden)) {
  m_stapel.setUndoLimit(Schrittgrenze);
}

void Dokumentverlauf::Beginnen() {
  m_stapel.clear();
  m_stand = m_erfassen();
  ++m_sitzung;
}

void Dokumentverlauf::Festhalten(const QString& name, int zusammenfassen) {
  if (!m_stand || m_anwendend) return;
  Baumdokument jetzt = m_erfassen();
  if (jetzt == *m_stand) return;
  auto* schritt = new Dokumentschritt(*this, *m_stand, jetzt, name, zusammenfassen, m_sitzung);
  m_stand = std::move(jetzt);
  m_stapel.push(schritt);
}

void Dokumentverlauf::Anwenden(const Baumdokument& dokument) {
  m_anwendend = true;
  m_anwenden(dokument);
  m_anwendend = false;
  // What the program holds now, in case putting it back was refused.
  m_stand = m_erfassen();
  ++m_sitzung;
}
