#include "Blattleser.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <thread>
#include <vector>

#include "Blattantwort.h"

namespace {

Fehler Abbruch(std::string meldung) { return FehlerMit(Fehlerart::Abbruch, std::move(meldung)); }

std::string Ordner(const std::string& pfad) {
  const std::size_t schnitt = pfad.find_last_of('/');
  return schnitt == std::string::npos ? std::string(".") : pfad.substr(0, schnitt);
}

std::string EigenesProgramm() {
  std::vector<char> puffer(PATH_MAX + 1);
  const ssize_t laenge = ::readlink("/proc/self/exe", puffer.data(), PATH_MAX);
  return laenge > 0 ? std::string(puffer.data(), std::size_t(laenge)) : std::string();
}

bool Ausfuehrbar(const std::string& pfad) { return !pfad.empty() && ::access(pfad.c_str(), X_OK) == 0; }

std::string Signaltext(int signal) {
  switch (signal) {
    case SIGXCPU:
      return "the leaf reader used up its processor time (about 10 s) and was stopped; the file is too "
             "large or makes the reader loop.";
    case SIGKILL:
      return "the leaf reader was stopped (it used up its processor time or was killed).";
    case SIGSEGV:
    case SIGBUS:
      return "the leaf reader crashed (" + std::string(strsignal(signal)) +
             "); the file is damaged or its scene is nested too deeply or in a cycle.";
    case SIGABRT:
      return "the leaf reader stopped on an internal error or ran out of memory (aborted); the file is damaged.";
    default:
      return "the leaf reader was ended by the signal " + std::to_string(signal) + " (" +
             std::string(strsignal(signal)) + ").";
  }
}

// Closes a descriptor once, on every way out.
class Deskriptor {
public:
  explicit Deskriptor(int fd = -1) : m_fd(fd) {}
  ~Deskriptor() { Schliessen(); }
  Deskriptor(const Deskriptor&) = delete;
  Deskriptor& operator=(const Deskriptor&) = delete;
  int Fd() const { return m_fd; }
  void Schliessen() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
  }

private:
  int m_fd;
};

}  // namespace

std::string BlattleserPfad() {
  const std::string programm = EigenesProgramm();
  const std::string daneben = Ordner(programm) + "/" + BlattleserName;
  if (Ausfuehrbar(daneben)) return daneben;
#ifdef RAMIVO_BAUORDNER
  // Only a program of this build folder (the editor, ramivo-cli, a test)
  // finds the reader where the build put it; an installed one never does.
  const std::string bau = RAMIVO_BAUORDNER "/";
  if (programm.compare(0, bau.size(), bau) == 0 && Ausfuehrbar(RAMIVO_BLATTLESER_IM_BAU))
    return RAMIVO_BLATTLESER_IM_BAU;
#endif
  return daneben;
}

Ergebnis<Rohblatt> BlattImLeserLesen(const std::string& pfad, const std::string& leser, int sekunden) {
  if (!Ausfuehrbar(leser))
    return Abbruch("the leaf reader " + leser + " cannot be run (" + std::strerror(errno) +
                   "); it belongs beside the program.");

  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0) return Abbruch(std::string("no pipe to the leaf reader (") + std::strerror(errno) + ").");
  Deskriptor lesen(rohr[0]), schreiben(rohr[1]);
  // Everything the child needs exists before the fork: between fork and exec
  // a threaded program may only make system calls.
  const std::vector<std::string> argumente{leser, "--", pfad};
  std::vector<char*> argv;
  for (const std::string& a : argumente) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  const pid_t kind = ::fork();
  if (kind < 0) return Abbruch(std::string("the leaf reader cannot be started (") + std::strerror(errno) + ").");
  if (kind == 0) {
    const int nichts = ::open("/dev/null", O_RDWR);
    if (nichts < 0 || ::dup2(nichts, 0) < 0 || ::dup2(schreiben.Fd(), 1) < 0 || ::dup2(nichts, 2) < 0) ::_exit(127);
    // No descriptor of the editor (documents, sockets) reaches the reader.
    ::syscall(SYS_close_range, 3u, ~0u, 0u);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  schreiben.Schliessen();

  std::string antwort;
  bool zuLang = false, zuGross = false;
  const auto frist = std::chrono::steady_clock::now() + std::chrono::seconds(sekunden);
  char puffer[65536];
  for (;;) {
    const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(frist - std::chrono::steady_clock::now());
    if (rest.count() <= 0) {
      zuLang = true;
      break;
    }
    pollfd warten{lesen.Fd(), POLLIN, 0};
    const int bereit = ::poll(&warten, 1, int(rest.count()));
    if (bereit < 0 && errno == EINTR) continue;
    if (bereit <= 0) continue;  // the deadline is checked above
    const ssize_t gelesen = ::read(lesen.Fd(), puffer, sizeof puffer);
    if (gelesen < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (gelesen <= 0) break;
    if (antwort.size() + std::size_t(gelesen) > MaxAntwortBytes) {
      zuGross = true;
      break;
    }
    antwort.append(puffer, std::size_t(gelesen));
  }
  lesen.Schliessen();

  // A reader that closed its output may still not end: the same deadline.
  int zustand = 0;
  for (;;) {
    if (zuLang || zuGross) ::kill(kind, SIGKILL);
    const pid_t fertig = ::waitpid(kind, &zustand, zuLang || zuGross ? 0 : WNOHANG);
    if (fertig == kind) break;
    if (fertig < 0 && errno != EINTR)
      return Abbruch(std::string("the leaf reader was lost (") + std::strerror(errno) + ").");
    if (fertig == 0) {
      if (std::chrono::steady_clock::now() >= frist)
        zuLang = true;
      else
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  if (zuLang)
    return Abbruch("the leaf reader did not finish within " + std::to_string(sekunden) + " s and was stopped.");
  if (zuGross) return Abbruch("the leaf reader's answer grew larger than any answer can be; it was stopped.");
  if (WIFSIGNALED(zustand)) return Abbruch(Signaltext(WTERMSIG(zustand)));
  if (!WIFEXITED(zustand)) return Abbruch("the leaf reader ended in an unknown way.");
  if (WEXITSTATUS(zustand) == 127) return Abbruch("the leaf reader " + leser + " could not be started.");
  if (WEXITSTATUS(zustand) != 0)
    return Abbruch("the leaf reader ended with status " + std::to_string(WEXITSTATUS(zustand)) + ".");
  return BlattantwortLesen(antwort);
}
