#pragma once

// Feeds the neutral export sink from the emitters: a geometry output that
// turns the recorder's calls and the drawn triangle lists into points with
// position, normal and texture coordinate, in the sink's axes.

#include <cstdint>
#include <memory>
#include <vector>

#include "Baum.h"
#include "Emitter.h"
#include "Exportsenke.h"
#include "Geometrieausgabe.h"
#include "Blattdaten.h"

class Windfolge;

// How leaf points reach the sink.
enum class Blattecken {
  // The leaf model's points, shared by its triangles, with the model's x and
  // y as texture coordinates and no normal: the numbering of the recorder.
  Geteilt,
  // Three points of its own per triangle with the triangle's flat normal and
  // the texture coordinates it is drawn with: what the view shows.
  Flach,
};

class Exportausgabe : public Geometrieausgabe {
public:
  Exportausgabe(Exportsenke& senke, Blattecken ecken) : m_senke(senke), m_ecken(ecken) {
    m_offen.reserve(64);
  }

  void HolzListe(const CPunkt* punkte, const CDreieck* dreiecke, int32_t anzahl) override;
  void BlattListe(const BlattDreieck* dreiecke, const CDreieck* lokal, int32_t anzahl) override;
  bool Aufzeichnend() const override { return true; }
  void PunktSchreiben(const CVektor& pos, float u, float v) override;
  void Vorruecken(int32_t anzahl) override { m_basis += anzahl; }

  int64_t Punkte() const { return m_punkte; }
  int64_t Dreiecke() const { return m_dreiecke; }
  int32_t Blaetter() const { return m_blaetter; }
  // Every point the emitters numbered reached the sink, and no more.
  bool Stimmig() const;

private:
  void OffenePunkte(const CPunkt* normalen);

  struct Offen {
    CVektor Pos;
    float U, V;
  };
  Exportsenke& m_senke;
  Blattecken m_ecken;
  std::vector<Offen> m_offen;  // written since the last list
  int64_t m_basis = 0;
  int64_t m_geschrieben = 0;  // points the emitters wrote
  int64_t m_punkte = 0;       // points sent to the sink
  int64_t m_dreiecke = 0;
  int32_t m_blaetter = 0;
};

// Points and triangles one run of a part sends.
struct Teilumfang {
  uint64_t Punkte = 0;
  uint64_t Dreiecke = 0;
};

// What an export writes. Every call of Ausgeben sends the same points and
// triangles, so a writer may run a part several times (to count first, or
// to write its lists one after the other) instead of keeping it.
class Exportquelle {
public:
  virtual ~Exportquelle() = default;
  virtual bool MitLaub() const = 0;
  // The leaf model, for writers that list its own texture coordinates.
  virtual const CBlatt& Blatt() const = 0;
  // Runs one part; false when the emitters' numbering did not add up.
  virtual bool Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke,
                        int32_t* blaetter = nullptr) = 0;
  // What runs of the wood and of the leaves will send, worked out without
  // running the emitters, so that a writer can lay out its file first;
  // false where it is not known beforehand. A writer still checks what the
  // runs really sent.
  virtual bool Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const {
    (void)ecken, (void)holz, (void)laub;
    return false;
  }
  // The wind values (Wind.h) of a part's points in the order Ausgeben sends
  // them with flat leaf corners; null where the source has none.
  virtual std::unique_ptr<Windfolge> Wind(Exportteil teil) const;
};

// A grown tree with its leaf.
class Baumquelle : public Exportquelle {
public:
  // The program's tree (ParameterSatz, Zufallstabelle) through the program's
  // emission state: counts like a drawing pass.
  explicit Baumquelle(const CBlatt& blatt);
  // Any tree, with an emission state of its own, so that exports of
  // different trees may run at the same time. `satz` holds the grown
  // skeleton and its radius table; `zufallstabelle` Zufallsgroesse entries.
  Baumquelle(const CParameterSatz& satz, const float* zufallstabelle, const CBlatt& blatt);
  // A tree value with its grown skeleton; both must outlive the source.
  Baumquelle(const Baum& baum, const Skelett& skelett)
      : Baumquelle(skelett.Satz(), baum.Zufallstabelle.data(), baum.Blatt) {}
  ~Baumquelle() override;

  bool MitLaub() const override;
  const CBlatt& Blatt() const override { return m_blatt; }
  bool Ausgeben(Exportteil teil, Blattecken ecken, Exportsenke& senke,
                int32_t* blaetter = nullptr) override;
  bool Umfang(Blattecken ecken, Teilumfang& holz, Teilumfang& laub) const override;
  std::unique_ptr<Windfolge> Wind(Exportteil teil) const override;

private:
  const CParameterSatz* m_satz = nullptr;  // null: the program's
  const float* m_zufallstabelle = nullptr;
  const CBlatt& m_blatt;
  std::unique_ptr<Emissionszustand> m_zustand;
};
