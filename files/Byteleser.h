#pragma once

// Reads little-endian values from a byte block and fails instead of reading
// past its end. Counts taken from a file are checked with Reicht() against
// the bytes that remain before anything is allocated for them.

#include <cstdint>
#include <cstring>
#include <string>

class Byteleser {
public:
  Byteleser(const char* daten, std::size_t groesse) : m_daten(daten), m_groesse(groesse) {}
  explicit Byteleser(const std::string& daten) : Byteleser(daten.data(), daten.size()) {}

  std::size_t Rest() const { return m_groesse - m_pos; }
  std::size_t Position() const { return m_pos; }

  // True when `anzahl` records of `groesse` bytes each are still there.
  bool Reicht(uint64_t anzahl, uint64_t groesse) const {
    return groesse == 0 || anzahl <= Rest() / groesse;
  }

  bool Int32(int32_t& wert) {
    uint32_t roh;
    if (!Roh32(roh)) return false;
    std::memcpy(&wert, &roh, 4);
    return true;
  }
  bool Float(float& wert) {
    uint32_t roh;
    if (!Roh32(roh)) return false;
    std::memcpy(&wert, &roh, 4);
    return true;
  }
  bool Bytes(std::size_t anzahl, std::string& ziel) {
    if (anzahl > Rest()) return false;
    ziel.assign(m_daten + m_pos, anzahl);
    m_pos += anzahl;
    return true;
  }

private:
  bool Roh32(uint32_t& wert) {
    if (Rest() < 4) return false;
    const auto* b = reinterpret_cast<const unsigned char*>(m_daten + m_pos);
    wert = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    m_pos += 4;
    return true;
  }

  const char* m_daten;
  std::size_t m_groesse;
  std::size_t m_pos = 0;
};

// Appends little-endian values to a byte block.
class Byteschreiber {
public:
  void Int32(int32_t wert) {
    uint32_t roh;
    std::memcpy(&roh, &wert, 4);
    Roh32(roh);
  }
  void Float(float wert) {
    uint32_t roh;
    std::memcpy(&roh, &wert, 4);
    Roh32(roh);
  }
  void Bytes(const std::string& text) { m_daten += text; }
  const std::string& Daten() const { return m_daten; }

private:
  void Roh32(uint32_t w) {
    const char b[4] = {char(w & 0xFF), char(w >> 8 & 0xFF), char(w >> 16 & 0xFF), char(w >> 24)};
    m_daten.append(b, 4);
  }
  std::string m_daten;
};
