#include "SicheresSchreiben.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

std::string Fehlertext(const std::string& was, const std::string& pfad, int fehlernummer) {
  return was + " " + pfad + ": " + std::strerror(fehlernummer);
}

// A fresh name beside the target; O_EXCL below makes it ours alone.
std::string TempName(const std::string& ziel, unsigned versuch) {
  static std::atomic<unsigned> zaehler{0};
  return ziel + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(zaehler++) + "-" +
         std::to_string(versuch);
}

}  // namespace

SichereDatei::SichereDatei(const std::string& ziel) : m_ziel(ziel) {
  for (unsigned versuch = 0; versuch < 100; ++versuch) {
    const std::string name = TempName(ziel, versuch);
    // 0666 so that the finished file gets the usual permissions under umask.
    const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      m_fehler = Fehlertext("cannot create", ziel, errno);
      return;
    }
    m_datei = ::fdopen(fd, "wb");
    if (!m_datei) {
      m_fehler = Fehlertext("cannot create", ziel, errno);
      ::close(fd);
      ::unlink(name.c_str());
      return;
    }
    m_temp = name;
    // Large writes pass straight through; small ones are gathered.
    std::setvbuf(m_datei, nullptr, _IOFBF, 1 << 16);
    return;
  }
  m_fehler = "cannot create " + ziel + ": no free temporary name";
}

SichereDatei::~SichereDatei() { Verwerfen(); }

void SichereDatei::Verwerfen() {
  if (m_datei) {
    std::fclose(m_datei);
    m_datei = nullptr;
  }
  if (!m_temp.empty()) {
    ::unlink(m_temp.c_str());
    m_temp.clear();
  }
}

bool SichereDatei::Schreiben(const void* daten, std::size_t anzahl) {
  if (!Gut()) return false;
  if (anzahl == 0) return true;
  if (std::fwrite(daten, 1, anzahl, m_datei) != anzahl) {
    m_fehler = Fehlertext("cannot write", m_ziel, errno);
    return false;
  }
  return true;
}

bool SichereDatei::Abschliessen() {
  if (!Gut()) {
    Verwerfen();
    return false;
  }
  std::FILE* datei = m_datei;
  m_datei = nullptr;
  const bool geleert = std::fflush(datei) == 0;
  const int flushFehler = errno;
  const bool geschlossen = std::fclose(datei) == 0;
  if (!geleert || !geschlossen) {
    m_fehler = Fehlertext("cannot write", m_ziel, geleert ? errno : flushFehler);
    Verwerfen();
    return false;
  }
  if (std::rename(m_temp.c_str(), m_ziel.c_str()) != 0) {
    m_fehler = Fehlertext("cannot replace", m_ziel, errno);
    Verwerfen();
    return false;
  }
  m_temp.clear();
  return true;
}

bool SicherSchreiben(const std::string& pfad, const std::string& inhalt, std::string& fehler) {
  SichereDatei datei(pfad);
  datei.Schreiben(inhalt);
  if (!datei.Abschliessen()) {
    fehler = datei.Fehler();
    return false;
  }
  fehler.clear();
  return true;
}
