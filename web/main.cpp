// The browser host. The page hands over the options of its address as the command line (see
// web/index.html); the game then runs on the browser's frames (BrowserLoop), its data in the
// browser's storage (BrowserStorage), its sound from the first touch (BrowserSound). It starts
// once the page has decoded the title's pictures (web/Pictures.cpp).

#include "App/GameApp.h"
#include "BrowserLoop.h"
#include "BrowserSound.h"
#include "BrowserStorage.h"
#include "Data/LocalData.h"
#include "Options.h"

#include "base/Log.h"
#include "storage/Files.h"

#include <emscripten.h>
#include <emscripten/console.h>

namespace {

fw::HostOptions host;

}  // namespace

// The page calls this once the title's pictures are decoded, then runs the start's steps
// (web/page.js).
extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_start() {
    // Lives as long as the page: the browser keeps calling frames.
    static GameApp app;
    runInBrowser(app, host);
}

// The player's data, read (and a new player's record stored) in a task of its own after the
// start, rather than in the frame the title's popups open in, whose first use it would be.
extern "C" EMSCRIPTEN_KEEPALIVE void dorvanteel_read_player_data() {
    LocalData::getInstance();
}

EM_JS(void, startGame, (), { Dorvanteel.startGame(); });

int main(int argc, char** argv) {
    // Straight to the page's console: through stderr every character would be a call of its own.
    fw::setLogSink([](const std::string& line) { _emscripten_err(line.c_str()); });
    GameOptions options;
    if (auto code = parseOptions(argc, argv, options)) {
        showClosingScreen(*code);
        return *code;
    }
    fw::log("dorvanteel: starting the game");
    host = hostOptionsFor(options);
    host.resourceRoot = "/";
    if (host.dataDir.empty()) host.dataDir = browserDataFolder();
    keepSavesInBrowserStorage();
    if (!host.mute && !host.headless) {
        host.openAudio = false;
        openSoundOnFirstTouch();
    }
    // The pictures the page decodes before the start go by their names in res/; the game's
    // session sets its own root when it starts.
    fw::Files::getInstance()->setRoot("/res");
    startGame();
    return 0;
}
