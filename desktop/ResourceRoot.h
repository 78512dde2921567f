// Where the shipped resources are: beside an installed executable (PREFIX/bin/dorvanteel reads
// PREFIX/share/dorvanteel/res, wherever the prefix was moved), else the source tree it was
// built from.
#pragma once

#include <string>

// The folder holding "res".
std::string shippedResourceRoot();
