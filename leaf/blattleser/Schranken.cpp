#include "Schranken.h"

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstddef>
#include <cstring>
#include <vector>

namespace {

// Never above the limits the reader was started with.
bool Grenze(int art, unsigned long long weich, unsigned long long hart) {
  rlimit jetzt{};
  if (::getrlimit(art, &jetzt) != 0) return false;
  const auto hoechstens = [&](unsigned long long wert) {
    return jetzt.rlim_max == RLIM_INFINITY ? rlim_t(wert) : std::min(rlim_t(wert), jetzt.rlim_max);
  };
  const rlimit grenze{hoechstens(weich), hoechstens(hart)};
  return ::setrlimit(art, &grenze) == 0;
}

#if defined(__x86_64__)
constexpr std::uint32_t Architektur = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
constexpr std::uint32_t Architektur = AUDIT_ARCH_AARCH64;
#else
constexpr std::uint32_t Architektur = 0;  // no filter on other machines
#endif

sock_filter Anweisung(unsigned short code, unsigned k, unsigned char wahr = 0, unsigned char falsch = 0) {
  return sock_filter{code, wahr, falsch, k};
}

// Running as root, the process count limit does not hold; the filter does.
// Refused calls fail with EPERM (the library sees an error, not a kill).
std::string FilterSetzen() {
  if (Architektur == 0) return {};
  const unsigned verboten[] = {
    SYS_execve, SYS_execveat, SYS_clone, SYS_socket, SYS_connect, SYS_ptrace, SYS_unlink, SYS_unlinkat,
    SYS_rename, SYS_renameat, SYS_mkdirat, SYS_truncate, SYS_ftruncate, SYS_symlinkat, SYS_linkat,
#ifdef SYS_fork
    SYS_fork, SYS_vfork, SYS_creat, SYS_mkdir, SYS_symlink, SYS_link, SYS_rmdir,
#endif
#ifdef SYS_clone3
    SYS_clone3,
#endif
  };
  const unsigned schreibend = O_WRONLY | O_RDWR | O_CREAT | O_TRUNC | O_APPEND;
  const unsigned erlaubt = SECCOMP_RET_ALLOW, abgelehnt = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
  std::vector<sock_filter> programm;
  // Another architecture's system call numbers would mean other calls.
  programm.push_back(Anweisung(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)));
  programm.push_back(Anweisung(BPF_JMP | BPF_JEQ | BPF_K, Architektur, 1, 0));
  programm.push_back(Anweisung(BPF_RET | BPF_K, SECCOMP_RET_KILL_PROCESS));
  programm.push_back(Anweisung(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)));
  for (unsigned nummer : verboten) {
    programm.push_back(Anweisung(BPF_JMP | BPF_JEQ | BPF_K, nummer, 0, 1));
    programm.push_back(Anweisung(BPF_RET | BPF_K, abgelehnt));
  }
  // open and openat only for reading: the flags are the second or third
  // argument (the low 32 bits).
  const struct {
    unsigned nummer;
    unsigned argument;
  } oeffnen[] = {
#ifdef SYS_open
    {SYS_open, 1},
#endif
    {SYS_openat, 2},
  };
  for (const auto& o : oeffnen) {
    programm.push_back(Anweisung(BPF_JMP | BPF_JEQ | BPF_K, o.nummer, 0, 4));
    programm.push_back(Anweisung(BPF_LD | BPF_W | BPF_ABS, unsigned(offsetof(seccomp_data, args) + 8 * o.argument)));
    programm.push_back(Anweisung(BPF_JMP | BPF_JSET | BPF_K, schreibend, 0, 1));
    programm.push_back(Anweisung(BPF_RET | BPF_K, abgelehnt));
    programm.push_back(Anweisung(BPF_RET | BPF_K, erlaubt));
  }
  // openat2 carries its flags in memory the filter cannot read.
#ifdef SYS_openat2
  programm.push_back(Anweisung(BPF_JMP | BPF_JEQ | BPF_K, SYS_openat2, 0, 1));
  programm.push_back(Anweisung(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)));
#endif
  programm.push_back(Anweisung(BPF_RET | BPF_K, erlaubt));

  const sock_fprog filter{static_cast<unsigned short>(programm.size()), programm.data()};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return std::string("no_new_privs: ") + std::strerror(errno);
  if (::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) != 0)
    return std::string("system call filter: ") + std::strerror(errno);
  return {};
}

}  // namespace

std::string SchrankenSetzen() {
  std::string fehlt;
  // Soft limit: SIGXCPU; a second later the hard limit kills.
  if (!Grenze(RLIMIT_CPU, SchrankeSekunden, SchrankeSekunden + 1)) fehlt += " processor time";
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RAMIVO_OHNE_SPEICHERGRENZE
#endif
#endif
#if !defined(__SANITIZE_ADDRESS__) && !defined(RAMIVO_OHNE_SPEICHERGRENZE)
  // (The address sanitizer reserves terabytes of address space for itself.)
  if (!Grenze(RLIMIT_AS, SchrankeSpeicher, SchrankeSpeicher)) fehlt += " address space";
#endif
  if (!Grenze(RLIMIT_STACK, SchrankeStapel, SchrankeStapel)) fehlt += " stack";
  if (!Grenze(RLIMIT_CORE, 0, 0)) fehlt += " core";
  if (!Grenze(RLIMIT_FSIZE, 0, 0)) fehlt += " file size";
  if (!Grenze(RLIMIT_NPROC, 0, 0)) fehlt += " processes";
  if (!Grenze(RLIMIT_NOFILE, 64, 64)) fehlt += " descriptors";
  const std::string filter = FilterSetzen();
  if (!filter.empty()) fehlt += " " + filter;
  return fehlt;
}
