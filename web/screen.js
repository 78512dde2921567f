// A phone's whole screen for the game: the first touch asks for full screen, where the browser
// allows it, and holds the screen upright. An installed app already has the screen; a desktop's
// window is left as it is.
(function () {
  var phone = window.matchMedia("(pointer: coarse)");
  var installed = window.matchMedia("(display-mode: fullscreen), (display-mode: standalone)");

  function fillScreen() {
    window.removeEventListener("touchend", fillScreen, true);
    var root = document.documentElement;
    if (!phone.matches || installed.matches || document.fullscreenElement || !root.requestFullscreen) return;
    root.requestFullscreen({ navigationUI: "hide" })
      .then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock("portrait");
      })
      .catch(function () {
        // Refused: the game goes on in the page as it is.
      });
  }

  window.addEventListener("touchend", fillScreen, true);
})();
