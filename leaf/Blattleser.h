#pragma once

// Leaf object files in every format but VRML are read by a program of their
// own, ramivo-leaf-reader, installed beside ramivo-cli: a file that crashes,
// hangs or exhausts the mesh library takes down only that process. It runs
// under limits it sets itself before it reads (processor time, address
// space, stack, no child processes, no files written) and writes one answer
// (Blattantwort.h) to a pipe; this side stops it when it takes too long by
// the clock and checks what it sent.

#include <string>

#include "Blattuebernahme.h"
#include "base/Ergebnis.h"

constexpr const char* BlattleserName = "ramivo-leaf-reader";
// By the clock, a little longer than the reader's own limit of processor
// time: a reader that sleeps or waits is stopped as well.
constexpr int BlattleserSekunden = 20;

// Where the reader is: beside the running program, or when the program runs
// from its build folder, where the build put the reader.
std::string BlattleserPfad();

// Reads `pfad` in the reader `leser`. Failures (the reader refused the file,
// crashed, ran out of time or memory, or sent a damaged answer) come back as
// a message without the file's name; the caller names it.
Ergebnis<Rohblatt> BlattImLeserLesen(const std::string& pfad, const std::string& leser = BlattleserPfad(),
                                     int sekunden = BlattleserSekunden);
