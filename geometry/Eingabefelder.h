#pragma once

// The narrow view the logic has of the window's controls. The window
// implements it with its real edits and check boxes; the command line and
// the tests use the plain implementation below, so all of them run the very
// same rebuild.

#include <array>
#include <string>

#include "Parameter.h"

// An edit control: its text, and setting it. Setting the text of a real edit
// raises its change event at once, inside the setter.
class Textfeld {
public:
  virtual ~Textfeld() = default;
  virtual std::string Text() const = 0;
  virtual void TextSetzen(const std::string& text) = 0;
};

// What the rebuild reads and tells.
class Baumfelder {
public:
  virtual ~Baumfelder() = default;
  // The edit of parameter `index`, in the order of CParameterSatz.
  virtual Textfeld& Parameterfeld(int index) = 0;
  virtual bool Mittelast() const = 0;
  virtual bool Kappen() const = 0;
  virtual bool Blaetter() const = 0;
  // Puts CheckBoxMittelast back without running its click handler (a refused
  // rebuild restores the previous state).
  virtual void MittelastSetzen(bool an) = 0;
  // The skeleton changed: repaint.
  virtual void NeuZeichnen() = 0;

  // Set while a rebuild reads these controls: writing a refused value back
  // raises the edit's change event, which must not start a second one.
  bool NeuaufbauLaeuft = false;
};

class EinfachesTextfeld : public Textfeld {
public:
  EinfachesTextfeld() = default;
  explicit EinfachesTextfeld(std::string text) : m_text(std::move(text)) {}
  std::string Text() const override { return m_text; }
  void TextSetzen(const std::string& text) override { m_text = text; }

private:
  std::string m_text;
};

// Controls without a window: texts and switches held in memory.
class EinfacheFelder : public Baumfelder {
public:
  // Filled from a parameter set, as start-up fills the window's controls.
  explicit EinfacheFelder(const CParameterSatz& satz);

  Textfeld& Parameterfeld(int index) override { return m_felder.at(index); }
  bool Mittelast() const override { return m_mittelast; }
  bool Kappen() const override { return m_kappen; }
  bool Blaetter() const override { return m_blaetter; }
  void NeuZeichnen() override { ++m_neuZeichnen; }

  void MittelastSetzen(bool an) override { m_mittelast = an; }
  void KappenSetzen(bool an) { m_kappen = an; }
  void BlaetterSetzen(bool an) { m_blaetter = an; }
  int NeuZeichnenAnforderungen() const { return m_neuZeichnen; }

private:
  std::array<EinfachesTextfeld, AnzahlParameter> m_felder;
  bool m_mittelast = true;
  bool m_kappen = false;
  bool m_blaetter = true;
  int m_neuZeichnen = 0;
};
