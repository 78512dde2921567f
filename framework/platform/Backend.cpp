/*
 * Turns a backend kind into an object the caller owns: Headless gives HeadlessBackend, any other
 * kind SdlBackend.
 */
#include "scene/Backend.h"

#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

namespace fw {

std::unique_ptr<Backend> Backend::create(Kind kind) {
    if (kind == Kind::Headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<SdlBackend>();
}

}  // namespace fw
