#include "BrowserStorage.h"

#include "storage/KeyValueStore.h"

#include <emscripten.h>

std::string browserDataFolder() {
    return "/data";
}

namespace {

EM_JS(void, copySavesToBrowserStorage, (), { Dorvanteel.gameSaved(); });

}  // namespace

void keepSavesInBrowserStorage() {
    // The page starts the copy before the save returns; the browser finishes it in the background.
    fw::KeyValueStore::getInstance()->setOnSaved(copySavesToBrowserStorage);
}
