#include "scene/SpriteFrame.h"

#include "base/Log.h"
#include "scene/Texture.h"
#include "storage/Files.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace fw {

SpriteFrame* SpriteFrame::create(Texture* texture, const Rect& rect, bool rotated,
                                 const Vec2& offset, const Size& originalSize) {
    auto* frame = new SpriteFrame();
    frame->texture_ = texture;
    if (texture) texture->retain();
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    frame->originalSize_ = originalSize;
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (texture_) texture_->release();
}

namespace {

// Property-list values are written as "{x,y}" and "{{x,y},{w,h}}"; the braces do not matter.
std::vector<float> numbersIn(const char* text) {
    std::vector<float> numbers;
    if (!text) return numbers;
    std::string current;
    for (const char* p = text;; ++p) {
        char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+' || c == 'e') {
            current += c;
        } else {
            if (!current.empty()) numbers.push_back(std::strtof(current.c_str(), nullptr));
            current.clear();
        }
        if (c == '\0') break;
    }
    return numbers;
}

Vec2 pointIn(const char* text) {
    auto n = numbersIn(text);
    return n.size() >= 2 ? Vec2{n[0], n[1]} : Vec2{};
}

Size sizeIn(const char* text) {
    auto n = numbersIn(text);
    return n.size() >= 2 ? Size{n[0], n[1]} : Size{};
}

Rect rectIn(const char* text) {
    auto n = numbersIn(text);
    return n.size() >= 4 ? Rect{n[0], n[1], n[2], n[3]} : Rect{};
}

// A <dict> as key → value element.
std::map<std::string, const tinyxml2::XMLElement*> entriesOf(const tinyxml2::XMLElement* dict) {
    std::map<std::string, const tinyxml2::XMLElement*> entries;
    if (!dict) return entries;
    for (const auto* key = dict->FirstChildElement("key"); key;
         key = key->NextSiblingElement("key")) {
        const auto* value = key->NextSiblingElement();
        if (value && key->GetText()) entries[key->GetText()] = value;
    }
    return entries;
}

const char* textOf(const std::map<std::string, const tinyxml2::XMLElement*>& entries,
                   const std::string& key) {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : it->second->GetText();
}

bool flagOf(const std::map<std::string, const tinyxml2::XMLElement*>& entries,
            const std::string& key) {
    auto it = entries.find(key);
    return it != entries.end() && std::string(it->second->Name()) == "true";
}

// Format 2 names (frame, offset, rotated, sourceSize) or format 3 names.
SpriteFrame* frameFrom(Texture* texture,
                       const std::map<std::string, const tinyxml2::XMLElement*>& entries) {
    bool format3 = entries.count("textureRect") > 0;
    Rect rect = rectIn(textOf(entries, format3 ? "textureRect" : "frame"));
    bool rotated = flagOf(entries, format3 ? "textureRotated" : "rotated");
    Vec2 offset = pointIn(textOf(entries, format3 ? "spriteOffset" : "offset"));
    Size original = sizeIn(textOf(entries, format3 ? "spriteSourceSize" : "sourceSize"));
    if (original.width <= 0 || original.height <= 0) original = rect.size;
    return SpriteFrame::create(texture, rect, rotated, offset, original);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (isSpriteFramesWithFileLoaded(plist)) return;
    std::string path = Files::getInstance()->fullPathForFilename(plist);
    if (path.empty()) {
        logOnce("missing sprite sheet: " + plist);
        return;
    }
    tinyxml2::XMLDocument document;
    if (document.LoadFile(path.c_str()) != tinyxml2::XML_SUCCESS) {
        logOnce("unreadable sprite sheet: " + plist);
        return;
    }
    const auto* plistElement = document.FirstChildElement("plist");
    auto root = entriesOf(plistElement ? plistElement->FirstChildElement("dict") : nullptr);
    auto metadata = root.count("metadata") ? entriesOf(root["metadata"]) : decltype(root){};
    const char* textureName = textOf(metadata, "textureFileName");
    std::string textureFile = textureName ? Files::folderOf(plist) + textureName
                                          : plist.substr(0, plist.rfind('.')) + ".png";
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    if (!texture) return;
    const tinyxml2::XMLElement* framesDict = root.count("frames") ? root["frames"] : nullptr;
    for (const auto& [name, value] : entriesOf(framesDict)) {
        SpriteFrame* frame = frameFrom(texture, entriesOf(value));
        frame->setName(name);
        frame->retain();
        auto [it, added] = frames_.emplace(name, frame);
        if (!added) {
            it->second->release();
            it->second = frame;
        }
    }
    loadedFiles_[plist] = true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it != frames_.end()) return it->second;
    logOnce("missing sprite frame: " + name);
    return nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plist) > 0;
}

void SpriteFrameCache::removeAll() {
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace fw
