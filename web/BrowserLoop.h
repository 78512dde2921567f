// The game's frame loop under the browser: passes of the host loop come from the browser's
// animation frames; a hidden page sends the game to the background; when the game ends (its exit
// button) the page shows its closing screen.
#pragma once

namespace fw {
class Application;
struct HostOptions;
}  // namespace fw

// Starts the game and hands its frames to the browser; returns at once (the page lives on), with
// the exit code of a start that failed, else 0.
int runInBrowser(fw::Application& app, const fw::HostOptions& options);

// The page's closing screen: "thanks for playing" after the exit button (0), else a start that
// failed.
extern "C" void showClosingScreen(int code);
