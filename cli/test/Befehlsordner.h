#pragma once

// The scratch folder a command-line test writes its files into (one per
// test program, made at first use) and reading a file it left there.

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

inline const std::string& Ordner() {
  static const std::string ordner = [] {
    char muster[] = "/tmp/ramivo_cli_XXXXXX";
    if (!::mkdtemp(muster)) std::abort();
    return std::string(muster);
  }();
  return ordner;
}

inline std::string Inhalt(const std::string& pfad) {
  std::ifstream datei(pfad, std::ios::binary);
  std::ostringstream text;
  text << datei.rdbuf();
  return text.str();
}
