// The browser host. The page hands over the options of its address as the command line (see
// web/index.html); the game then runs on the browser's frames (BrowserLoop), its data in the
// browser's storage (BrowserStorage).

#include "App/GameApp.h"
#include "BrowserLoop.h"
#include "BrowserStorage.h"
#include "Options.h"

#include "base/Log.h"

int main(int argc, char** argv) {
    GameOptions options;
    if (auto code = parseOptions(argc, argv, options)) {
        showClosingScreen(*code);
        return *code;
    }
    fw::log("dorvanteel: starting the game");
    // Lives as long as the page: main returns, the browser keeps calling frames.
    static GameApp app;
    fw::HostOptions host = hostOptionsFor(options);
    host.resourceRoot = "/";
    if (host.dataDir.empty()) host.dataDir = browserDataFolder();
    keepSavesInBrowserStorage();
    return runInBrowser(app, host);
}
