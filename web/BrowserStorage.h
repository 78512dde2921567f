// The player's data in the browser: the page mounts the browser's storage (IndexedDB) at the data
// folder and fills it before the game starts; every save is then copied back to it (web/page.js).
#pragma once

#include <string>

// Where the page mounted the browser's storage.
std::string browserDataFolder();

// After every save, the page copies the data folder to the browser's storage.
void keepSavesInBrowserStorage();
