#pragma once

// The OpenGL view right of the panel. Thin: it records input, hands it to
// the main window's handlers and lets the window paint.

#include <QOpenGLWidget>

class Hauptfenster;

class TAnsicht : public QOpenGLWidget {
  Q_OBJECT
public:
  explicit TAnsicht(Hauptfenster& form, QWidget* parent = nullptr);

  // One frame drawn now, outside the event loop, finished on the GPU; for
  // measuring frame rates.
  void BildSofortZeichnen();

protected:
  void initializeGL() override;
  void paintGL() override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

private:
  Hauptfenster& m_form;
  bool m_gueltig = false;
};
