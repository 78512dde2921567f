// The save record codec: whatever text is stored, decoding gives first-run list lengths, and the
// record it encodes to decodes back to the same fields without a repair.
#include "Data/SaveRecord.h"
#include "FuzzSupport.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const DecodedSave first = decodeSaveRecord(fuzz::textOf(data, size));
    if (first.fields.levelStars.size() != newPlayerFields().levelStars.size()) std::abort();
    const std::string record = encodeSaveRecord(first.fields);
    const DecodedSave second = decodeSaveRecord(record);
    if (second.repairs != 0 || !(second.fields == first.fields)) std::abort();
    if (encodeSaveRecord(second.fields) != record) std::abort();
    return 0;
}
