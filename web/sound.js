// The game's sound under a browser's autoplay rule, run before the game's own script. SDL plays
// through one audio context, which a phone's browser keeps suspended until a real user activation:
// a touch's end, a click or a key, not the touchstart SDL listens for once. The game opens its
// sound, and with it the context, on the first such event (web/BrowserSound.cpp), and every one
// tries again until the context runs. A hidden page suspends the context, as the game's frame
// loop stops, and a shown one resumes it; the game's own sound switch is left as it is.
(function () {
  function audioContext() {
    return Module.SDL2 && Module.SDL2.audioContext;
  }

  function resumeAudio() {
    if (!audioContext() && Module.calledRun) Module.ccall("dorvanteel_open_sound", null, [], []);
    var context = audioContext();
    if (!context || document.hidden || context.state === "running" || context.state === "closed") return;
    context.resume().catch(function () {
      // Not allowed yet: the next touch tries again.
    });
  }

  // Capturing on the window: the canvas's own handlers cancel touches, which must not stop this.
  ["touchend", "pointerup", "click", "keydown"].forEach(function (type) {
    window.addEventListener(type, resumeAudio, true);
  });

  document.addEventListener("visibilitychange", function () {
    var context = audioContext();
    if (!context) return;
    if (document.hidden) {
      if (context.state === "running") context.suspend();
    } else if (!navigator.userActivation || navigator.userActivation.hasBeenActive) {
      // A page touched once may sound again without a new touch.
      resumeAudio();
    }
  });
})();
