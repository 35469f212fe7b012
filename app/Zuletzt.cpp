#include "Zuletzt.h"

#include <QFileInfo>
#include <QSettings>

namespace {
const char* const Schluessel = "recentFiles";

QSettings Benutzereinstellungen() {
  return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("ramivo"),
                   QStringLiteral("ramivo"));
}
}  // namespace

QStringList ZuletztLesen() {
  QStringList liste = Benutzereinstellungen().value(Schluessel).toStringList();
  liste.removeAll(QString());
  while (liste.size() > ZuletztAnzahl) liste.removeLast();
  return liste;
}

void ZuletztMerken(const QString& pfad) {
  const QString absolut = QFileInfo(pfad).absoluteFilePath();
  QStringList liste = ZuletztLesen();
  liste.removeAll(absolut);
  liste.prepend(absolut);
  while (liste.size() > ZuletztAnzahl) liste.removeLast();
  QSettings einstellungen = Benutzereinstellungen();
  einstellungen.setValue(Schluessel, liste);
}
