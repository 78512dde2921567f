// The desktop host: reads the options, creates the one GameApp and runs it until it ends.

#include "App/GameApp.h"
#include "Options.h"
#include "ResourceRoot.h"

#include "base/Log.h"
#include "platform/Host.h"

namespace {

// The game's native start-up entry: called once per process, it creates the application.
int startGame(const GameOptions& options) {
    fw::log("dorvanteel: starting the game");
    GameApp app;
    fw::HostOptions host = hostOptionsFor(options);
    host.resourceRoot = shippedResourceRoot();
    return fw::runHost(app, host);
}

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (auto code = parseOptions(argc, argv, options)) return *code;
    return startGame(options);
}
