#pragma once

// Points, directions, normals and orientation frames.
//
// Every result is stored as a 32-bit float; products, sums, sines and
// cosines are computed in double and rounded once when stored, so the
// same formula gives the same bits on every compiler.

#include <cmath>
#include <initializer_list>

struct CVektor {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  CVektor() = default;
  CVektor(float ax, float ay, float az) : x(ax), y(ay), z(az) {}

  CVektor operator+(const CVektor& o) const {
    return {float(double(x) + o.x), float(double(y) + o.y), float(double(z) + o.z)};
  }
  CVektor operator-(const CVektor& o) const {
    return {float(double(x) - o.x), float(double(y) - o.y), float(double(z) - o.z)};
  }
  CVektor operator*(float s) const {
    return {float(double(x) * s), float(double(y) * s), float(double(z) * s)};
  }
  CVektor operator/(float s) const {
    return {float(double(x) / s), float(double(y) / s), float(double(z) / s)};
  }
};
static_assert(sizeof(CVektor) == 12, "CVektor is stored packed in files");

// v x (a, b, c)
inline CVektor Kreuzprodukt(const CVektor& v, float a, float b, float c) {
  return {float(double(v.y) * c - double(v.z) * b),
          float(-(double(v.x) * c - double(v.z) * a)),
          float(double(v.x) * b - double(v.y) * a)};
}

// Full intermediate precision; callers that store the result round it.
inline double Skalarprodukt(const CVektor& v, float a, float b, float c) {
  return double(v.x) * a + double(v.y) * b + double(v.z) * c;
}

inline void Normieren(CVektor& v) {
  if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f) {
    v.z = 1.0f;
    return;
  }
  const float l = float(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
  const double s = l > 0.0f ? 1.0 / std::sqrt(double(l)) : 0.0;
  v = {float(v.x * s), float(v.y * s), float(v.z * s)};
}

// Right-hand normal of the corner order A, B, C.
inline CVektor Dreiecksnormale(const CVektor& A, const CVektor& B, const CVektor& C) {
  const CVektor ab = A - B;
  const CVektor ac = A - C;
  CVektor n = Kreuzprodukt(ab, ac.x, ac.y, ac.z);
  Normieren(n);
  return n;
}

// Rotates the pair (p, q) by theta, both new values from the old ones.
inline void DreheEbene(float& p, float& q, float theta) {
  const double c = std::cos(double(theta));
  const double s = std::sin(double(theta));
  const float np = float(p * c - q * s);
  const float nq = float(p * s + q * c);
  p = np;
  q = nq;
}

// The same turn with its cosine and sine computed beforehand, for loops that
// turn many pairs by one angle. Gives the very bits DreheEbene gives.
struct Drehung {
  double c = 1.0;
  double s = 0.0;
  Drehung() = default;
  explicit Drehung(float theta) : c(std::cos(double(theta))), s(std::sin(double(theta))) {}
  void operator()(float& p, float& q) const {
    const float np = float(p * c - q * s);
    const float nq = float(p * s + q * c);
    p = np;
    q = nq;
  }
};

// Rows are the images of the local axes (row-vector convention).
struct CMatrix {
  CVektor x{1.0f, 0.0f, 0.0f};
  CVektor y{0.0f, 1.0f, 0.0f};
  CVektor z{0.0f, 0.0f, 1.0f};

  void Einheit() {
    x = {1.0f, 0.0f, 0.0f};
    y = {0.0f, 1.0f, 0.0f};
    z = {0.0f, 0.0f, 1.0f};
  }
  // Turns y towards z by kipp, then x towards z by dreh, row by row.
  void Drehen(float kipp, float dreh) {
    const Drehung k(kipp), d(dreh);
    for (CVektor* r : {&x, &y, &z}) {
      k(r->y, r->z);
      d(r->x, r->z);
    }
  }
  // Turns z towards y.
  void DreheX(float theta) {
    const Drehung d(theta);
    for (CVektor* r : {&x, &y, &z}) d(r->z, r->y);
  }
  // Turns x towards y.
  void DreheZ(float theta) {
    const Drehung d(theta);
    for (CVektor* r : {&x, &y, &z}) d(r->x, r->y);
  }
  inline void Multiplizieren(CMatrix P);
};
static_assert(sizeof(CMatrix) == 36, "CMatrix is three packed rows");

// v becomes v.x * M.x + v.y * M.y + v.z * M.z.
inline void Transformieren(CVektor& v, const CMatrix& M) {
  const double a = v.x, b = v.y, c = v.z;
  v = {float(a * M.x.x + b * M.y.x + c * M.z.x),
       float(a * M.x.y + b * M.y.y + c * M.z.y),
       float(a * M.x.z + b * M.y.z + c * M.z.z)};
}

inline void CMatrix::Multiplizieren(CMatrix P) {
  Transformieren(x, P);
  Transformieren(y, P);
  Transformieren(z, P);
}

constexpr double Pi = 3.14159265358979323846;

// Degrees entered by the user to radians, in the program's order of operations.
inline float GradZuBogen(double grad) { return float(grad * (1.0 / 180.0) * Pi); }
