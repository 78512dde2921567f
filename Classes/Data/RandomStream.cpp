#include "Data/RandomStream.h"

#include <cstdlib>

void restartRandomStream() {
    unsigned short start[3] = {0, 0, 0};
    seed48(start);
}

RandomStreamState::RandomStreamState() {
    // seed48 hands back the state it replaces: read it, then put it straight back.
    unsigned short scratch[3] = {0, 0, 0};
    const unsigned short* previous = seed48(scratch);
    words_ = {previous[0], previous[1], previous[2]};
    restore();
}

void RandomStreamState::restore() const {
    std::array<unsigned short, 3> words = words_;
    seed48(words.data());
}
