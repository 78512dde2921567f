/*
 * Turns the text of a plist into a ParticleConfig and keeps the results by file name. Reading goes
 * in two steps: the top-level dictionary becomes a map of text, then FieldReader converts the
 * entries configFrom asks for. The cache sits in front of this, fetching the text through Files
 * when a name is not yet in its map, and stores only successful reads.
 */
#include "anim/ParticleConfig.h"

#include "base/Log.h"
#include "base/ResourceNumbers.h"
#include "storage/Files.h"

#include <tinyxml2.h>

#include <cstdlib>

namespace fw {

namespace {

using Fields = std::map<std::string, std::string>;

// The top-level dictionary of a property list as key → value text (numbers stay text).
bool readTopDictionary(const std::string& text, Fields& fields) {
    tinyxml2::XMLDocument document;
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return false;
    const tinyxml2::XMLElement* plist = document.FirstChildElement("plist");
    const tinyxml2::XMLElement* dict = plist ? plist->FirstChildElement("dict") : nullptr;
    if (!dict) return false;
    // Only siblings are visited, so keys inside a nested dictionary do not mix with the top-level
    // ones.
    for (const auto* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        // The value is whichever element directly follows its key; a key with nothing after it, or
        // without text, is skipped.
        const tinyxml2::XMLElement* value = key->NextSiblingElement();
        if (!value || !key->GetText()) continue;
        const char* valueText = value->GetText();
        fields[key->GetText()] = valueText ? valueText : value->Name();  // <true/>, <false/>
    }
    return true;
}

// Far more than any effect of ours (the largest holds 60); each particle costs memory and time.
constexpr int kMostParticles = 10000;

// Reads fields by name and converts them, passing numbers through ResourceNumbers. It keeps a
// reference to the map, which must therefore outlive it. A missing key reads as 0 or empty text,
// so configFrom replaces the numeric defaults of ParticleConfig: without a "duration" entry the
// duration is 0, not -1.
class FieldReader {
public:
    FieldReader(const Fields& fields, const std::string& source)
        : fields_(fields), limits_(source) {}
    float number(const std::string& key) {
        // Text that is no number also comes out of atof as 0.
        auto it = fields_.find(key);
        return it == fields_.end() ? 0 : limits_.clamp(std::atof(it->second.c_str()), key.c_str());
    }
    int count(const std::string& key, int most) {
        auto it = fields_.find(key);
        return it == fields_.end()
                   ? 0
                   : limits_.clampInt(std::atof(it->second.c_str()), key.c_str(), 0, most);
    }
    ParticleColor color(const std::string& prefix, const std::string& suffix = "") {
        // The channel name goes between prefix and suffix: "startColor" reads startColorRed,
        // startColorGreen, startColorBlue and startColorAlpha.
        return {number(prefix + "Red" + suffix), number(prefix + "Green" + suffix),
                number(prefix + "Blue" + suffix), number(prefix + "Alpha" + suffix)};
    }
    std::string text(const std::string& key) const {
        auto it = fields_.find(key);
        return it == fields_.end() ? "" : it->second;
    }

private:
    const Fields& fields_;
    ResourceNumbers limits_;
};

ParticleConfig configFrom(const Fields& fields, const std::string& plist) {
    FieldReader in(fields, "particles " + plist);
    ParticleConfig c;
    // Every value but 1, a missing one included, selects gravity mode.
    c.mode = in.number("emitterType") == 1 ? ParticleConfig::Mode::Radial
                                           : ParticleConfig::Mode::Gravity;
    c.maxParticles = in.count("maxParticles", kMostParticles);
    c.duration = in.number("duration");
    c.life = in.number("particleLifespan");
    c.lifeVariance = in.number("particleLifespanVariance");
    c.angle = in.number("angle");
    c.angleVariance = in.number("angleVariance");
    c.startSize = in.number("startParticleSize");
    c.startSizeVariance = in.number("startParticleSizeVariance");
    c.finishSize = in.number("finishParticleSize");
    c.finishSizeVariance = in.number("finishParticleSizeVariance");
    c.rotationStart = in.number("rotationStart");
    c.rotationStartVariance = in.number("rotationStartVariance");
    c.rotationEnd = in.number("rotationEnd");
    c.rotationEndVariance = in.number("rotationEndVariance");
    c.startColor = in.color("startColor");
    c.startColorVariance = in.color("startColorVariance");
    c.finishColor = in.color("finishColor");
    c.finishColorVariance = in.color("finishColorVariance");
    c.sourcePositionVariance = {in.number("sourcePositionVariancex"),
                                in.number("sourcePositionVariancey")};
    c.gravity = {in.number("gravityx"), in.number("gravityy")};
    c.speed = in.number("speed");
    c.speedVariance = in.number("speedVariance");
    c.radialAcceleration = in.number("radialAcceleration");
    c.radialAccelVariance = in.number("radialAccelVariance");
    c.tangentialAcceleration = in.number("tangentialAcceleration");
    c.tangentialAccelVariance = in.number("tangentialAccelVariance");
    c.maxRadius = in.number("maxRadius");
    c.maxRadiusVariance = in.number("maxRadiusVariance");
    c.minRadius = in.number("minRadius");
    c.minRadiusVariance = in.number("minRadiusVariance");
    c.rotatePerSecond = in.number("rotatePerSecond");
    c.rotatePerSecondVariance = in.number("rotatePerSecondVariance");
    c.additive = in.number("blendFuncDestination") == 1;
    std::string texture = in.text("textureFileName");
    // An empty name stays empty because ParticleSystem takes that as having no picture; with the
    // folder in front it would be looked up.
    if (!texture.empty()) c.texture = Files::folderOf(plist) + texture;
    return c;
}

}  // namespace

std::optional<ParticleConfig> ParticleConfig::fromText(const std::string& text,
                                                       const std::string& plist) {
    Fields fields;
    // Other property lists with a dictionary get through the parser too, so the presence of
    // maxParticles decides whether this is a particle description.
    if (!readTopDictionary(text, fields) || !fields.count("maxParticles")) return std::nullopt;
    return configFrom(fields, plist);
}

ParticleConfigCache* ParticleConfigCache::getInstance() {
    static ParticleConfigCache instance;
    return &instance;
}

// A failed read is not stored, so the file is tried again on the next call and can succeed once it
// exists. Holders share ownership, which lets removeAll empty the map while systems still run on
// their descriptions.
std::shared_ptr<const ParticleConfig> ParticleConfigCache::get(const std::string& plist) {
    auto cached = configs_.find(plist);
    if (cached != configs_.end()) return cached->second;
    Files* files = Files::getInstance();
    if (!files->isFileExist(plist)) {
        logOnce("particle file missing: " + plist);
        return nullptr;
    }
    std::optional<ParticleConfig> read =
        ParticleConfig::fromText(files->getStringFromFile(plist), plist);
    if (!read) {
        logOnce("not a particle description: " + plist);
        return nullptr;
    }
    auto config = std::make_shared<const ParticleConfig>(std::move(*read));
    configs_[plist] = config;
    return config;
}

}  // namespace fw
