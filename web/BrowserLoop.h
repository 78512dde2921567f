// The game's frame loop under the browser: passes of the host loop come from the browser's
// animation frames; a hidden page sends the game to the background; when the game ends (its exit
// button) the page shows its closing screen.
#pragma once

namespace fw {
class Application;
struct HostOptions;
}  // namespace fw

// Readies the game's start in steps, which the page runs one to a task (dorvanteel_start_step,
// 1 while steps remain), the last handing the game's frames to the browser; a start that fails
// shows the page's closing screen. Between frames the page draws ahead what the game queued
// (dorvanteel_draw_ahead, 1 while any is left). `app` and `options` live as long as the page.
void runInBrowser(fw::Application& app, const fw::HostOptions& options);

// The page's closing screen: "thanks for playing" after the exit button (0), else a start that
// failed.
extern "C" void showClosingScreen(int code);
