// The key-value store's file: any bytes give a store or "damaged", never a crash, and a store
// written back reads as the same values with nothing skipped.
#include "FuzzSupport.h"

#include "storage/KeyValueStore.h"

#include <cstdlib>
#include <variant>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using fw::KeyValueStore;
    const auto parsed = KeyValueStore::parseFile(fuzz::textOf(data, size));
    if (!parsed) return 0;
    nlohmann::json written = nlohmann::json::object();
    for (const auto& [key, value] : parsed->values)
        std::visit([&written, &key = key](const auto& v) { written[key] = v; }, value);
    // Invalid UTF-8 in a key or text cannot be written as JSON; the store keeps it in memory.
    std::string text;
    try {
        text = written.dump(2);
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    const auto again = KeyValueStore::parseFile(text);
    if (!again || !again->skipped.empty() || again->values != parsed->values) std::abort();
    return 0;
}
