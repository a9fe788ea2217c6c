// Runs before the game starts (linked in front of the module's code).

// The stores live in a folder mounted from the page's IndexedDB: it is read into memory before
// main() runs, and written back after every flush (platform/Web.cpp). When the page found no
// usable IndexedDB (Module.sowarStorage), or reading it fails, the folder stays in memory: the
// game plays, nothing is written, and the page tells the player.
Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir("/sowar");
  if (Module.sowarStorage === "memory") return;
  try {
    FS.mount(IDBFS, {}, "/sowar");
  } catch (e) {
    if (Module.sowarMemoryOnly) Module.sowarMemoryOnly();
    return;
  }
  addRunDependency("sowar-stores");
  FS.syncfs(true, function(err) {
    if (err) {
      // Nothing could be read: start afresh in memory rather than over what may be there.
      try { FS.unmount("/sowar"); } catch (e) {}
      if (Module.sowarMemoryOnly) Module.sowarMemoryOnly();
    }
    removeRunDependency("sowar-stores");
  });
});

// The canvas keeps its drawing buffer: the game draws only when something changes, and the
// page must go on showing the last frame meanwhile (a compositor may otherwise show it blank).
(function() {
  var canvas = Module.canvas;
  if (!canvas) return;
  var getContext = canvas.getContext.bind(canvas);
  canvas.getContext = function(type, attributes) {
    var webgl = type === "webgl" || type === "webgl2" || type === "experimental-webgl";
    if (webgl) attributes = Object.assign({}, attributes, {preserveDrawingBuffer: true});
    var context = getContext(type, attributes);
    if (webgl && context) Module.sowarGL = context;
    return context;
  };
  // Shown again or its context restored: draw the frame again.
  document.addEventListener("visibilitychange", function() {
    if (!document.hidden && Module._sowar_redraw) Module._sowar_redraw();
  });
  canvas.addEventListener("webglcontextrestored", function() {
    if (Module._sowar_redraw) Module._sowar_redraw();
  });
  // The game's loop stops while nothing moves (web/main.cpp): whatever the game must see starts
  // it again. SDL's own listeners queue the event; the next animation frame handles it.
  var wake = function() {
    if (Module._sowar_wake) Module._sowar_wake();
  };
  ["pointerdown", "pointermove", "pointerup", "pointercancel", "mousedown", "mousemove", "mouseup", "touchstart",
   "touchmove", "touchend", "touchcancel", "keydown", "keyup", "wheel", "resize", "focus", "blur", "pageshow"]
    .forEach(function(type) { addEventListener(type, wake, {capture: true, passive: true}); });
  document.addEventListener("visibilitychange", wake);
  if (window.visualViewport) visualViewport.addEventListener("resize", wake);
})();

// The browser's back is the game's Back key. A history entry of the game's own stands in front
// of the page's; going back from it presses Back and puts it back, unless the game was on its
// title screen (nothing to go back to in the game): then the browser goes back, out of the game.
// The entry is made at the player's first input, since browsers skip entries a page made
// without one.
(function() {
  var guarded = false;
  function guard() {
    if (guarded) return;
    guarded = true;
    history.pushState({sowar: true}, "");
  }
  ["pointerdown", "keydown", "touchstart"].forEach(function(type) {
    addEventListener(type, guard, {capture: true, passive: true});
  });
  addEventListener("popstate", function() {
    if (!guarded) return;
    guarded = false;
    if (Module._sowar_back && Module._sowar_back()) {
      history.back();
    } else {
      guard();
    }
  });
})();
