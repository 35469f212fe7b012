#include "Ansicht.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include "Hauptfenster.h"

#include <GL/gl.h>

TAnsicht::TAnsicht(Hauptfenster& form, QWidget* parent) : QOpenGLWidget(parent), m_form(form) {
  setMouseTracking(false);
  setFocusPolicy(Qt::ClickFocus);
}

void TAnsicht::initializeGL() {
  m_gueltig = m_form.GlEinrichten();
}

void TAnsicht::paintGL() {
  if (m_gueltig) m_form.AnsichtZeichnen();
}

void TAnsicht::BildSofortZeichnen() {
  if (!m_gueltig) return;
  makeCurrent();
  m_form.AnsichtZeichnen();
  glFinish();
  doneCurrent();
}

void TAnsicht::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  m_form.MausGedrueckt(e->buttons(), p.x(), p.y());
}

void TAnsicht::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  m_form.MausBewegt(e->buttons(), p.x(), p.y());
}

void TAnsicht::mouseReleaseEvent(QMouseEvent*) {
  m_form.MausLosgelassen();
}

void TAnsicht::wheelEvent(QWheelEvent* e) {
  m_form.MausRad(e->angleDelta().y());
}
