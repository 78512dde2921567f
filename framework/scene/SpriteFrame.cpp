/*
 * Loads property-list sprite sheets and keeps their frames by name for sprites to look up.
 * parseSheet turns the XML into plain values: dictionaries become maps of elements, and their text
 * becomes numbers passed through ResourceNumbers. addSpriteFramesWithFile then fetches the
 * texture, builds the frames and stores them. The cache owns one reference to each stored frame,
 * and each frame one to its texture.
 */
#include "scene/SpriteFrame.h"

#include "base/Log.h"
#include "base/ResourceNumbers.h"
#include "scene/Texture.h"
#include "storage/Files.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace fw {

// The frame comes back autoreleased, so a caller that keeps it must retain it. The texture
// reference taken here is returned in the destructor.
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
    // The terminator goes through the loop body too, so a number that ends the text is stored
    // before the break.
    for (const char* p = text;; ++p) {
        char c = *p;
        if ((c >= '0' && c <= '9') || c == '-' || c == '.' || c == '+' || c == 'e') {
            current += c;
        } else {
            // Any other character ends a run: "{{2,3},{40,50}}" gives 2, 3, 40, 50. A run that is
            // no number, such as a lone "-", counts as 0.
            if (!current.empty()) numbers.push_back(std::strtof(current.c_str(), nullptr));
            current.clear();
        }
        if (c == '\0') break;
    }
    return numbers;
}

// The first `count` numbers of `text`, kept within any picture's size; empty when it has fewer.
std::vector<float> distancesIn(const char* text, size_t count, const char* field,
                               ResourceNumbers& limits) {
    std::vector<float> numbers = numbersIn(text);
    if (numbers.size() < count) return {};
    numbers.resize(count);
    for (float& n : numbers) n = limits.distance(n, field);
    return numbers;
}

// A missing key reaches this as null text and, like text with too few numbers, yields a default
// point. sizeIn and rectIn work the same way.
Vec2 pointIn(const char* text, const char* field, ResourceNumbers& limits) {
    auto n = distancesIn(text, 2, field, limits);
    return n.empty() ? Vec2{} : Vec2{n[0], n[1]};
}

Size sizeIn(const char* text, const char* field, ResourceNumbers& limits) {
    auto n = distancesIn(text, 2, field, limits);
    return n.empty() ? Size{} : Size{n[0], n[1]};
}

Rect rectIn(const char* text, const char* field, ResourceNumbers& limits) {
    auto n = distancesIn(text, 4, field, limits);
    return n.empty() ? Rect{} : Rect{n[0], n[1], n[2], n[3]};
}

// A <dict> as key → value element.
std::map<std::string, const tinyxml2::XMLElement*> entriesOf(const tinyxml2::XMLElement* dict) {
    std::map<std::string, const tinyxml2::XMLElement*> entries;
    if (!dict) return entries;
    // Only direct children are visited, so keys of nested dictionaries stay out. A repeated key
    // keeps its last value. The elements belong to the XML document and must not be used after it
    // is gone.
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
    // Null both for an absent key and for an element without text.
    return it == entries.end() ? nullptr : it->second->GetText();
}

bool flagOf(const std::map<std::string, const tinyxml2::XMLElement*>& entries,
            const std::string& key) {
    auto it = entries.find(key);
    // Property lists write booleans as the elements <true/> and <false/>, so the element's name is
    // the value. An absent key reads as false.
    return it != entries.end() && std::string(it->second->Name()) == "true";
}

