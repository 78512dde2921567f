// The resources the first screens do not need come in a second package, fetched once the game
// runs, so the title is not kept waiting for the levels' art. Until they are in, touches on the
// game go no further (the title plays its intro meanwhile) and a bar at the bottom says why. An
// address that starts in a level or plays a script skips the title: that game starts once both
// packages are in.
(function () {
  var pending = true;
  var hint = document.getElementById("later");
  var finished;
  Dorvanteel.restLoaded = new Promise(function (resolve) { finished = resolve; });

  // Capturing on the window comes before the canvas's own handlers.
  function hold(event) {
    if (!pending || event.target !== Module.canvas) return;
    event.stopPropagation();
    if (event.cancelable) event.preventDefault();
    if (event.type === "touchstart" || event.type === "mousedown") {
      hint.classList.remove("asked");
      void hint.offsetWidth;  // restarts the nudge
      hint.classList.add("asked");
    }
  }
  ["touchstart", "touchmove", "touchend", "touchcancel", "mousedown", "mouseup", "wheel"].forEach(function (type) {
    window.addEventListener(type, hold, { capture: true, passive: false });
  });

  function showProgress(loaded) {
    var share = Math.min(1, loaded / Module.sizes["rest.data"]);
    document.getElementById("later-progress").style.width = 100 * share + "%";
  }

  // The package's bytes, read as they come so the bar moves.
  function download(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) throw new Error(response.status + " " + response.statusText);
      if (!response.body) return response.arrayBuffer();
      var reader = response.body.getReader(), parts = [], loaded = 0;
      function read() {
        return reader.read().then(function (step) {
          if (step.done) return new Blob(parts).arrayBuffer();
          parts.push(step.value);
          loaded += step.value.length;
          showProgress(loaded);
          return read();
        });
      }
      return read();
    });
  }

  // The game takes up what it asked for meanwhile: the music first, then the registrations that
  // waited for their files, one to a task (web/SecondPackage.cpp).
  function takeUp() {
    return Dorvanteel.nextTask(function () {
      return Module.ccall("dorvanteel_rest_arrived", "number", [], []);
    }).then(function (waiting) {
      var register = function () { Module.ccall("dorvanteel_register_arrived", null, [], []); };
      var done = Promise.resolve();
      for (var i = 0; i < waiting; i++) done = done.then(function () { return Dorvanteel.nextTask(register); });
      return done;
    });
  }

  // The packager's loader takes the downloaded bytes and fills the files at once, or at the
  // start of the game when that has not come yet: then its step joins the ones already run, so
  // it is run here.
  function unpack(data) {
    var name = Module.files["rest.data"];
    Module.getPreloadedPackage = function (wanted) { return wanted === name ? data : null; };
    var loader = document.createElement("script");
    loader.src = Module.files["rest.js"];
    loader.onload = function () {
      console.log("dorvanteel: the rest of the resources is in");
      var arrived = Promise.resolve();
      if (Module.calledRun) arrived = takeUp();
      else Module.preRun.splice(0).forEach(function (step) { step(); });
      arrived.then(function () {
        pending = false;
        hint.hidden = true;
        finished();
      });
    };
    document.body.appendChild(loader);
  }

  // A download cut off (a phone between cells) starts again a little later.
  function fetchRest(attempt) {
    download(Module.files["rest.data"]).then(unpack, function (error) {
      console.error("dorvanteel: the levels' art did not load; trying again", error);
      setTimeout(function () { fetchRest(attempt + 1); }, Math.min(30000, 1000 * Math.pow(2, attempt)));
    });
  }

  if (!Dorvanteel.startsAtTitle) {
    Module.preRun = (Module.preRun || []).concat([function () {
      addRunDependency("dorvanteel-rest");
      Dorvanteel.restLoaded.then(function () { removeRunDependency("dorvanteel-rest"); });
      fetchRest(0);
    }]);
  } else {
    Module.postRun = (Module.postRun || []).concat([function () {
      hint.hidden = false;
      // Once the game has started: its start would take up at once what came in before it.
      Dorvanteel.started.then(function () { fetchRest(0); });
    }]);
  }
})();
