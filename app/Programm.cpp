#include "Programm.h"

#include <QOffscreenSurface>
#include <QStandardPaths>
#include <QOpenGLContext>
#include <QSurfaceFormat>

Programm::Programm(const QString& datenverzeichnis, const QString& konfigurationsverzeichnis) {
  Fenster = std::make_unique<Hauptfenster>(datenverzeichnis, konfigurationsverzeichnis);
  // The language editor asks its save question through the yes/no dialog,
  // so that one has to exist first.
  JaNeinDlg = std::make_unique<TJaNeinDlg>();
  Hauptfenster* form = Fenster.get();
  LanDlg = std::make_unique<TLanDlg>(konfigurationsverzeichnis + "Language.lan",
                                     datenverzeichnis + "Language.lan", *JaNeinDlg,
                                     [form] { form->SpracheAnwenden(); });
  Fenster->DialogeSetzen(LanDlg.get(), JaNeinDlg.get());
}

Programm::~Programm() {
  Fenster->DialogeSetzen(nullptr, nullptr);
  LanDlg.reset();
  JaNeinDlg.reset();
  Fenster.reset();
}

QString Konfigurationsverzeichnis() {
  // The same folder QSettings picks for organisation "ramivo".
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/ramivo/");
}

void OberflaechenformatSetzen() {
  QSurfaceFormat format;
  format.setRenderableType(QSurfaceFormat::OpenGL);
  format.setProfile(QSurfaceFormat::CompatibilityProfile);
  format.setVersion(2, 1);
  format.setRedBufferSize(8);
  format.setGreenBufferSize(8);
  format.setBlueBufferSize(8);
  format.setAlphaBufferSize(8);
  format.setDepthBufferSize(24);
  format.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
  QSurfaceFormat::setDefaultFormat(format);
}

bool OpenGLVerfuegbar() {
  QOpenGLContext kontext;
  if (!kontext.create() || kontext.isOpenGLES()) return false;
  return kontext.format().profile() != QSurfaceFormat::CoreProfile;
}
