// The caches of loaded resources as one: pictures, sprite frames, and the armatures with their
// particle descriptions. The host empties them at its orderly end, so that every picture is freed
// before the program exits; tests and benchmarks empty them for a start with nothing loaded.
#pragma once

namespace fw {

// Lets go of what the caches hold; a node still showing a picture keeps it alive.
void releaseResourceCaches();

}  // namespace fw
