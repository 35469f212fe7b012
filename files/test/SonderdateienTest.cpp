// Every reader of files/ and language/ refuses what is not a regular file
// at once: a FIFO without a writer would block a plain open for ever, a
// folder would read as empty, a device would never end.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "Testumgebung.h"
#include "files/Baumdatei.h"
#include "files/Dateinamen.h"
#include "files/Einstellungen.h"
#include "language/Sprache.h"

namespace {

enum class Art { Fifo, Ordner, Geraet };

struct Lesefall {
  const char* Name;   // which reader
  const char* Datei;  // the name it is given
};

void PrintTo(const Lesefall& f, std::ostream* os) { *os << f.Name; }

// Opens the FIFO for writing when the reader has not come back within a
// second, which frees a reader stuck in open(); the test then fails instead
// of hanging the suite.
class Rettung {
public:
  explicit Rettung(std::string fifo) : m_fifo(std::move(fifo)) {
    m_faden = std::thread([this] {
      std::unique_lock<std::mutex> sperre(m_mutex);
      if (m_bedingung.wait_for(sperre, std::chrono::seconds(1), [this] { return m_fertig; })) return;
      Gebraucht = true;
      const int fd = ::open(m_fifo.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) ::close(fd);
    });
  }
  ~Rettung() {
    {
      std::lock_guard<std::mutex> sperre(m_mutex);
      m_fertig = true;
    }
    m_bedingung.notify_all();
    m_faden.join();
  }
  std::atomic<bool> Gebraucht{false};

private:
  std::string m_fifo;
  std::mutex m_mutex;
  std::condition_variable m_bedingung;
  bool m_fertig = false;
  std::thread m_faden;
};

class Sonderdatei : public Programmzustand,
                    public testing::WithParamInterface<std::tuple<Lesefall, Art>> {
protected:
  // Makes the special file under the reader's name.
  std::string Anlegen(const char* name, Art art) {
    const std::string pfad = Pfad(name);
    switch (art) {
      case Art::Fifo:
        EXPECT_EQ(::mkfifo(pfad.c_str(), 0600), 0);
        break;
      case Art::Ordner:
        EXPECT_EQ(::mkdir(pfad.c_str(), 0700), 0);
        break;
      case Art::Geraet:
        // The name keeps its extension, which picks the picture decoder.
        EXPECT_EQ(::symlink("/dev/zero", pfad.c_str()), 0);
        break;
    }
    return pfad;
  }
};

// Each reader: true when it took the file.
bool Lesen(const std::string& wie, const std::string& pfad, OffenerBaum& offen,
           EinfachesDateifenster& fenster, Bildskalierer& skalierer) {
  // As the window does: the refusal is shown.
  if (wie == "tree") {
    const Ergebnis<Ladebericht> geladen = DryxLaden(pfad, offen, fenster, skalierer, Verzeichnis(pfad));
    if (!geladen) fenster.Meldung(geladen.Problem().Meldung);
    return geladen.Ok();
  }
  if (wie.rfind("picture", 0) == 0) {
    const Status geladen = TexturLaden(pfad, Borketextur, offen, fenster, skalierer);
    if (!geladen) fenster.Meldung(geladen.Problem().Meldung);
    return geladen.Ok();
  }
  if (wie == "settings") {
    Farbe f{0.1f, 0.2f, 0.3f};
    return EinstellungenLesen(pfad, f);
  }
  return SpracheLaden(pfad);
}

TEST_P(Sonderdatei, WirdSofortAbgelehnt) {
  const Lesefall& fall = std::get<0>(GetParam());
  const Art art = std::get<1>(GetParam());
  const std::string pfad = Anlegen(fall.Datei, art);
  Sprachen().TextSetzen(0, "Datei");
  const Schnappschuss vorher = Aufnehmen();
  bool genommen;
  {
    Rettung rettung(pfad);
    genommen = Lesen(fall.Name, pfad, offen, *fenster, skalierer);
    EXPECT_FALSE(rettung.Gebraucht) << "the reader blocked in open()";
  }
  EXPECT_FALSE(genommen);
  EXPECT_TRUE(Aufnehmen() == vorher);
  EXPECT_EQ(LanText("file"), "Datei");
  Sprachen() = Sprachtabelle();
  // The two readers that speak say why.
  const std::string wie = fall.Name;
  if (wie == "tree" || wie.rfind("picture", 0) == 0) {
    EXPECT_NE(fenster->Meldungen.find(pfad), std::string::npos) << fenster->Meldungen;
    EXPECT_NE(fenster->Meldungen.find("not a regular file"), std::string::npos) << fenster->Meldungen;
  }
}

std::string Fallname(const testing::TestParamInfo<std::tuple<Lesefall, Art>>& p) {
  static const char* const arten[] = {"Fifo", "Ordner", "Geraet"};
  return std::string(std::get<0>(p.param).Name) + "_" + arten[int(std::get<1>(p.param))];
}

INSTANTIATE_TEST_SUITE_P(
    Leser, Sonderdatei,
    testing::Combine(testing::Values(Lesefall{"tree", "baum.dryx"}, Lesefall{"picture", "rinde.jpg"},
                                     Lesefall{"picture_bmp", "rinde.bmp"},
                                     Lesefall{"settings", "Ramivo.ini"},
                                     Lesefall{"language", "Language.lan"}),
                     testing::Values(Art::Fifo, Art::Ordner, Art::Geraet)),
    Fallname);

}  // namespace
