// The page as an app that plays offline: once every resource is in, the service worker
// (service-worker.js, written by the build) keeps a copy of the page's files, from the browser's
// own cache rather than a second download.
(function () {
  if (!("serviceWorker" in navigator) || !window.isSecureContext) return;
  Dorvanteel.restLoaded.then(function () {
    return navigator.serviceWorker.register("service-worker.js");
  }).catch(function (error) {
    console.error("dorvanteel: no offline copy", error);
  });
})();
