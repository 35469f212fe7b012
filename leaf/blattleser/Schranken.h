#pragma once

// The limits the leaf reader puts on itself before it opens the file: a
// hostile file may crash it or make it loop, but not take more than these,
// start other programs, or write anywhere but to the answer pipe.

#include <string>

constexpr int SchrankeSekunden = 10;                          // processor time
constexpr unsigned long long SchrankeSpeicher = 1ull << 30;   // address space
constexpr unsigned long long SchrankeStapel = 8ull << 20;     // stack, the usual size

// Sets the resource limits (processor time, address space, stack, no core
// file, no file growth, few descriptors, no new processes) and forbids the
// system calls that start programs or processes, open files for writing or
// open network connections. Returns what could not be set, or "".
std::string SchrankenSetzen();
