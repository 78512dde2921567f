// What the fuzz targets share: a silent log (loaders log every oddity, and fuzzing finds many),
// the headless engine with the shipped resources for targets that build nodes, and the end of
// one input, which frees what it made so that a leak shows as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process, from LLVMFuzzerTestOneInput: quiet log, headless backend and view, "res" on
// the search path, a scratch data folder.
void startEngine();
// The bytes as text.
inline std::string textOf(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}
// Drains the autorelease pool and forgets the caches an input filled.
void endInput();

}  // namespace fuzz
