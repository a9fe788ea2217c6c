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

// Sound effects through Web Audio (platform/WebSound.cpp asks for them). One audio context for
// the page, made after the player's first touch once the page is at rest: the first context a
// browser makes starts its audio service, a hundred milliseconds and more during which nothing
// else runs, so it waits until nothing moves rather than hold up the answer to that touch or the
// opening that follows (an older Safari, which lets a context sound only when it is made inside a
// touch, makes it there). Effects asked for meanwhile are heard if they are still due; the sound
// files are decoded then, one after another. Each playback is a buffer source of its own, started
// on the context's clock (a delayed sound is scheduled, not timed by the page). After a second
// with nothing sounding the context is suspended, so that a page at rest costs nothing; the next
// sound or touch resumes it. A file the browser cannot decode (Ogg Vorbis on an old Safari) stays
// silent, said once.
Module.sowarSound = (function() {
  var Context = typeof window !== "undefined" ? window.AudioContext || window.webkitAudioContext : null;
  var context = null;
  var making = false;
  var early = [];     // [file, volume, at] asked for before the context was made
  var sounds = {};    // file without extension -> {buffer, waiting: [[volume, at], ...] while decoding}
  var quietAt = 0;    // performance.now() at which the last sound started has ended, plus a second
  var settling = 0;   // the timer that suspends the context once it is quiet
  var undecodable = false;
  var kLate = 150;    // ms past its time after which an effect asked for early is not heard
  var self = {folder: "", play: play, state: function() { return context ? context.state : "none"; }};

  function say(text) {
    text = "sowar: sound: " + text;
    if (Module.printErr) Module.printErr(text);
  }
  function resume() {
    if (context.state === "running") return;
    var p = context.resume();
    if (p && p.catch) p.catch(function() {});
  }
  // Whether the player has touched the page: before that a context would stay mute, with a
  // warning on the console. (Where the browser cannot tell, only a touch makes one.)
  function touchedYet() {
    return navigator.userActivation ? navigator.userActivation.hasBeenActive : false;
  }
  function make() {
    making = false;
    if (context || !Context) return;
    try {
      context = new Context();
    } catch (e) {
      Context = null;
      say("no audio (" + e + "); sounds are silent");
      return;
    }
    quiet(performance.now());  // suspended in a second if nothing is heard by then
    var asked = early;
    early = [];
    asked.forEach(function(p) {
      var left = p[2] - performance.now();
      if (left > -kLate) play(p[0], p[1], Math.max(0, left));
    });
    var names = [];
    try {
      names = FS.readdir(self.folder);
    } catch (e) {
    }
    var files = [];
    names.forEach(function(n) {
      var m = /^(.*)\.(ogg|wav)$/.exec(n);
      if (m) files.push(self.folder + "/" + m[1]);
    });
    (function next() {
      var file = files.shift();
      if (!file) return;
      load(file);
      setTimeout(next, 20);
    })();
  }
  // Once the page is idle with no frame to draw (an idle period of its longest), or after a
  // second whatever happens (a screen that never rests, as stage 1 with its guide).
  function makeSoon() {
    if (making || context || !Context) return;
    making = true;
    var since = performance.now();
    if (!window.requestIdleCallback) return void setTimeout(make, 500);
    var idle = function(deadline) {
      if (deadline.timeRemaining() >= 40 || performance.now() - since > 1000) make();
      else requestIdleCallback(idle);
    };
    requestIdleCallback(idle);
  }
  function load(file) {
    var s = sounds[file];
    if (s) return s;
    s = sounds[file] = {buffer: null, waiting: []};
    var bytes = null, name = file;
    [".ogg", ".wav"].some(function(ext) {
      try {
        bytes = FS.readFile(file + ext);
        name = file + ext;
        return true;
      } catch (e) {
        return false;
      }
    });
    if (!bytes) {
      s.waiting = null;
      say("cannot load " + file + " (.ogg, .wav)");
      return s;
    }
    var settled = false;
    var decoded = function(buffer) {
      if (settled) return;
      settled = true;
      s.buffer = buffer;
      var waiting = s.waiting;
      s.waiting = null;
      waiting.forEach(function(p) { start(buffer, p[0], p[1]); });
    };
    var failed = function(e) {
      if (settled) return;
      settled = true;
      s.waiting = null;
      if (undecodable) return;
      undecodable = true;
      say("this browser cannot decode " + name + " (" + (e && e.name || e) + "); it and any other such sound are silent");
    };
    try {
      // The older form takes callbacks; the newer also returns a promise.
      var p = context.decodeAudioData(bytes.slice().buffer, decoded, failed);
      if (p && p.then) p.then(decoded, failed);
    } catch (e) {
      failed(e);
    }
    return s;
  }
  function start(buffer, volume, at) {
    resume();
    var source = context.createBufferSource();
    source.buffer = buffer;
    var gain = context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(context.destination);
    source.onended = function() {
      source.disconnect();
      gain.disconnect();
    };
    source.start(context.currentTime + Math.max(0, (at - performance.now()) / 1000));
    quiet(at + buffer.duration * 1000);
  }
  // Suspends the context a second after the given time, unless something sounds by then.
  function quiet(until) {
    quietAt = Math.max(quietAt, until + 1000);
    if (settling) return;
    var settle = function() {
      settling = 0;
      var left = quietAt - performance.now();
      if (left > 0) {
        settling = setTimeout(settle, Math.max(50, left));
        return;
      }
      var p = context.suspend();
      if (p && p.catch) p.catch(function() {});
    };
    settling = setTimeout(settle, Math.max(50, quietAt - performance.now()));
  }
  // file: without its extension; volume 0..1; heard delayMs from now.
  function play(file, volume, delayMs) {
    var at = performance.now() + delayMs;
    if (!context) {
      if (!Context || !touchedYet()) return;
      early.push([file, volume, at]);
      makeSoon();
      return;
    }
    var s = load(file);
    if (s.buffer) start(s.buffer, volume, at);
    else if (s.waiting) s.waiting.push([volume, at]);
  }
  function touched() {
    if (!Context) return;
    if (!context) {
      if (navigator.userActivation) makeSoon();
      else make();
      return;
    }
    if (context.state === "running") return;
    resume();
    quiet(performance.now());
  }
  if (typeof addEventListener === "function") {
    ["pointerdown", "pointerup", "mousedown", "touchend", "keydown"].forEach(function(type) {
      addEventListener(type, touched, {capture: true, passive: true});
    });
  }
  return self;
})();
