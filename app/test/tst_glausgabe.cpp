// What the drawing output sends to GL, read back through GL's feedback mode:
// the corners in order, their texture coordinates, and z negated.

#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QtTest>

#include <GL/gl.h>

#include <vector>

#include "app/GlAusgabe.h"
#include "app/Programm.h"

namespace {

struct Ecke {
  float x, y, z;  // window coordinates
  float s, t;
};

}  // namespace

class TstGlAusgabe : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void woodCornersKeepOrderTextureAndNegatedZ();
  void leafCornersAreSentAsGiven();

private:
  // Runs `zeichnen` in feedback mode and returns the triangles' corners.
  template <typename F>
  std::vector<Ecke> Rueckmeldung(F zeichnen);

  QOffscreenSurface m_flaeche;
  QOpenGLContext m_kontext;
};

void TstGlAusgabe::initTestCase() {
  m_flaeche.create();
  if (!m_kontext.create() || !m_kontext.makeCurrent(&m_flaeche))
    QSKIP("no GL context on this display");
}

template <typename F>
std::vector<Ecke> TstGlAusgabe::Rueckmeldung(F zeichnen) {
  // Identity matrices and a 2 x 2 viewport: window x = x + 1, y = y + 1,
  // depth = (z + 1) / 2.
  glViewport(0, 0, 2, 2);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_CULL_FACE);
  glDisable(GL_LIGHTING);
  glDepthRange(0.0, 1.0);
  std::vector<GLfloat> puffer(4096);
  glFeedbackBuffer(GLsizei(puffer.size()), GL_3D_COLOR_TEXTURE, puffer.data());
  glRenderMode(GL_FEEDBACK);
  zeichnen();
  const GLint werte = glRenderMode(GL_RENDER);
  std::vector<Ecke> ecken;
  // Each polygon token: count, then per vertex x y z, RGBA, s t r q.
  for (GLint i = 0; i < werte;) {
    const GLint marke = GLint(puffer[i++]);
    if (marke != GL_POLYGON_TOKEN) break;
    const GLint n = GLint(puffer[i++]);
    for (GLint k = 0; k < n; ++k, i += 11)
      ecken.push_back({puffer[i], puffer[i + 1], puffer[i + 2], puffer[i + 7], puffer[i + 8]});
  }
  return ecken;
}

void TstGlAusgabe::woodCornersKeepOrderTextureAndNegatedZ() {
  CPunkt punkte[3];
  punkte[0].Pos = {0.1f, 0.2f, 0.3f};
  punkte[1].Pos = {0.5f, 0.2f, -0.4f};
  punkte[2].Pos = {0.1f, 0.7f, 0.0f};
  for (int i = 0; i < 3; ++i) {
    punkte[i].U = 0.1f * float(i + 1);
    punkte[i].V = 0.5f;
  }
  const CDreieck dreieck{2, 0, 1};
  GlAusgabe ausgabe;
  const std::vector<Ecke> ecken = Rueckmeldung([&] { ausgabe.HolzListe(punkte, &dreieck, 1); });
  QCOMPARE(int(ecken.size()), 3);
  const int reihenfolge[3] = {2, 0, 1};
  for (int k = 0; k < 3; ++k) {
    const CPunkt& p = punkte[reihenfolge[k]];
    QVERIFY(qAbs(ecken[k].x - (p.Pos.x + 1.0f)) < 1e-4f);
    QVERIFY(qAbs(ecken[k].y - (p.Pos.y + 1.0f)) < 1e-4f);
    QVERIFY2(qAbs(ecken[k].z - (-p.Pos.z + 1.0f) / 2.0f) < 1e-4f, "z is negated");
    QVERIFY(qAbs(ecken[k].s - p.U) < 1e-6f);
    QVERIFY(qAbs(ecken[k].t - p.V) < 1e-6f);
  }
}

void TstGlAusgabe::leafCornersAreSentAsGiven() {
  BlattDreieck dreieck;
  dreieck.Ecke[0] = {0.0f, 0.0f, -0.5f};
  dreieck.Ecke[1] = {0.5f, 0.0f, -0.5f};
  dreieck.Ecke[2] = {0.0f, 0.5f, -0.5f};
  dreieck.Textur[0] = {0.0f, 0.0f};
  dreieck.Textur[1] = {1.0f, 0.0f};
  dreieck.Textur[2] = {0.0f, 1.0f};
  const CDreieck lokal{0, 1, 2};
  GlAusgabe ausgabe;
  const std::vector<Ecke> ecken = Rueckmeldung([&] { ausgabe.BlattListe(&dreieck, &lokal, 1); });
  QCOMPARE(int(ecken.size()), 3);
  for (int k = 0; k < 3; ++k) {
    // Leaf corners already carry the negated z.
    QVERIFY(qAbs(ecken[k].z - 0.25f) < 1e-4f);
    QVERIFY(qAbs(ecken[k].s - dreieck.Textur[k].s) < 1e-6f);
    QVERIFY(qAbs(ecken[k].t - dreieck.Textur[k].t) < 1e-6f);
  }
}

int main(int argc, char** argv) {
  OberflaechenformatSetzen();
  QGuiApplication app(argc, argv);
  TstGlAusgabe test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_glausgabe.moc"
