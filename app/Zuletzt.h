#pragma once

// The tree files opened or saved last, newest first. Kept in the user's
// settings (an ini file in the user's config folder), so they survive a
// restart.

#include <QString>
#include <QStringList>

constexpr int ZuletztAnzahl = 8;

QStringList ZuletztLesen();
// Puts `pfad` (made absolute) in front; drops the oldest beyond eight.
void ZuletztMerken(const QString& pfad);
