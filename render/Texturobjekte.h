#pragma once

// The two pictures as GL texture objects. A picture is uploaded when it is
// first used and again only when its pixels have changed since.

#include <cstdint>
#include <vector>

class Texturobjekt {
public:
  // Binds the texture holding these 256 x 256 RGBA pixels, uploading them
  // if they differ from what it holds.
  void Binden(const uint8_t* pixel);
  void Freigeben();
  void Vergessen();
  int Hochladungen() const { return m_hochladungen; }

private:
  unsigned m_name = 0;
  std::vector<uint8_t> m_inhalt;  // what GL holds
  int m_hochladungen = 0;
};
