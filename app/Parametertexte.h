#pragma once

// The panel's words for the growth parameters, and the message for a tree
// too large to grow, in those words.

#include <QString>
#include <cstdint>

#include "files/Baumdokument.h"

// The words of parameter `index`'s label, in the language.
QString Parametertext(int index);

// Empty when the tree of `neu`, with the leaf `blatt`, fits the program's bounds. Otherwise what it
// would hold against those bounds (with thousands separators) and what to
// do: for parameter `index` just changed from `alterWert`, the largest value
// that fits when one does; else the first parameter that, lowered, fits.
QString Groessenhinweis(const Baumdokument& neu, const CBlatt& blatt, int index,
                        int32_t alterWert);
