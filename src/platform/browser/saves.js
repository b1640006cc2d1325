// The saves folder lives in the browser's IndexedDB. It is read in before the
// game starts (main waits for it) and written back after every save, so
// progress survives a reload and a browser restart.
//
// One page at a time owns the saves, as one game at a time owns a store on
// the desktop: the first page holds a Web Lock while it lives; a page opened
// beside it reads the progress but saves nothing (the store says so).
Module["savesOwned"] = true;  // a browser without Web Locks: as before
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  if (navigator.locks && window.AbortController) {
    // A reloaded page's last self may take a moment to let go: wait a little.
    var giveUp = new AbortController();
    var timer = setTimeout(function () { giveUp.abort(); }, 1500);
    addRunDependency("swatter-saves-lock");
    navigator.locks.request("swatter-saves", { signal: giveUp.signal }, function () {
      clearTimeout(timer);
      removeRunDependency("swatter-saves-lock");
      return new Promise(function () {});  // held until the page goes
    }).catch(function () {
      Module["savesOwned"] = false;
      console.log("swatter: another page of the game holds the saves");
      removeRunDependency("swatter-saves-lock");
    });
  }
  FS.mkdir("/save");
  FS.mount(IDBFS, {}, "/save");
  addRunDependency("swatter-saves");
  FS.syncfs(true, function (error) {
    if (error) console.error("swatter: the saved progress could not be read: " + error);
    removeRunDependency("swatter-saves");
  });
});

// One write-back at a time; a save during one is written by another after it.
Module["writeSaves"] = (function () {
  var running = false, again = false;
  function write() {
    if (running) {
      again = true;
      return;
    }
    running = true;
    FS.syncfs(false, function (error) {
      running = false;
      if (error) console.error("swatter: the progress could not be saved: " + error);
      if (again) {
        again = false;
        write();
      }
    });
  }
  return write;
})();

// A page that goes away writes back what is left.
addEventListener("pagehide", function () { Module["writeSaves"](); });
