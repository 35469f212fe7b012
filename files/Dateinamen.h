#pragma once

// Small path helpers shared by the file formats.

#include <string>

// ASCII lower case; other bytes stay as they are.
std::string Kleinbuchstaben(std::string text);

// The part after the last '/' or '\\' (names stored in files carry none).
std::string Dateiname(const std::string& pfad);

// Dateiname without its last extension.
std::string OhneEndung(const std::string& pfad);

// The directory part including its trailing separator, or "" for a bare name.
std::string Verzeichnis(const std::string& pfad);

// ordner + name, with one separator between them; a bare name for "".
std::string PfadVerbinden(const std::string& ordner, const std::string& name);

// The path of `name` inside `ordner`. When no file of exactly that name
// exists but exactly one file there matches it without regard to letter
// case, that one is taken (tree files store names as another system spelled
// them). The folder itself is never changed. Otherwise the plain join.
std::string DateiImOrdnerSuchen(const std::string& ordner, const std::string& name);
