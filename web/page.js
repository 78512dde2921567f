// The page's side of the browser build, run before the game's own script: the options of the
// address become the game's command line, the browser's storage (IndexedDB) holds the player's
// data, a bar shows the download, and a closing screen follows the game's exit.
var Dorvanteel = (function () {
  var dataFolder = "/data";
  var scriptFile = "/tmp/script.txt";
  var loaded = false;  // nothing is copied back before the stored data has been read
  var syncing = false;
  var again = false;
  var idleWaiters = [];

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

  // Copies the data folder to the browser's storage, one copy at a time: saves made while one
  // runs are taken by one more copy when it ends.
  function persist() {
    if (!loaded) return;
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) console.error("dorvanteel: the browser storage refused the save", error);
      if (again) {
        again = false;
        persist();
        return;
      }
      idleWaiters.splice(0).forEach(function (resolve) { resolve(); });
    });
  }

  // For tests: resolves once every save so far is in the browser's storage.
  function saved() {
    if (!syncing && !again) return Promise.resolve();
    return new Promise(function (resolve) { idleWaiters.push(resolve); });
  }

  function mountStorage() {
    FS.mkdir(dataFolder);
    FS.mount(IDBFS, {}, dataFolder);
    addRunDependency("dorvanteel-data");
    FS.syncfs(true, function (error) {
      // Unreadable storage is left alone: the saves then stay in this page only.
      if (error) console.error("dorvanteel: the browser storage could not be read", error);
      loaded = !error;
      removeRunDependency("dorvanteel-data");
    });
  }

  function fetchScript() {
    var url = new URLSearchParams(location.search).get("script");
    if (url === null) return;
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

  // The file packager reports "Downloading data... (loaded/total)".
  function showStatus(text) {
    var loading = document.getElementById("loading");
    if (!text) {
      loading.hidden = true;
      return;
    }
    var parts = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text);
    if (parts) {
      document.getElementById("progress").style.width = (100 * parts[1] / parts[2]) + "%";
      document.getElementById("status").textContent = "Loading…";
    } else {
      document.getElementById("status").textContent = "Starting…";
    }
  }

  // The game has ended: its exit button (0) or a start that failed.
  function ended(code) {
    api.exitCode = code;
    persist();
    document.getElementById("stage").hidden = true;
    document.getElementById("loading").hidden = true;
    if (code !== 0) {
      document.getElementById("closed-title").textContent = "The game could not start";
      document.getElementById("closed-text").textContent =
        "The browser's console says why. Reload the page to try again.";
    }
    document.getElementById("closed").hidden = false;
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
  Module.arguments = optionsFromAddress();
  // The resource package's own step is already queued here.
  Module.preRun = (Module.preRun || []).concat([mountStorage, fetchScript]);
  Module.setStatus = showStatus;
  Module.onAbort = function () { ended(1); };
  showStatus("Downloading…");

  var api = { persist: persist, saved: saved, ended: ended, exitCode: null };
  return api;
})();
