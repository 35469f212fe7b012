#pragma once

// A private folder under /tmp for the targets that hand their input to a
// reader by path. It is removed with its contents when the process ends
// normally; libFuzzer's fork mode starts many processes, which must not
// leave a folder each.

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

inline const std::string& Arbeitsordner() {
  static const std::string ordner = [] {
    char muster[] = "/tmp/ramivo_fuzz_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    return std::string(muster);
  }();
  static const bool aufraeumen = [] {
    std::atexit([] {
      std::error_code fehler;
      std::filesystem::remove_all(Arbeitsordner(), fehler);
    });
    return true;
  }();
  (void)aufraeumen;
  return ordner;
}
