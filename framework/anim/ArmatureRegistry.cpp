/*
 * Registers armatures by name from description files, loading their sprite sheets or particle
 * pictures on the way. A registration first checks that its files exist; if one is absent, the
 * whole set of paths is queued and nothing is loaded. A later retry sends queued entries through
 * the same public calls, so they either load or queue again. Compiled models are held by shared
 * pointer and handed out on lookup.
 */
#include "anim/Armature.h"
#include "anim/ParticleConfig.h"
#include "base/Log.h"
#include "scene/SpriteFrame.h"
#include "scene/Texture.h"
#include "storage/Files.h"

#include <algorithm>

namespace fw {

namespace {

bool endsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first because the subtraction below is unsigned and would wrap for a
    // text shorter than the suffix.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The first file of the list that is not there yet, or null.
const std::string* firstMissing(std::initializer_list<const std::string*> files) {
    for (const std::string* file : files)
        if (!Files::getInstance()->isFileExist(*file)) return file;
    return nullptr;
}

}  // namespace

ArmatureRegistry* ArmatureRegistry::getInstance() {
    static ArmatureRegistry instance;
    return &instance;
}

// One line for the first registration that waits (addArrivedFiles tries again): a browser's
// title waits for a dozen, and each line costs the page a little of its start.
bool ArmatureRegistry::waitsForFiles(std::initializer_list<const std::string*> files) {
    const std::string* missing = firstMissing(files);
    if (!missing) return false;
    // Tested before the new entry is added, so the line appears when the list goes from empty to
    // one entry.
    if (missing_.empty())
        log("animation file missing, not registered until it arrives: %s (others that wait "
            "for their files with it are not listed)",
            missing->c_str());
    std::vector<std::string>& waiting = missing_.emplace_back();
    for (const std::string* file : files) waiting.push_back(*file);
    return true;
}

void ArmatureRegistry::addArmatureFileInfo(const std::string& image, const std::string& plist,
                                           const std::string& config) {
    // Checked before loading, so a sheet is not added while its description is still absent.
    if (waitsForFiles({&image, &plist, &config})) return;
    SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist);
    readDescription(config);
}

void ArmatureRegistry::addArmatureFileInfo(const std::string& file) {
    if (waitsForFiles({&file})) return;
    if (endsWith(file, ".plist")) {
        auto config = ParticleConfigCache::getInstance()->get(file);
        if (config && !config->texture.empty()) {
            TextureCache::getInstance()->addImage(config->texture);
        }
    } else {
        readDescription(file);
    }
}

void ArmatureRegistry::addArrivedFiles(size_t count) {
    // A registration still missing a file goes back on the list, at its end.
    auto tried = missing_.begin() + static_cast<std::ptrdiff_t>(std::min(count, missing_.size()));
    // Copied out and erased before the loop because the calls below may append to the waiting
    // list. With A, B, C waiting and a count of 2, if B still lacks a file the list ends as C, B.
    std::vector<std::vector<std::string>> trying(missing_.begin(), tried);
    missing_.erase(missing_.begin(), tried);
    for (const std::vector<std::string>& files : trying) {
        // Three paths are picture, sheet and description; otherwise the entry came from the
        // single-file call.
        if (files.size() == 3) {
            addArmatureFileInfo(files[0], files[1], files[2]);
        } else {
            addArmatureFileInfo(files[0]);
        }
    }
}

void ArmatureRegistry::readDescription(const std::string& config) {
    if (descriptionsRead_.count(config)) return;
    // Parsing without exceptions yields a discarded value on bad JSON, which is not an object and
    // so ends in the log line below.
    auto description =
        nlohmann::json::parse(Files::getInstance()->getStringFromFile(config), nullptr, false);
    auto armatures = description.is_object() ? description.find("armatures") : description.end();
    if (armatures == description.end() || !armatures->is_array()) {
        log("not an armature description, not registered: %s", config.c_str());
        return;
    }
    // Marked as read only after the check, so a malformed description can be tried again by a
    // later registration.
    descriptionsRead_.insert(config);
    for (const auto& armature : *armatures) {
        if (auto model = ArmatureModel::fromJson(armature)) {
            // A repeated name replaces the earlier model; armatures already made from that one
            // keep it through their own shared pointer.
            armatures_[model->name] = std::move(model);
        } else {
            log("armature without a name skipped in %s", config.c_str());
        }
    }
}

bool ArmatureRegistry::hasArmature(const std::string& name) const {
    return armatures_.count(name) != 0;
}

const nlohmann::json* ArmatureRegistry::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : &it->second->data;
}

std::shared_ptr<const ArmatureModel> ArmatureRegistry::getArmatureModel(
    const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

void ArmatureRegistry::removeAll() {
    armatures_.clear();
    // Without this, registering the same description again would return early and leave its
    // armatures unknown.
    descriptionsRead_.clear();
    missing_.clear();
    ParticleConfigCache::getInstance()->removeAll();
}

}  // namespace fw
