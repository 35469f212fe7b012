#include "Baumakte.h"

#include <QUndoCommand>

namespace {
// Documents are a few kilobytes; pictures are shared between them.
constexpr int Schrittgrenze = 1000;
}  // namespace

// One user action: the document before and after, and what it touched.
class Aenderungsbefehl : public QUndoCommand {
public:
  Aenderungsbefehl(Baumakte& akte, Baumdokument vorher, Baumdokument nachher, Aenderungsart art,
                   const QString& name, int zusammenfassen, int sitzung)
      : QUndoCommand(name), m_akte(akte), m_vorher(std::move(vorher)),
        m_nachher(std::move(nachher)), m_art(art), m_zusammenfassen(zusammenfassen),
        m_sitzung(sitzung) {}

  void redo() override { Laufen(m_nachher, false); }
  void undo() override { Laufen(m_vorher, true); }
  int id() const override { return m_zusammenfassen; }
  bool mergeWith(const QUndoCommand* anderer) override {
    const auto* befehl = static_cast<const Aenderungsbefehl*>(anderer);
    if (befehl->m_sitzung != m_sitzung || befehl->m_art != m_art) return false;
    m_nachher = befehl->m_nachher;
    if (befehl->KameraNachher) {
      if (!KameraVorher) KameraVorher = befehl->KameraVorher;
      KameraNachher = befehl->KameraNachher;
    }
    // Typed back to where it started: the step is dropped.
    setObsolete(m_vorher == m_nachher);
    return true;
  }

  // The camera before and after the view framed the tree anew by itself
  // during this step; unset while it did not.
  std::optional<Kamera> KameraVorher;
  std::optional<Kamera> KameraNachher;

private:
  void Laufen(const Baumdokument& dokument, bool rueckwaerts) {
    m_akte.m_laufend = this;
    m_akte.m_rueckwaerts = rueckwaerts;
    m_akte.Uebernehmen(dokument, m_art);
    m_akte.m_laufend = nullptr;
  }

  Baumakte& m_akte;
  Baumdokument m_vorher;
  Baumdokument m_nachher;
  Aenderungsart m_art;
  int m_zusammenfassen;
  int m_sitzung;
};

Kamera KameraVon(const Fensterzustand& zustand) {
  return {zustand.Drehung_x, zustand.Drehung_y, zustand.Verschiebung_x, zustand.Verschiebung_y,
          zustand.Abstand};
}

void KameraSetzen(Fensterzustand& zustand, const Kamera& kamera) {
  zustand.Drehung_x = kamera.Drehung_x;
  zustand.Drehung_y = kamera.Drehung_y;
  zustand.Verschiebung_x = kamera.Verschiebung_x;
  zustand.Verschiebung_y = kamera.Verschiebung_y;
  zustand.Abstand = kamera.Abstand;
}

void Baumakte::EinpassungMerken(const Kamera& vorher, const Kamera& nachher) {
  if (!m_laufend || m_rueckwaerts) return;
  if (!m_laufend->KameraVorher) m_laufend->KameraVorher = vorher;
  m_laufend->KameraNachher = nachher;
}

std::optional<Kamera> Baumakte::KameraVorDerEinpassung(const Kamera& jetzt) const {
  if (!m_laufend || !m_rueckwaerts || !m_laufend->KameraNachher) return std::nullopt;
  if (jetzt != *m_laufend->KameraNachher) return std::nullopt;
  return m_laufend->KameraVorher;
}

Baumakte::Baumakte(QObject* parent) : QObject(parent) {
  m_stapel.setUndoLimit(Schrittgrenze);
}

void Baumakte::Beginnen(const Baumdokument& dokument) {
  m_stapel.clear();
  ++m_sitzung;
  Uebernehmen(dokument, Aenderungsart::Ganz);
}

void Baumakte::Setzen(Aenderungsart art, const Baumdokument& neu, const QString& name,
                      int zusammenfassen) {
  if (neu == m_dokument) return;
  m_stapel.push(new Aenderungsbefehl(*this, m_dokument, neu, art, name, zusammenfassen, m_sitzung));
}

void Baumakte::ParameterSetzen(int index, int32_t wert, const QString& name) {
  Baumdokument neu = m_dokument;
  neu.Inhalt.Werte.at(std::size_t(index)) = wert;
  Setzen(Aenderungsart::Parameter, neu, name, Parameterschluessel(index));
}

void Baumakte::SchalterSetzen(Schalter schalter, bool an, const QString& name) {
  Baumdokument neu = m_dokument;
  switch (schalter) {
    case Schalter::Mittelast: neu.Inhalt.Mittelast = an; break;
    case Schalter::Kappen: neu.Inhalt.Kappen = an; break;
    case Schalter::Blaetter: neu.Inhalt.Blaetter = an; break;
  }
  Setzen(Aenderungsart::Schalter, neu, name);
}

void Baumakte::ZufallSetzen(const std::array<float, Zufallsgroesse>& tabelle, const QString& name) {
  Baumdokument neu = m_dokument;
  neu.Inhalt.HatZufall = true;
  for (std::size_t i = 0; i < tabelle.size(); ++i) neu.Inhalt.Zufall.at(i) = tabelle[i];
  Setzen(Aenderungsart::Zufall, neu, name);
}

void Baumakte::FarbeSetzen(Farbteil teil, const Farbe& farbe, const QString& name) {
  Baumdokument neu = m_dokument;
  (teil == Farbteil::Stamm ? neu.Inhalt.Stammfarbe : neu.Inhalt.Blattfarbe) = farbe;
  Setzen(Aenderungsart::Farbe, neu, name);
}

void Baumakte::Uebernehmen(const Baumdokument& dokument, Aenderungsart art) {
  m_dokument = dokument;
  ++m_revision;
  emit Geaendert(art);
}
