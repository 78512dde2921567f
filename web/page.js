// The page's side of the browser build, run before the game's own script: the options of the
// address become the game's command line, the browser's storage (IndexedDB) holds the player's
// data, a bar shows the download, and a closing screen follows the game's exit. Its neighbours:
// sound.js (the audio context), screen.js (full screen), rest.js (the second package) and
// offline.js (the service worker).
var Dorvanteel = (function () {
  var dataFolder = "/data";
  var scriptFile = "/tmp/script.txt";
  var pageFont = "Quicksand-Bold.ttf";
  var store = null;      // the open IndexedDB database, once the stored data has been read
  var stored = [];       // the file names it holds
  var writing = 0;       // transactions not finished yet
  var idleWaiters = [];
  var askedToKeep = false;
  // An address that starts in a level or plays a script skips the title.
  var startsAtTitle = !/[?&](level|script)(=|&|$)/.test(location.search);
  var gameStarted;
  var started = new Promise(function (resolve) { gameStarted = resolve; });

  // ?level=3&mute → --level 3 --mute; ?script=URL fetches the script of input commands first.
  function optionsFromAddress() {
    var args = [];
    new URLSearchParams(location.search).forEach(function (value, key) {
      args.push("--" + key);
      if (key === "script") args.push(scriptFile);
      else if (value !== "") args.push(value);
    });
    return args;
  }

  function writeFinished() {
    if (--writing === 0) idleWaiters.splice(0).forEach(function (resolve) { resolve(); });
  }

  // Copies the data folder to the browser's storage in one transaction, issued before this call
  // returns: a tab closed right after a save still has it on its way. The browser runs the
  // transactions one after the other, in the order they were made.
  function persist() {
    if (!store) return;
    var transaction = store.transaction("files", "readwrite");
    var files = transaction.objectStore("files");
    var present = FS.readdir(dataFolder).filter(function (name) {
      return FS.isFile(FS.stat(dataFolder + "/" + name).mode);
    });
    present.forEach(function (name) { files.put(FS.readFile(dataFolder + "/" + name), name); });
    stored.forEach(function (name) { if (present.indexOf(name) < 0) files.delete(name); });
    stored = present;
    writing++;
    transaction.oncomplete = writeFinished;
    transaction.onabort = function () {
      console.error("dorvanteel: the browser storage refused the save", transaction.error);
      writeFinished();
    };
    if (transaction.commit) transaction.commit();
  }

  // The game has saved (web/BrowserStorage.cpp): the copy goes out at once.
  function gameSaved() {
    persist();
    askToKeep();
  }

  // A save that follows the player's touch is progress worth keeping: the browser is asked, once,
  // not to evict the storage when it runs short of space.
  function askToKeep() {
    if (askedToKeep || !navigator.storage || !navigator.storage.persist) return;
    if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
    askedToKeep = true;
    navigator.storage.persisted()
      .then(function (kept) { return kept || navigator.storage.persist(); })
      .catch(function (error) { console.error("dorvanteel: cannot ask to keep the saves", error); });
  }

  // For tests: resolves once every save so far is in the browser's storage.
  function saved() {
    if (writing === 0) return Promise.resolve();
    return new Promise(function (resolve) { idleWaiters.push(resolve); });
  }

  // Fills the data folder from the browser's storage before the game starts. Storage that cannot
  // be opened or read is left alone: the saves then stay in this page only.
  function loadStorage() {
    FS.mkdir(dataFolder);
    addRunDependency("dorvanteel-data");
    var done = function (error) {
      if (error) console.error("dorvanteel: the browser storage cannot be used: saves stay in this page", error);
      removeRunDependency("dorvanteel-data");
    };
    var opening = indexedDB.open("dorvanteel", 1);
    opening.onupgradeneeded = function () { opening.result.createObjectStore("files"); };
    opening.onerror = function () { done(opening.error); };
    opening.onsuccess = function () {
      var transaction = opening.result.transaction("files", "readonly");
      var names = transaction.objectStore("files").getAllKeys();
      var contents = transaction.objectStore("files").getAll();
      transaction.oncomplete = function () {
        names.result.forEach(function (name, i) {
          FS.writeFile(dataFolder + "/" + name, contents.result[i]);
        });
        stored = names.result.slice();
        store = opening.result;
        done(null);
      };
      transaction.onabort = function () { done(transaction.error); };
    };
  }

  // The game's font is the one the page's cards use, fetched once for both: the browser's cache
  // (or the offline copy) answers the second ask. Asked at once, beside the game's downloads.
  var fontArriving = fetch(pageFont).then(function (response) {
    if (!response.ok) throw new Error(response.status + " " + response.statusText);
    return response.arrayBuffer();
  });

  function handOverFont() {
    addRunDependency("dorvanteel-font");
    fontArriving
      .then(function (data) {
        FS.createPath("/", "res/Font", true, true);
        FS.writeFile("/res/Font/" + pageFont, new Uint8Array(data));
      })
      .catch(function (error) { console.error("dorvanteel: cannot load the font " + pageFont, error); })
      .finally(function () { removeRunDependency("dorvanteel-font"); });
  }

  // Runs `step` in a task of its own, so the page's frames go on before it; resolves after it.
  function nextTask(step) {
    return new Promise(function (resolve) {
      var channel = new MessageChannel();
      channel.port1.onmessage = function () { resolve(step()); };
      channel.port2.postMessage(null);
    });
  }

  // The game's WebGL context, made while its files are still on their way rather than in its
  // start: asked for a "webgl" context, the canvas hands SDL this one, so it has what SDL asks
  // for (the smoke test checks it still does). Most of the time goes on the extensions, which
  // the runtime enables all of, bar the debugging ones, as the context is made: here a few
  // milliseconds' worth to a task, so the page's frames go on between them. The canvas keeps its
  // drawing between frames, so that a frame draws again only what changed.
  var contextAttributes = { alpha: false, depth: true, stencil: false, antialias: false,
    preserveDrawingBuffer: true };
  function prepareContext() {
    var gl = Module.canvas.getContext("webgl", contextAttributes);
    if (!gl) return;
    var names = gl.getSupportedExtensions().filter(function (name) {
      return name.indexOf("lose_context") < 0 && name.indexOf("debug") < 0;
    });
    (function enableSome() {
      var until = performance.now() + 8;
      while (names.length && performance.now() < until) gl.getExtension(names.shift());
      if (names.length) nextTask(enableSome);
    })();
  }

  // Only a script served beside the page: a link to someone else's could play the player's game
  // (and spend their diamonds) for them.
  function fetchScript() {
    var url = new URLSearchParams(location.search).get("script");
    if (url === null) return;
    if (new URL(url, location.href).origin !== location.origin) {
      console.error("dorvanteel: a script comes from this page's own site, not from " + url);
      return;
    }
    addRunDependency("dorvanteel-script");
    fetch(url)
      .then(function (response) {
        if (!response.ok) throw new Error(response.status + " " + response.statusText);
        return response.text();
      })
      .then(function (text) { FS.writeFile(scriptFile, text); })
      .catch(function (error) { console.error("dorvanteel: cannot load the script " + url, error); })
      .finally(function () { removeRunDependency("dorvanteel-script"); });
  }

  // The pictures the title and its popups show, as the game names them (relative to res/): at
  // the game's start in a title's address, the files of the first package are all there is.
  function titlePictures(folder) {
    return FS.readdir(folder).filter(function (name) { return name !== "." && name !== ".."; })
      .reduce(function (found, name) {
        var file = folder + "/" + name;
        if (FS.isDir(FS.stat(file).mode)) return found.concat(titlePictures(file));
        return /\.(png|jpg)$/.test(name) ? found.concat([file.slice("/res/".length)]) : found;
      }, []);
  }

  // Of those, whether the title's start decodes it: the sprite sheets (a picture beside its
  // .plist) and the pictures of its layout do; the rest is for the popups after its intro.
  function startDecodes() {
    var layout = FS.readFile("/res/StartNode.csb", { encoding: "utf8" });
    return function (file) {
      return FS.analyzePath("/res/" + file.replace(/\.\w+$/, ".plist")).exists ||
        layout.indexOf('"' + file + '"') >= 0;
    };
  }

  function warmPicture(file) {
    Module.ccall("dorvanteel_warm_picture", null, ["string"], [file]);
  }

  // Runs `step` in a task of its own after each animation frame until it returns false.
  function eachFrame(step) {
    return new Promise(function (resolve) {
      (function next() {
        requestAnimationFrame(function () {
          nextTask(function () {
            if (step()) next();
            else resolve();
          });
        });
      })();
    });
  }

  // The game's start's steps (web/BrowserLoop.cpp), each in a task of its own.
  function runStart() {
    return nextTask(function () {
      return Module.ccall("dorvanteel_start_step", "number", [], []);
    }).then(function (more) { return more ? runStart() : null; });
  }

  // The game's start (web/main.cpp). The pictures are decoded ahead, each in a task of its own
  // (web/Pictures.cpp), so that neither the title's start nor the frame its popups open in
  // decodes several: the start's before it, the popups' one to a frame while the title plays
  // its intro; after them, what the game draws ahead for its popups, a slice to a frame. An
  // address that skips the title starts at once.
  function startGame() {
    var pictures = startsAtTitle ? titlePictures("/res") : [];
    var forTheStart = startDecodes();
    pictures.filter(forTheStart).reduce(function (done, file) {
      return done.then(function () { return nextTask(function () { warmPicture(file); }); });
    }, Promise.resolve()).then(function () {
      Module.ccall("dorvanteel_start", null, [], []);
      return runStart();
    }).then(function () {
      // The game drew its first frame ahead into the canvas while it was hidden (above); the
      // frame drawn next covers it, and takes the poster's place.
      Module.canvas.style.visibility = "";
      document.getElementById("loading").hidden = true;
      // The game draws its first frame on the next animation frame, before this one: the
      // moment the title shows, for measuring (web/measure).
      requestAnimationFrame(function () { performance.mark("dorvanteel-first-frame"); });
      gameStarted();
      nextTask(function () {
        if (api.exitCode === null) Module.ccall("dorvanteel_read_player_data", null, [], []);
      });
      var later = pictures.filter(function (file) { return !forTheStart(file); });
      return eachFrame(function () {
        if (later.length) warmPicture(later.shift());
        return later.length > 0;
      });
    }).then(function () {
      return eachFrame(function () { return Module.ccall("dorvanteel_draw_ahead", "number", [], []); });
    });
  }

  // The file packager reports "Downloading data... (loaded/total)".
  function showStatus(text) {
    var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (parts) {
      document.getElementById("progress").style.width = (100 * parts[1] / parts[2]) + "%";
      document.getElementById("status").textContent = "Loading…";
    } else {
      document.getElementById("status").textContent = "Starting…";
    }
  }

  // The closing screen instead of the game; its button reloads the page.
  function showClosed(title, text, button) {
    document.getElementById("stage").hidden = true;
    document.getElementById("loading").hidden = true;
    if (title) document.getElementById("closed-title").textContent = title;
    if (text) document.getElementById("closed-text").textContent = text;
    if (button) document.getElementById("again").textContent = button;
    document.getElementById("closed").hidden = false;
  }

  // The game has ended: its exit button (0) or a start that failed.
  function ended(code) {
    api.exitCode = code;
    persist();
    if (code === 0) showClosed();
    else showClosed("The game could not start", "The browser's console says why.", "Try again");
  }

  // One tab plays at a time: a second one would overwrite the first one's progress with its
  // own. The lock is held while the page lives; a page reloaded or opened just after another
  // closed gets it within a moment, a tab that cannot have it never starts the game.
  function claimData() {
    if (!navigator.locks || typeof AbortController === "undefined") return;
    addRunDependency("dorvanteel-lock");
    var waiting = new AbortController();
    var timer = setTimeout(function () { waiting.abort(); }, 3000);
    navigator.locks.request("dorvanteel-data", { signal: waiting.signal }, function () {
      clearTimeout(timer);
      removeRunDependency("dorvanteel-lock");
      return new Promise(function () {});
    }).catch(function () {
      showClosed("Dorvanteel is already open", "Play on in its other tab, or close that one first.",
        "Try again");
    });
  }

  document.getElementById("again").addEventListener("click", function () {
    location.reload();
  });
  // A hidden or closed page may never come back: every save must already be on its way.
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) persist();
  });
  window.addEventListener("pagehide", persist);

  Module.canvas = document.getElementById("canvas");
  nextTask(prepareContext);
  Module.arguments = optionsFromAddress();
  // The resource package's own step is already queued here.
  Module.preRun = (Module.preRun || []).concat([claimData, loadStorage, handOverFont, fetchScript]);
  Module.setStatus = showStatus;
  // The game starts next: its canvas must be laid out by then, and stays unseen under the
  // poster until the game's start is done, while it draws its first frame ahead into it, a
  // slice at a time.
  Module.onRuntimeInitialized = function () {
    document.getElementById("stage").hidden = false;
    Module.canvas.style.visibility = "hidden";
  };
  Module.onAbort = function () { ended(1); };
  showStatus("Downloading…");

  var api = { persist: persist, gameSaved: gameSaved, saved: saved, ended: ended, exitCode: null,
    contextAttributes: contextAttributes, nextTask: nextTask, startsAtTitle: startsAtTitle,
    startGame: startGame, started: started };
  return api;
})();
