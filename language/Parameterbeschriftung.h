#pragma once

// The words of the editor panel's label of each growth parameter, in the
// program's language, for messages that name a parameter to the user.

#include <string>

// Parameter `index` in the order of the parameter set (0: the recursions).
std::string ParameterBeschriftung(int index);
