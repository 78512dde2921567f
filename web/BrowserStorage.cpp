#include "BrowserStorage.h"

#include "storage/KeyValueStore.h"

#include <emscripten.h>

std::string browserDataFolder() {
    return "/data";
}

void keepSavesInBrowserStorage() {
    // The copy is asynchronous; the page keeps one in flight and runs another if saves came
    // in meanwhile.
    fw::KeyValueStore::getInstance()->setOnSaved([] { EM_ASM(Dorvanteel.persist()); });
}
