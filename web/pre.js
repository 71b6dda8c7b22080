// Runs inside the game's script before the program starts: the page's address becomes the
// command line, a script named on it is fetched from the page's folder, saves reach the
// browser's storage, and the end of a run shows in the page's title.

(function () {
  const query = new URLSearchParams(location.search);
  const args = (query.get("args") || "").split(/\s+/).filter(function (word) { return word.length > 0; });
  // A shared link opens its puzzle (?puzzle=CODE), ?daily the day's pond (?daily=YYYY-MM-DD a
  // given day's).
  if (query.has("puzzle")) {
    args.push("--puzzle", query.get("puzzle"));
  } else if (query.has("daily")) {
    args.push(query.get("daily") ? "--daily=" + query.get("daily") : "--daily");
  }
  Module.arguments = args;

  function scriptPath() {
    const at = args.indexOf("--script");
    return at >= 0 && at + 1 < args.length ? args[at + 1] : null;
  }

  function folderOf(path) {
    const slash = path.lastIndexOf("/");
    return slash > 0 ? path.substring(0, slash) : "";
  }

  // Saves are written to a temporary file and renamed over the old one: the rename is the
  // moment a save is complete, so that is when the folder goes back to the browser's storage.
  // One store at a time: a second asked for meanwhile runs once the first is done, and whoever
  // waits for the saves to be stored (done) is told after a store that began after asking.
  let syncing = false;
  let again = false;
  let waiting = [];
  function syncSaves(done) {
    if (done) {
      waiting.push(done);
    }
    if (syncing) {
      again = true;
      return;
    }
    syncing = true;
    const told = waiting;
    waiting = [];
    FS.syncfs(false, function (error) {
      syncing = false;
      if (error) {
        console.error("brenvik: the save could not be stored: " + error);
      }
      Module.brenvikSyncs = (Module.brenvikSyncs || 0) + 1;
      told.forEach(function (callback) { callback(); });
      if (again) {
        again = false;
        syncSaves();
      }
    });
  }

  // Browsers start sound only after a gesture, and a touch counts only once the finger lifts:
  // the game opens its sound in the frame after the first one (browsers without
  // navigator.userActivation read this flag). A context suspended later (a phone call, a
  // locked screen) resumes at the next gesture.
  function resumeAudio(event) {
    if (event.type === "keydown" && event.key === "Escape") {
      return;
    }
    Module.brenvikGestured = true;
    for (const audio of [Module.SDL2 && Module.SDL2.audioContext, Module.brenvikSound.context]) {
      if (audio && audio.state === "suspended") {
        audio.resume();
      }
    }
  }

  // The game's sound through an audio worklet: the frame loop sends what it mixed, a few
  // blocks ahead, and the worklet plays it on the page's audio thread, telling how far it got.
  const mixProcessor = [
    "class BrenvikMix extends AudioWorkletProcessor {",
    "  constructor() {",
    "    super(); this.chunks = []; this.offset = 0; this.played = 0; this.told = 0;",
    "    this.port.onmessage = (event) => this.chunks.push(event.data);",
    "  }",
    "  process(inputs, outputs) {",
    "    const left = outputs[0][0]; const right = outputs[0][1] || left; let at = 0;",
    "    while (at < left.length && this.chunks.length > 0) {",
    "      const chunk = this.chunks[0]; const frames = chunk.length / 2;",
    "      const n = Math.min(frames - this.offset, left.length - at);",
    "      for (let k = 0; k < n; ++k) {",
    "        left[at + k] = chunk[2 * (this.offset + k)]; right[at + k] = chunk[2 * (this.offset + k) + 1];",
    "      }",
    "      at += n; this.offset += n;",
    "      if (this.offset >= frames) { this.chunks.shift(); this.offset = 0; }",
    "    }",
    "    for (; at < left.length; ++at) { left[at] = 0; right[at] = 0; }",
    "    this.played += left.length;",
    "    if (this.played - this.told >= 512) { this.port.postMessage(this.played); this.told = this.played; }",
    "    return true;",
    "  }",
    "}",
    "registerProcessor('brenvik-mix', BrenvikMix);",
  ].join("\n");
  Module.brenvikSound = {
    context: null,
    node: null,
    ready: false,
    played: 0,
    // False where the browser has no worklet; the module then loads in the background.
    open: function (sampleRate) {
      if (typeof AudioWorkletNode === "undefined" || !window.isSecureContext) {
        return false;
      }
      let context;
      try {
        context = new AudioContext({ sampleRate: sampleRate, latencyHint: "interactive" });
      } catch (error) {
        return false;
      }
      if (!context.audioWorklet) {
        context.close();
        return false;
      }
      const sound = this;
      sound.context = context;
      const url = URL.createObjectURL(new Blob([mixProcessor], { type: "text/javascript" }));
      context.audioWorklet.addModule(url).then(function () {
        const node = new AudioWorkletNode(context, "brenvik-mix",
          { numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2] });
        node.port.onmessage = function (event) { sound.played = event.data; };
        node.connect(context.destination);
        sound.node = node;
        sound.ready = true;
      }).catch(function (error) {
        console.warn("brenvik: the sound could not start: " + error);
      });
      return true;
    },
    send: function (samples) {
      if (this.node) {
        const copy = samples.slice();
        this.node.port.postMessage(copy, [copy.buffer]);
      }
    },
    close: function () {
      if (this.context) {
        this.context.close();
      }
      this.context = null;
      this.node = null;
      this.ready = false;
    },
  };
  for (const type of ["touchend", "pointerup", "mousedown", "keydown"]) {
    document.addEventListener(type, resumeAudio, true);
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    const rename = FS.rename;
    FS.rename = function (from, to) {
      rename(from, to);
      const folder = Module.brenvikSaveFolder;
      if (folder && to.indexOf(folder) === 0) {
        syncSaves();
      }
    };

    const script = scriptPath();
    if (!script) {
      return;
    }
    addRunDependency("brenvik-script");
    fetch(new URL(script, location.href)).then(function (response) {
      if (!response.ok) {
        throw new Error(response.status + " " + response.statusText);
      }
      return response.text();
    }).then(function (text) {
      const folder = folderOf(script);
      if (folder) {
        FS.mkdirTree(folder);
      }
      FS.writeFile(script, text);
    }).catch(function (error) {
      // The program then reports the missing script itself, and the title says so.
      console.error("brenvik: cannot fetch the script " + script + ": " + error);
    }).finally(function () {
      removeRunDependency("brenvik-script");
    });
  });

  // Music and the pond backgrounds are most of the download and the game plays on without
  // them, so each file comes when the game first asks for it; the game picks up what arrived
  // between its frames.
  Module.brenvikArrivals = [];
  Module.brenvikFetchedLate = [];
  Module.brenvikFetchLate = function (key, path) {
    const url = (Module.brenvikLate || {})[key];
    function arrived(error) {
      Module.brenvikArrivals.push({ key: key, error: error });
    }
    if (!url) {
      arrived("the site has no such file");
      return;
    }
    Module.brenvikFetchedLate.push(url);
    fetch(new URL(url, location.href)).then(function (response) {
      if (!response.ok) {
        throw new Error(response.status + " " + response.statusText);
      }
      return response.arrayBuffer();
    }).then(function (bytes) {
      FS.mkdirTree(folderOf(path));
      FS.writeFile(path, new Uint8Array(bytes));
      arrived("");
    }).catch(function (error) {
      arrived(String(error));
    });
  };
  // What the game fetched before the service worker took the page over is kept for offline
  // play all the same; later fetches pass through it and are kept as they come.
  if ("serviceWorker" in navigator) {
    navigator.serviceWorker.ready.then(function (registration) {
      if (registration.active && Module.brenvikFetchedLate.length > 0) {
        registration.active.postMessage({ type: "keep-late", files: Module.brenvikFetchedLate.slice() });
      }
    });
  }
  // Offline play asked for: every late file is kept now.
  Module.brenvikKeepLate = function () {
    if ("serviceWorker" in navigator) {
      navigator.serviceWorker.ready.then(function (registration) {
        registration.active.postMessage({ type: "keep-late" });
      });
    }
  };
  // One line "key\terror" (an empty error when it arrived), or "" when nothing came.
  Module.brenvikNextArrival = function () {
    const next = Module.brenvikArrivals.shift();
    return next ? next.key + "\t" + next.error : "";
  };

  // A text field of the game has the focus: on a touch screen a real input of the page, kept
  // empty and out of sight, brings up the phone's keyboard; what is typed or pasted into it
  // goes to the game as typed text, and a backspace on it as the Backspace key ("\b").
  Module.brenvikTyped = "";
  Module.brenvikTextField = function (on) {
    let field = document.getElementById("brenvik-text-field");
    if (!on) {
      if (field) {
        field.blur();
      }
      return;
    }
    if (!matchMedia("(pointer: coarse)").matches) {
      return;
    }
    if (!field) {
      field = document.createElement("input");
      field.id = "brenvik-text-field";
      field.type = "text";
      field.autocapitalize = "off";
      field.autocomplete = "off";
      field.spellcheck = false;
      field.setAttribute("aria-label", "Puzzle code");
      // 16 px keeps a phone's browser from zooming into the field.
      field.style.cssText = "position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;font-size:16px;border:0;padding:0";
      field.addEventListener("beforeinput", function (event) {
        if (event.inputType === "deleteContentBackward" && field.value === "") {
          Module.brenvikTyped += "\b";
        }
      });
      field.addEventListener("input", function () {
        Module.brenvikTyped += field.value;
        field.value = "";
      });
      document.body.appendChild(field);
    }
    field.focus();
  };
  // What was typed since the last call, taken.
  Module.brenvikTakeTyped = function () {
    const typed = Module.brenvikTyped;
    Module.brenvikTyped = "";
    return typed;
  };

  // The title changes only once the last save is stored, so whoever reads it may close the page.
  Module.brenvikEnded = function (title, status) {
    syncSaves(function () {
      document.title = title;
      if (status === 0) {
        console.log(title);
      } else {
        console.error(title);
      }
    });
  };
})();
