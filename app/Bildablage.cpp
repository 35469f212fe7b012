// Texture pictures as the window shows and keeps them: "show texture" tells
// whether a picture is there to show, and a tree saved into another folder
// can take its pictures along.

#include <QCheckBox>
#include <QFileInfo>

#include "Hauptfenster.h"
#include "JaNeinDlg.h"
#include "Wartezeiger.h"
#include "files/Dateinamen.h"
#include "files/Texturablage.h"
#include "files/Texturen.h"
#include "language/Sprache.h"

namespace {
QString L(const char* key) {
  return QString::fromStdString(LanText(key));
}

QString Namen(const std::vector<std::string>& namen) {
  QStringList liste;
  for (const std::string& n : namen) liste << QString::fromStdString(n);
  return liste.join(QStringLiteral(", "));
}
}  // namespace

void Hauptfenster::TexturanzeigeAbgleichen() {
  if (Geoeffnet().Texturen.BlattGeladen || Geoeffnet().Texturen.BorkeGeladen) return;
  // No picture to show: a ticked box would claim otherwise.
  Geoeffnet().Texturen.Textur_zeigen = false;
  CheckBoxTextur_zeigen->setChecked(false);
  CheckBoxTextur_zeigen->setEnabled(false);
  NeuZeichnen();
}

void Hauptfenster::BilderBeimSpeichernAnbieten(const QString& baumpfad) {
  const std::string ordner = Verzeichnis(QFileInfo(baumpfad).absoluteFilePath().toStdString());
  const Bildablage ablage = BildablagePruefen(Geoeffnet().Texturen, ordner, Programmverzeichnis);
  if (!ablage.Anders.empty())
    Meldung(LanText("A different picture of this name lies beside the tree file and was not "
                    "replaced:") +
            " " + Namen(ablage.Anders).toStdString());
  if (ablage.Fehlend.empty()) return;
  std::vector<std::string> namen;
  for (const Bildkopie& k : ablage.Fehlend) namen.push_back(Dateiname(k.Ziel));
  if (!m_jaNeinDlg || !m_jaNeinDlg->Fragen(L("Copy the pictures beside the tree?"), Namen(namen)))
    return;
  Status kopiert;
  {
    Wartezeiger warten;
    kopiert = BilderKopieren(ablage.Fehlend);
  }
  if (!kopiert) Meldung(kopiert.Problem().Meldung);
}
