#include "Windschatten.h"

#include <cstdio>

#include "GlFunktionen.h"

namespace {

// A generic attribute no conventional array aliases on any driver.
constexpr GLuint WindAttribut = 6;

// The sway of geometry/Windbewegung.h, vertex by vertex, then the
// fixed-function lighting of the view: two directional lights, two-sided,
// no specular (the view's materials have none), the material's diffuse
// alpha for the alpha test.
const char* const Quelltext = R"(#version 120
attribute vec4 wind;         // flutter, phase, bend, trunk sway
uniform vec3 richtung;       // unit vector the wind blows along
uniform vec3 quer;           // across it
uniform vec2 mass;           // the tree's height, a leaf's length
uniform vec4 weiten;         // reach of trunk, bend and flutter; the trunk's across
uniform vec4 gewichte;       // strength times cos, sin of w t and of 4 w t
uniform bool beleuchtet;

vec4 Licht(vec3 n, gl_LightProducts licht0, gl_LightProducts licht1, vec4 szene, float alpha) {
  vec4 farbe = szene + licht0.ambient + licht1.ambient;
  farbe += max(dot(n, normalize(gl_LightSource[0].position.xyz)), 0.0) * licht0.diffuse;
  farbe += max(dot(n, normalize(gl_LightSource[1].position.xyz)), 0.0) * licht1.diffuse;
  return vec4(clamp(farbe.rgb, 0.0, 1.0), alpha);
}

void main() {
  float phase = 6.28318530718 * wind.y;
  float c = cos(phase), s = sin(phase);
  float laenge = length(gl_Normal);
  vec3 normale = laenge > 0.0 ? gl_Normal / laenge : vec3(0.0);
  float stamm = weiten.x * mass.x * wind.w;
  float ast = weiten.y * mass.x * wind.z;
  float blatt = weiten.z * mass.y * wind.x;
  vec3 versatz = richtung * ((stamm + ast * c) * gewichte.x - ast * s * gewichte.y) +
                 quer * (weiten.w * stamm * gewichte.y) +
                 normale * (blatt * (c * gewichte.z - s * gewichte.w));
  gl_Position = gl_ModelViewProjectionMatrix * vec4(gl_Vertex.xyz + versatz, gl_Vertex.w);
  gl_TexCoord[0] = gl_TextureMatrix[0] * gl_MultiTexCoord0;
  if (beleuchtet) {
    vec3 n = gl_NormalMatrix * gl_Normal;
    n = dot(n, n) > 0.0 ? normalize(n) : n;
    gl_FrontColor = Licht(n, gl_FrontLightProduct[0], gl_FrontLightProduct[1],
                          gl_FrontLightModelProduct.sceneColor, gl_FrontMaterial.diffuse.a);
    gl_BackColor = Licht(-n, gl_BackLightProduct[0], gl_BackLightProduct[1],
                         gl_BackLightModelProduct.sceneColor, gl_BackMaterial.diffuse.a);
  } else {
    gl_FrontColor = gl_Color;
    gl_BackColor = gl_Color;
  }
}
)";

bool GlslVorhanden() {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!version || std::sscanf(version, "%d.%d", &major, &minor) != 2 || major < 2) return false;
  const auto* glsl = reinterpret_cast<const char*>(glGetString(GL_SHADING_LANGUAGE_VERSION));
  int gmajor = 0, gminor = 0;
  return glsl && std::sscanf(glsl, "%d.%d", &gmajor, &gminor) == 2 && (gmajor > 1 || gminor >= 20);
}

std::string Protokoll(GLuint objekt, bool programm) {
  GLint laenge = 0;
  if (programm)
    glGetProgramiv(objekt, GL_INFO_LOG_LENGTH, &laenge);
  else
    glGetShaderiv(objekt, GL_INFO_LOG_LENGTH, &laenge);
  std::string text(std::size_t(laenge > 0 ? laenge : 0), '\0');
  if (laenge > 0) {
    if (programm)
      glGetProgramInfoLog(objekt, laenge, nullptr, text.data());
    else
      glGetShaderInfoLog(objekt, laenge, nullptr, text.data());
  }
  return text;
}

}  // namespace

bool Windschatten::Einrichten() {
  if (m_programm != 0) return true;
  if (m_versucht) return false;
  m_versucht = true;
  while (glGetError() != GL_NO_ERROR) {
  }
  if (!GlslVorhanden()) {
    m_meldung = "the OpenGL context has no GLSL 1.20";
    return false;
  }
  const GLuint schatten = glCreateShader(GL_VERTEX_SHADER);
  glShaderSource(schatten, 1, &Quelltext, nullptr);
  glCompileShader(schatten);
  GLint gut = 0;
  glGetShaderiv(schatten, GL_COMPILE_STATUS, &gut);
  if (!gut) {
    m_meldung = Protokoll(schatten, false);
    glDeleteShader(schatten);
    return false;
  }
  // No fragment shader: texturing, the alpha test and the rest of the
  // fragment stage stay the fixed-function ones the view sets up.
  const GLuint programm = glCreateProgram();
  glAttachShader(programm, schatten);
  glBindAttribLocation(programm, WindAttribut, "wind");
  glLinkProgram(programm);
  glDeleteShader(schatten);
  glGetProgramiv(programm, GL_LINK_STATUS, &gut);
  if (!gut) {
    m_meldung = Protokoll(programm, true);
    glDeleteProgram(programm);
    return false;
  }
  m_programm = programm;
  m_richtung = glGetUniformLocation(programm, "richtung");
  m_quer = glGetUniformLocation(programm, "quer");
  m_massOrt = glGetUniformLocation(programm, "mass");
  m_weiten = glGetUniformLocation(programm, "weiten");
  m_gewichte = glGetUniformLocation(programm, "gewichte");
  m_beleuchtet = glGetUniformLocation(programm, "beleuchtet");
  return true;
}

