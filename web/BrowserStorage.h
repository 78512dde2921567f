// The player's data in the browser: the page fills the data folder from the browser's storage
// (IndexedDB) before the game starts, and every save is copied back to it (web/page.js).
#pragma once

#include <string>

// The folder the page keeps in the browser's storage.
std::string browserDataFolder();

// After every save, the page copies the data folder to the browser's storage.
void keepSavesInBrowserStorage();
