// The page's side of the game, run before it starts: its command line from the address's
// query, the data folder kept in IndexedDB, and the loading bar's progress.

// "?autoplay&levels=1&lang=French" reads as --autoplay --levels 1 --lang French.
Module["arguments"] = Module["arguments"] || (function (query) {
  var args = [];
  new URLSearchParams(query).forEach(function (value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  return args;
})(location.search);

// /data lives in IndexedDB: read before main() runs, written back after each saved file.
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("switchback-data");
  FS.syncfs(true, function (error) {
    if (error) console.warn("switchback: the saved progress can't be read (" + error + "); starting afresh");
    removeRunDependency("switchback-data");
  });
});

// One sync at a time; requests made meanwhile are served by one more afterwards.
// requested counts requests, synced the requests covered by a finished sync.
Module["dataSync"] = { requested: 0, synced: 0, failed: 0, running: false, again: false };
Module["syncDataFolder"] = function () {
  var state = Module["dataSync"];
  state.requested++;
  if (state.running) { state.again = true; return; }
  (function sync() {
    var covering = state.requested;
    state.running = true;
    state.again = false;
    FS.syncfs(false, function (error) {
      state.running = false;
      if (error) { state.failed++; console.warn("switchback: the progress can't be kept (" + error + ")"); }
      else state.synced = covering;
      if (state.again) sync();
    });
  })();
};

// The observable state (what --state-json writes), parsed.
Module["gameState"] = function () {
  return JSON.parse(Module.ccall("sb_state_json", "string", [], []));
};