void Windschatten::Hochladen(const Baumnetz& netz, const Windbezug& bezug, const CBlatt& blatt) {
  m_geladen = false;
  if (m_programm == 0) return;
  m_mass.Baumhoehe = bezug.Baumhoehe;
  m_mass.Blattlaenge = bezug.Blattlaenge;
  // The values an export writes: the same function, the same measures.
  const Zahlenliste werte[2] = {WindFuerTeil(netz.Holz, false, bezug.Stufen, bezug.Baumhoehe, blatt),
                                WindFuerTeil(netz.Laub, true, bezug.Stufen, bezug.Baumhoehe, blatt)};
  const std::size_t bytes = (werte[0].size() + werte[1].size()) * sizeof(float);
  if (m_puffer == 0) glGenBuffers(1, &m_puffer);
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
  if (bytes > m_kapazitaet || bytes < m_kapazitaet / 4) {
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(bytes), nullptr, GL_STATIC_DRAW);
    m_kapazitaet = bytes;
  }
  std::size_t ort = 0;
  for (int i = 0; i < 2; ++i) {
    const std::size_t n = werte[i].size() * sizeof(float);
    if (n > 0) glBufferSubData(GL_ARRAY_BUFFER, GLintptr(ort), GLsizeiptr(n), werte[i].data());
    m_anfang[i] = ort;
    m_punkte[i] = werte[i].size() / 4;
    ort += n;
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  // Out of GL memory: the tree is drawn without wind.
  m_geladen = glGetError() == GL_NO_ERROR;
}

void Windschatten::Anfangen(const Windbild& bild) {
  const CVektor r = Windrichtung(bild.Einstellung.Richtung), q = WindQuer(bild.Einstellung.Richtung);
  const Windgewichte g = WindGewichte(bild.Zeit, bild.Einstellung.Staerke);
  glUseProgram(m_programm);
  glUniform3f(m_richtung, r.x, r.y, r.z);
  glUniform3f(m_quer, q.x, q.y, q.z);
  glUniform2f(m_massOrt, m_mass.Baumhoehe, m_mass.Blattlaenge);
  glUniform4f(m_weiten, SchwungWeite, BiegungWeite, FlatternWeite, QuerWeite);
  glUniform4f(m_gewichte, g.Cos, g.Sin, g.FlatternCos, g.FlatternSin);
  glUniform1i(m_beleuchtet, glIsEnabled(GL_LIGHTING) ? 1 : 0);
  // Back faces take gl_BackColor, as two-sided lighting gives them.
  glEnable(GL_VERTEX_PROGRAM_TWO_SIDE);
}

void Windschatten::TeilBinden(Netzpuffer::Teil teil) const {
  glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
  glVertexAttribPointer(WindAttribut, 4, GL_FLOAT, GL_FALSE, 0,
                        reinterpret_cast<const void*>(m_anfang[teil]));
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glEnableVertexAttribArray(WindAttribut);
}

void Windschatten::TeilLoesen() const { glDisableVertexAttribArray(WindAttribut); }

void Windschatten::Beenden() const {
  glDisable(GL_VERTEX_PROGRAM_TWO_SIDE);
  glUseProgram(0);
}

std::vector<float> Windschatten::Gelesen(Netzpuffer::Teil teil) const {
  std::vector<float> werte(4 * m_punkte[teil]);
  if (m_puffer == 0 || werte.empty()) return werte;
  glBindBuffer(GL_ARRAY_BUFFER, m_puffer);
  glGetBufferSubData(GL_ARRAY_BUFFER, GLintptr(m_anfang[teil]), GLsizeiptr(werte.size() * sizeof(float)),
                     werte.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  return werte;
}

void Windschatten::Freigeben() {
  if (m_puffer != 0) glDeleteBuffers(1, &m_puffer);
  if (m_programm != 0) glDeleteProgram(m_programm);
  Vergessen();
}

void Windschatten::Vergessen() {
  m_programm = 0;
  m_puffer = 0;
  m_versucht = false;
  m_geladen = false;
  m_kapazitaet = 0;
  m_anfang[0] = m_anfang[1] = 0;
  m_punkte[0] = m_punkte[1] = 0;
}
