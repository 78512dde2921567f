// The particle reader and the effect it makes: any text gives a description or nothing, and the
// effect runs a second of frames, outside a batch, within its particle cap.
#include "FuzzSupport.h"

#include "anim/ParticleConfig.h"
#include "anim/Particles.h"
#include "storage/Files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::startEngine();
    const std::string text = fuzz::textOf(data, size);
    const auto config = fw::ParticleConfig::fromText(text, "fuzz.plist");
    if (!config) return 0;
    if (config->maxParticles < 0 || config->maxParticles > 10000) std::abort();
    // The effect reads its description through the search path, as the game's do.
    static const std::string folder = [] {
        auto path = std::filesystem::temp_directory_path() / "dorvanteel-fuzz-particles";
        std::filesystem::create_directories(path);
        fw::Files::getInstance()->addSearchPath(path.string(), true);
        return path.string();
    }();
    std::ofstream(folder + "/fuzz.plist", std::ios::binary) << text;
    fw::ParticleSystem* effect = fw::ParticleSystem::create("fuzz.plist");
    for (int frame = 0; frame < 60; ++frame) effect->update(1.0f / 60);
    if (effect->getParticleCount() > static_cast<size_t>(config->maxParticles)) std::abort();
    fuzz::endInput();
    return 0;
}
