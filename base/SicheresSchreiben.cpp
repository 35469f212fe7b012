#include "base/SicheresSchreiben.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <ctime>

namespace {

constexpr long EinTag = 24L * 60 * 60;
constexpr char Vorsilbe[] = ".ramivo-";
constexpr char Nachsilbe[] = ".tmp";
constexpr int Zufallszeichen = 8;

std::string Fehlertext(const std::string& was, const std::string& pfad, int fehlernummer) {
  return was + " " + pfad + ": " + std::strerror(fehlernummer);
}

// The folder part including its '/', or "" for a bare name.
std::string OrdnerVon(const std::string& pfad) {
  const auto pos = pfad.rfind('/');
  return pos == std::string::npos ? std::string() : pfad.substr(0, pos + 1);
}

// Follows symbolic links at the end of `pfad` (also dangling ones, whose
// target is then created), so that the file is replaced, not the link.
std::string LinksFolgen(const std::string& pfad) {
  std::string ziel = pfad;
  for (int schritt = 0; schritt < 40; ++schritt) {
    struct stat info {};
    if (::lstat(ziel.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return ziel;
    std::string inhalt(PATH_MAX, '\0');
    const ssize_t n = ::readlink(ziel.c_str(), &inhalt[0], inhalt.size());
    if (n <= 0 || std::size_t(n) >= inhalt.size()) return ziel;
    inhalt.resize(std::size_t(n));
    ziel = inhalt[0] == '/' ? inhalt : OrdnerVon(ziel) + inhalt;
  }
  return ziel;  // a loop: opening it reports the error
}

// A short name of the pattern: ".ramivo-" and 8 letters or digits, ".tmp".
// Its length does not depend on the target's, so a target name near the
// file system's limit can still be written.
std::string TempName() {
  static std::atomic<uint64_t> zaehler{0};
  uint64_t x = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (uint64_t(::getpid()) << 32) ^ (zaehler++ * 0x9E3779B97F4A7C15ull);
  // splitmix64: neighbouring inputs give unrelated names.
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  static const char zeichen[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string name = Vorsilbe;
  for (int i = 0; i < Zufallszeichen; ++i) {
    name += zeichen[x % 36];
    x /= 36;
  }
  return name + Nachsilbe;
}

bool NurZiffern(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// A program killed while writing would otherwise die of SIGXFSZ at a file
// size limit instead of reporting it; ignored, the write fails with EFBIG.
// A handler the program installed itself is left alone.
void DateigroessenSignalAbfangen() {
  static const bool einmal = [] {
    struct sigaction alt {};
    if (::sigaction(SIGXFSZ, nullptr, &alt) == 0 && alt.sa_handler == SIG_DFL)
      ::signal(SIGXFSZ, SIG_IGN);
    return true;
  }();
  (void)einmal;
}

bool UnbenannteDateienMoeglich() {
#ifdef O_TMPFILE
  // The link at the end goes through /proc.
  static const bool proc = ::access("/proc/self/fd", X_OK) == 0;
  return proc;
#else
  return false;
#endif
}

}  // namespace

bool IstSchreibtemp(const std::string& name) {
  const std::size_t vor = sizeof Vorsilbe - 1, nach = sizeof Nachsilbe - 1;
  if (name.size() == vor + Zufallszeichen + nach && name.compare(0, vor, Vorsilbe) == 0 &&
      name.compare(vor + Zufallszeichen, nach, Nachsilbe) == 0) {
    for (std::size_t i = vor; i < vor + Zufallszeichen; ++i) {
      const char c = name[i];
      if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
  }
  // Earlier versions named them after the target: "<target>.tmp-<pid>-<n>-<try>".
  const auto pos = name.rfind(".tmp-");
  if (pos == std::string::npos || pos == 0) return false;
  const std::string rest = name.substr(pos + 5);
  const auto a = rest.find('-');
  const auto b = a == std::string::npos ? a : rest.find('-', a + 1);
  return b != std::string::npos && NurZiffern(rest.substr(0, a)) &&
         NurZiffern(rest.substr(a + 1, b - a - 1)) && NurZiffern(rest.substr(b + 1));
}

int AlteSchreibtempsEntfernen(const std::string& ordner, long alterSekunden) {
  DIR* dir = ::opendir(ordner.empty() ? "." : ordner.c_str());
  if (!dir) return 0;
  const time_t jetzt = std::time(nullptr);
  int entfernt = 0;
  while (const dirent* eintrag = ::readdir(dir)) {
    if (!IstSchreibtemp(eintrag->d_name)) continue;
    struct stat info {};
    // Only plain files of this user: never a link, never someone else's.
    if (::fstatat(::dirfd(dir), eintrag->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) continue;
    if (jetzt - info.st_mtime <= alterSekunden) continue;
    if (::unlinkat(::dirfd(dir), eintrag->d_name, 0) == 0) ++entfernt;
  }
  ::closedir(dir);
  return entfernt;
}

SichereDatei::SichereDatei(const std::string& ziel) : m_ziel(ziel), m_echt(LinksFolgen(ziel)) {
  DateigroessenSignalAbfangen();
  if (!Oeffnen()) return;
  m_datei = ::fdopen(m_fd, "wb");
  if (!m_datei) {
    m_fehler = Fehlertext("cannot create", m_ziel, errno);
    Verwerfen();
    return;
  }
  // Large writes pass straight through; small ones are gathered.
  std::setvbuf(m_datei, nullptr, _IOFBF, 1 << 16);
}

bool SichereDatei::Oeffnen() {
  const std::string ordner = OrdnerVon(m_echt);
  struct stat alt {};
  const bool vorhanden = ::stat(m_echt.c_str(), &alt) == 0;
  if (vorhanden && !S_ISREG(alt.st_mode)) {
    m_fehler = "cannot replace " + m_ziel + ": not a regular file";
    return false;
  }
  AlteSchreibtempsEntfernen(ordner, EinTag);

  // 0666 so that a new file gets the usual permissions under umask.
#ifdef O_TMPFILE
  if (UnbenannteDateienMoeglich()) {
    m_fd = ::open(ordner.empty() ? "." : ordner.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    m_unbenannt = m_fd >= 0;
  }
#endif
  for (unsigned versuch = 0; m_fd < 0 && versuch < 100; ++versuch) {
    const std::string name = ordner + TempName();
    m_fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (m_fd >= 0) {
      m_temp = name;
    } else if (errno != EEXIST) {
      m_fehler = Fehlertext("cannot create", m_ziel, errno);
      return false;
    }
  }
  if (m_fd < 0) {
    m_fehler = "cannot create " + m_ziel + ": no free temporary name";
    return false;
  }
  if (vorhanden) {
    // The new file keeps the old one's permission bits, and its owner and
    // group as far as this user may set them.
    if (::fchmod(m_fd, alt.st_mode & 07777) != 0) {
      m_fehler = Fehlertext("cannot create", m_ziel, errno);
      Verwerfen();
      return false;
    }
    if (::fchown(m_fd, alt.st_uid, alt.st_gid) != 0 && ::fchown(m_fd, uid_t(-1), alt.st_gid) != 0) {
      // Not allowed: the file then belongs to this user and group.
    }
  }
  return true;
}

SichereDatei::~SichereDatei() { Verwerfen(); }

void SichereDatei::Verwerfen() {
  if (m_datei) {
    std::fclose(m_datei);
    m_datei = nullptr;
    m_fd = -1;
  } else if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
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

bool SichereDatei::SchreibenAn(uint64_t versatz, const void* daten, std::size_t anzahl) {
  if (!Gut()) return false;
  if (anzahl == 0) return true;
  // What stdio still holds belongs before this write in time.
  if (std::fflush(m_datei) != 0) {
    m_fehler = Fehlertext("cannot write", m_ziel, errno);
    return false;
  }
  const char* zeiger = static_cast<const char*>(daten);
  while (anzahl > 0) {
    const ssize_t n = ::pwrite(m_fd, zeiger, anzahl, off_t(versatz));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      m_fehler = Fehlertext("cannot write", m_ziel, n < 0 ? errno : ENOSPC);
      return false;
    }
    zeiger += n;
    versatz += uint64_t(n);
    anzahl -= std::size_t(n);
  }
  return true;
}

// An unnamed file gets a name of the pattern now, so that the rename below
// can replace the target in one step.
bool SichereDatei::Einhaengen() {
  if (!m_unbenannt) return true;
  const std::string quelle = "/proc/self/fd/" + std::to_string(m_fd);
  for (unsigned versuch = 0; versuch < 100; ++versuch) {
    const std::string name = OrdnerVon(m_echt) + TempName();
    if (::linkat(AT_FDCWD, quelle.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
      m_temp = name;
      m_unbenannt = false;
      return true;
    }
    if (errno != EEXIST) break;
  }
  m_fehler = Fehlertext("cannot replace", m_ziel, errno);
  return false;
}

bool SichereDatei::Abschliessen() {
  if (!Gut()) {
    Verwerfen();
    return false;
  }
  if (std::fflush(m_datei) != 0) {
    m_fehler = Fehlertext("cannot write", m_ziel, errno);
    Verwerfen();
    return false;
  }
  // On disk before it replaces the old file, so a crash leaves one of the two.
  if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS) {
    m_fehler = Fehlertext("cannot write", m_ziel, errno);
    Verwerfen();
    return false;
  }
  if (!Einhaengen()) {
    Verwerfen();
    return false;
  }
  std::FILE* datei = m_datei;
  m_datei = nullptr;
  m_fd = -1;
  if (std::fclose(datei) != 0) {
    m_fehler = Fehlertext("cannot write", m_ziel, errno);
    Verwerfen();
    return false;
  }
  if (std::rename(m_temp.c_str(), m_echt.c_str()) != 0) {
    m_fehler = Fehlertext("cannot replace", m_ziel, errno);
    Verwerfen();
    return false;
  }
  m_temp.clear();
  return true;
}

Status SicherSchreiben(const std::string& pfad, const std::string& inhalt) {
  SichereDatei datei(pfad);
  datei.Schreiben(inhalt);
  if (!datei.Abschliessen()) return FehlerMit(Fehlerart::Datei, datei.Fehler(), pfad);
  return {};
}
