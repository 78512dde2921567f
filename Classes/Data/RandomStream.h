// The game's one random stream, the C library's lrand48(), which the game never seeds. Tools and
// tests restart it to where a fresh process begins, so a run replays the game a player gets, and
// set it aside while they try things that must not change what the game draws next.
#pragma once

#include <array>

// Puts lrand48() back to a fresh process's state: on this C library all three words are zero
// (the "0x330E" of seed-less drand48 is what srand48 writes, never what an unseeded stream uses).
void restartRandomStream();

// The stream's state, read without moving it, and written back.
class RandomStreamState {
public:
    RandomStreamState();
    void restore() const;

private:
    std::array<unsigned short, 3> words_;
};
