#include "base/DateiLesen.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every way out.
struct Deskriptor {
  int fd;
  ~Deskriptor() {
    if (fd >= 0) ::close(fd);
  }
};

thread_local int letzterOeffnungsfehler = 0;

}  // namespace

Leseausgang DateiLesen(const std::string& pfad, std::uint64_t hoechstens, std::string& inhalt) {
  inhalt.clear();
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  const Deskriptor datei{::open(pfad.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (datei.fd < 0) {
    letzterOeffnungsfehler = errno;
    return Leseausgang::NichtGeoeffnet;
  }
  struct stat info {};
  if (::fstat(datei.fd, &info) != 0) return Leseausgang::Lesefehler;
  if (!S_ISREG(info.st_mode)) return Leseausgang::KeineDatei;
  if (info.st_size < 0 || std::uint64_t(info.st_size) > hoechstens) return Leseausgang::ZuGross;
  inhalt.reserve(std::size_t(info.st_size));

  char stueck[1 << 16];
  for (;;) {
    const ssize_t n = ::read(datei.fd, stueck, sizeof stueck);
    if (n < 0) {
      if (errno == EINTR) continue;
      return Leseausgang::Lesefehler;
    }
    if (n == 0) break;
    if (inhalt.size() + std::size_t(n) > hoechstens) return Leseausgang::ZuGross;
    inhalt.append(stueck, std::size_t(n));
  }
  return Leseausgang::Gelesen;
}

std::string Lesefehlertext(Leseausgang ausgang) {
  switch (ausgang) {
    case Leseausgang::Gelesen:
      return {};
    case Leseausgang::NichtGeoeffnet:
      return std::string("cannot open the file (") + std::strerror(letzterOeffnungsfehler) + ")";
    case Leseausgang::KeineDatei:
      return "not a regular file";
    case Leseausgang::ZuGross:
      return "the file is too large";
    case Leseausgang::Lesefehler:
      return "cannot read the file";
  }
  return "cannot read the file";
}

bool RegulaereDatei(const std::string& pfad) {
  struct stat info {};
  return ::stat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}
