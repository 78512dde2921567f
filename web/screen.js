// A phone's whole screen for the game: the first touch asks for full screen, where the browser
// allows it, and holds the screen upright. An installed app already has the screen; a desktop's
// window is left as it is. The canvas has at most the design's pixels across.
(function () {
  // SDL sizes the canvas by the device's pixels: a phone's 2.6 would make it 1071 × 1902, three
  // and a half times the pixels of the design's 640 × 1136, for pictures drawn at the design's
  // size. Filling those cost most of each frame (9 frames a second instead of 60 under software
  // GL here) and shows nothing more, so the game sees at most the ratio that gives 640 across.
  var device = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
  if (device && device.get && device.configurable) {
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: function () {
        var ratio = device.get.call(window);
        var width = Module.canvas && Module.canvas.clientWidth;
        return width ? Math.min(ratio, Math.max(1, 640 / width)) : ratio;
      },
    });
  }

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
