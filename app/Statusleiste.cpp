// The status bar (the last message, the counters) and the counters of the
// panel, kept current also where no tree drawing pass runs.

#include <QLabel>
#include <QStatusBar>

#include "Hauptfenster.h"
#include "geometry/Ast.h"
#include "geometry/Emitter.h"
#include "geometry/Geometrieausgabe.h"
#include "leaf/Blattmodell.h"

void Hauptfenster::StatusleisteAufbauen() {
  StatusMeldungLabel = new QLabel(this);
  StatusMeldungLabel->setTextFormat(Qt::PlainText);
  // A long message must not widen the window; the whole text is its tooltip.
  StatusMeldungLabel->setMinimumWidth(1);
  StatusMeldungLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  statusBar()->addWidget(StatusMeldungLabel, 1);
  for (QLabel** l : {&StatusZweige, &StatusBlaetter, &StatusDreiecke}) {
    *l = new QLabel(this);
    (*l)->setTextFormat(Qt::PlainText);
    // Room between the counters, so that they never read as one number.
    (*l)->setContentsMargins(10, 0, 4, 0);
    statusBar()->addPermanentWidget(*l);
  }
}

void Hauptfenster::ZaehlerZeigen() {
  // Without leaves no leaf is drawn: the count is 0, not that of the last
  // pass that had leaves.
  const int32_t blaetter = Geoeffnet().Satz.Blaetter ? Geoeffnet().ZaehlerBlaetter : 0;
  LabelAnzahlZweige->setText(QString::number(Geoeffnet().ZaehlerZweige));
  LabelAnzahlBlaetter->setText(QString::number(blaetter));
  LabelAnzahlDreiecke->setText(QString::number(Geoeffnet().ZaehlerDreiecke));
  if (!StatusZweige) return;
  StatusZweige->setText(LabelZweige->text() + " " + QString::number(Geoeffnet().ZaehlerZweige));
  StatusBlaetter->setText(LabelBlaetter->text() + " " + QString::number(blaetter));
  StatusDreiecke->setText(LabelDreiecke->text() + " " + QString::number(Geoeffnet().ZaehlerDreiecke));
}

void Hauptfenster::ZaehlerNachzaehlen() {
  // The tree page's paint counts as it draws; the leaf page draws only the
  // leaf, so there the counts come from refilling the view's cache, the
  // very pass the tree page will draw, not from a second run of the
  // emitters.
  if (Gezeichnet && Geoeffnet().Blatt.Aktiv) {
    ZeichnerEinstellen();
    m_zeichner.Aktualisieren();
    Geoeffnet().ZaehlerBlaetter = m_zeichner.Zahlen().Blaetter;
    Geoeffnet().ZaehlerDreiecke = m_zeichner.Zahlen().Dreiecke;
  }
  ZaehlerZeigen();
}

void Hauptfenster::StatusMeldung(const QString& text) {
  QString zeile = text;
  zeile.replace('\n', ' ');
  StatusMeldungLabel->setText(zeile);
  StatusMeldungLabel->setToolTip(text);
}
