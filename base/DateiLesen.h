#pragma once

// Reading whole input files. Every reader of the program goes through here,
// so a FIFO, a device or a folder given as a tree, leaf, picture, settings or
// language file is refused at once instead of hanging or being misread.

#include <cstdint>
#include <string>

enum class Leseausgang {
  Gelesen,
  NichtGeoeffnet,   // missing, no permission, ...
  KeineDatei,       // a FIFO, device, socket or folder
  ZuGross,          // larger than the caller allows
  Lesefehler,       // the read itself failed
};

// Opens `pfad` without blocking, checks on the open descriptor that it is a
// regular file, and reads it whole into `inhalt`, at most `hoechstens` bytes.
// A file that grows past the limit while it is read is refused as well.
Leseausgang DateiLesen(const std::string& pfad, std::uint64_t hoechstens, std::string& inhalt);

// A short English reason for a failed read ("not a regular file", ...), with
// the system's word for an open that failed.
std::string Lesefehlertext(Leseausgang ausgang);

// True when `pfad` names an existing regular file (following links).
bool RegulaereDatei(const std::string& pfad);
