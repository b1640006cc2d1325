// The saves folder lives in the browser's IndexedDB. It is read in before the
// game starts (main waits for it) and written back after every save, so
// progress survives a reload and a browser restart.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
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