// Format 2 names (frame, offset, rotated, sourceSize) or format 3 names.
SpriteFrameCache::SheetFrame frameFrom(
    const std::string& name, const std::map<std::string, const tinyxml2::XMLElement*>& entries,
    ResourceNumbers& limits) {
    // Decided for each frame by its own keys, not by a format number in the metadata.
    const bool format3 = entries.count("textureRect") > 0;
    const char* rectKey = format3 ? "textureRect" : "frame";
    const char* offsetKey = format3 ? "spriteOffset" : "offset";
    const char* sizeKey = format3 ? "spriteSourceSize" : "sourceSize";
    SpriteFrameCache::SheetFrame frame{name, rectIn(textOf(entries, rectKey), rectKey, limits),
                                       flagOf(entries, format3 ? "textureRotated" : "rotated"),
                                       pointIn(textOf(entries, offsetKey), offsetKey, limits),
                                       sizeIn(textOf(entries, sizeKey), sizeKey, limits)};
    // Without a usable source size the frame counts as untrimmed, and Sprite::draw() then places
    // it by its offset alone.
    if (frame.originalSize.width <= 0 || frame.originalSize.height <= 0)
        frame.originalSize = frame.rect.size;
    return frame;
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache cache;
    return &cache;
}

std::optional<SpriteFrameCache::Sheet> SpriteFrameCache::parseSheet(const std::string& text,
                                                                    const std::string& plist) {
    tinyxml2::XMLDocument document;
    // Only XML that does not parse gives nullopt. Well-formed text without the expected
    // dictionaries gives a sheet with no frames.
    if (document.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return std::nullopt;
    const auto* plistElement = document.FirstChildElement("plist");
    auto root = entriesOf(plistElement ? plistElement->FirstChildElement("dict") : nullptr);
    auto metadata = root.count("metadata") ? entriesOf(root["metadata"]) : decltype(root){};
    const char* textureName = textOf(metadata, "textureFileName");
    Sheet sheet;
    // A named texture is looked for relative to the sheet's folder. Otherwise the sheet's
    // extension is swapped: "ui/a.plist" gives "ui/a.png".
    sheet.textureFile = textureName ? Files::folderOf(plist) + textureName
                                    : plist.substr(0, plist.rfind('.')) + ".png";
    ResourceNumbers limits("sprite sheet " + plist);
    const tinyxml2::XMLElement* framesDict = root.count("frames") ? root["frames"] : nullptr;
    // The frames arrive sorted by name, since entriesOf returns an ordered map. Their names and
    // numbers are copied, so the sheet outlives the document.
    for (const auto& [name, value] : entriesOf(framesDict))
        sheet.frames.push_back(frameFrom(name, entriesOf(value), limits));
    return sheet;
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    // Only a completed load is recorded, at the end, so a sheet that failed is tried again on the
    // next call.
    if (isSpriteFramesWithFileLoaded(plist)) return;
    Files* files = Files::getInstance();
    if (files->fullPathForFilename(plist).empty()) {
        logOnce("missing sprite sheet: " + plist);
        return;
    }
    std::optional<Sheet> sheet = parseSheet(files->getStringFromFile(plist), plist);
    if (!sheet) {
        logOnce("unreadable sprite sheet: " + plist);
        return;
    }
    Texture* texture = TextureCache::getInstance()->addImage(sheet->textureFile);
    if (!texture) return;
    for (const SheetFrame& entry : sheet->frames) {
        SpriteFrame* frame = SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offset,
                                                 entry.originalSize);
        const std::string& name = entry.name;
        frame->setName(name);
        // create() returned an autoreleased frame; this reference is the cache's own and keeps it
        // alive past the pool.
        frame->retain();
        auto [it, added] = frames_.emplace(name, frame);
        // The name is already taken, perhaps by another sheet: the newer frame replaces it.
        // Sprites showing the old frame hold their own references and keep it.
        if (!added) {
            it->second->release();
            it->second = frame;
        }
    }
    loadedFiles_[plist] = true;
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed from the cache; Sprite::show() retains it for as long as it is
    // shown.
    if (it != frames_.end()) return it->second;
    logOnce("missing sprite frame: " + name);
    return nullptr;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return loadedFiles_.count(plist) > 0;
}

void SpriteFrameCache::removeAll() {
    // Drops the cache's references before the pointers are lost. Clearing loadedFiles_ as well
    // lets the same sheets be loaded again.
    for (auto& [name, frame] : frames_) frame->release();
    frames_.clear();
    loadedFiles_.clear();
}

}  // namespace fw
