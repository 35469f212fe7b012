#include "Vorlagenmenue.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

#include "Hauptfenster.h"
#include "files/Vorlagen.h"
#include "language/Sprache.h"

namespace {

QString L(const char* key) { return QString::fromStdString(LanText(key)); }

// Thumbnails are square; this size shows a tree's silhouette and colour
// while fourteen entries still fit a 768-pixel-high screen.
constexpr int kBildgroesse = 44;

// Menu icons at thumbnail size instead of the style's small icons.
class Bildermenuestil : public QProxyStyle {
public:
  int pixelMetric(PixelMetric metrik, const QStyleOption* option, const QWidget* widget) const override {
    if (metrik == PM_SmallIconSize) return kBildgroesse;
    return QProxyStyle::pixelMetric(metrik, option, widget);
  }
};

}  // namespace

void VorlageOeffnen(Hauptfenster& fenster, const QString& pfad) {
  // As a tree file is opened, after the question about unsaved changes, but
  // as an untitled document: saving asks for a name instead of overwriting
  // the preset.
  fenster.BaumOeffnen(pfad, true);
}

void VorlagenmenueUebersetzen(Hauptfenster& fenster) {
  QMenu* menue = fenster.menuBar()->findChild<QMenu*>(QStringLiteral("Vorlagen"));
  if (!menue) return;
  menue->setTitle("&" + L("presets") + "    ");
  for (QAction* a : menue->actions()) {
    const QByteArray schluessel = a->property("schluessel").toByteArray();
    if (!schluessel.isEmpty()) a->setText(L(schluessel.constData()));
  }
}

QMenu* VorlagenmenueAnlegen(Hauptfenster& fenster) {
  QMenu* menue = fenster.menuBar()->addMenu(QString());
  menue->setObjectName(QStringLiteral("Vorlagen"));
  auto* stil = new Bildermenuestil;
  stil->setParent(menue);
  menue->setStyle(stil);
  const std::string ordner =
      VorlagenOrdner(QCoreApplication::applicationDirPath().toStdString() + "/");
  if (ordner.empty()) {
    QAction* fehlt = menue->addAction(QStringLiteral("-"));
    fehlt->setEnabled(false);
  }
  for (const Vorlage& v : ordner.empty() ? std::vector<Vorlage>{} : Vorlagen()) {
    const QString pfad = QDir::cleanPath(QString::fromStdString(ordner) + v.Name + ".dryx");
    const QString bild = QDir::cleanPath(QString::fromStdString(ordner) + v.Name + ".png");
    QAction* eintrag = menue->addAction(QFileInfo::exists(bild) ? QIcon(bild) : QIcon(), QString());
    eintrag->setProperty("schluessel", QByteArray(v.Schluessel));
    eintrag->setObjectName(QString::fromLatin1(v.Name));
    QObject::connect(eintrag, &QAction::triggered, &fenster,
                     [&fenster, pfad] { VorlageOeffnen(fenster, pfad); });
  }
  VorlagenmenueUebersetzen(fenster);
  return menue;
}
