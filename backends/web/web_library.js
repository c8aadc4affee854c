// The page's side of the browser back end: the canvas the draw list is drawn on, the game's
// pictures as canvases, texts, sounds through WebAudio, the player's input, the frame callback
// and the data folder kept in IndexedDB. The C++ side (backends/web) calls these functions and
// is called back through the functions it exports (ml_web_*).

var LibraryMarchlands = {
  $ML: {
    canvas: null,   // the page's canvas, filling the window
    screen: null,   // its 2D context
    target: null,   // the context drawn on now: the screen's or the kept ground's
    ground: null,   // the board's ground, kept drawn between frames
    images: [null], // the game's pictures by number (0: none)
    freeImages: [],
    tinted: null,   // tinted copies of pictures, by picture and colour
    font: '',
    metrics: null,  // the height and ascent of the font by pixel size
    clips: null,    // the sounds' samples by clip name, then their buffers
    audio: null,
    gain: null,
    volume: 1,
    playing: null,  // what each of the game's sound channels plays
    frameRequested: false,
    timer: 0,
    syncing: false,
    syncAgain: false,
    firstFrameAt: 0,

    init: function() {
      ML.tinted = new Map();
      ML.metrics = new Map();
      ML.clips = new Map();
      ML.playing = new Map();
    },

    // Runs a frame at the next animation frame, unless one is already asked for.
    wake: function() {
      if (ML.timer) {
        clearTimeout(ML.timer);
        ML.timer = 0;
      }
      if (ML.frameRequested) return;
      ML.frameRequested = true;
      requestAnimationFrame(ML.tick);
    },
    tick: function() {
      ML.frameRequested = false;
      var wait = _ml_web_frame(performance.now() / 1000);
      if (!ML.firstFrameAt) {
        ML.firstFrameAt = performance.now();
        Module['firstFrameMs'] = ML.firstFrameAt;
        if (Module['onFirstFrame']) Module['onFirstFrame'](ML.firstFrameAt);
      }
      // The page never loops: the next frame comes with the display's next refresh when it is
      // due by then, later when the game is idle, and at once when the player does something.
      if (wait < 0) return;  // the game stopped
      if (wait <= 0.008) ML.wake();
      else ML.timer = setTimeout(function() { ML.timer = 0; ML.wake(); }, wait * 1000 - 4);
    },

    colour: function(r, g, b, a) {
      return 'rgba(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ',' + a + ')';
    },
    // A picture multiplied by a colour, as the desktop tints its textures; kept for the next frames.
    tint: function(id, r, g, b) {
      var key = id + ':' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255);
      var copy = ML.tinted.get(key);
      if (copy) return copy;
      var image = ML.images[id];
      copy = document.createElement('canvas');
      copy.width = image.width;
      copy.height = image.height;
      var c = copy.getContext('2d');
      c.drawImage(image, 0, 0);
      c.globalCompositeOperation = 'multiply';
      c.fillStyle = ML.colour(r, g, b, 1);
      c.fillRect(0, 0, copy.width, copy.height);
      c.globalCompositeOperation = 'destination-in';
      c.drawImage(image, 0, 0);
      if (ML.tinted.size >= 256) ML.tinted.delete(ML.tinted.keys().next().value);
      ML.tinted.set(key, copy);
      return copy;
    },
    setFont: function(px) {
      var font = px + 'px sans-serif';
      if (ML.font !== font) {
        ML.font = font;
        ML.screen.font = font;
        if (ML.ground) ML.ground.getContext('2d').font = font;
      }
      var m = ML.metrics.get(px);
      if (!m) {
        var t = ML.screen.measureText('Hg');
        var ascent = t.fontBoundingBoxAscent || px * 0.93, descent = t.fontBoundingBoxDescent || px * 0.24;
        m = {ascent: ascent, height: ascent + descent};
        ML.metrics.set(px, m);
      }
      return m;
    },

    unlockAudio: function() {
      if (!ML.audio) {
        var Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return;
        ML.audio = new Context();
        ML.gain = ML.audio.createGain();
        ML.gain.gain.value = ML.volume;
        ML.gain.connect(ML.audio.destination);
      }
      if (ML.audio.state === 'suspended') ML.audio.resume();
    },
    buffer: function(name) {
      var clip = ML.clips.get(name);
      if (!clip) return null;
      if (!clip.buffer) {
        clip.buffer = ML.audio.createBuffer(1, clip.samples.length, clip.rate);
        clip.buffer.getChannelData(0).set(clip.samples);
      }
      return clip.buffer;
    },

    // Where a pointer event is, in the canvas's logical pixels.
    pointer: function(kind, e) {
      var r = ML.canvas.getBoundingClientRect();
      _ml_web_pointer(kind, e.pointerType === 'mouse' ? 0 : 1, e.pointerId, e.isPrimary ? 1 : 0,
                      e.clientX - r.left, e.clientY - r.top);
      ML.wake();
    },
    listen: function() {
      var c = ML.canvas;
      c.addEventListener('pointerdown', function(e) {
        if (e.pointerType === 'mouse' && e.button === 3) {  // the mouse's back button: as a phone's back key
          ccall('ml_web_key', null, ['string', 'number', 'number', 'number'], ['Escape', 1, 0, 0]);
          ccall('ml_web_key', null, ['string', 'number', 'number', 'number'], ['Escape', 0, 0, 0]);
          ML.wake();
          e.preventDefault();
          return;
        }
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        if (e.pointerType === 'mouse') ML.unlockAudio();
        c.setPointerCapture(e.pointerId);
        ML.pointer(1, e);
        e.preventDefault();
      });
      c.addEventListener('pointermove', function(e) {
        ML.pointer(0, e);
      });
      c.addEventListener('pointerup', function(e) {
        if (e.pointerType === 'mouse' && e.button !== 0) return;
        ML.unlockAudio();
        ML.pointer(2, e);
      });
      c.addEventListener('pointercancel', function(e) {
        ML.pointer(3, e);
      });
      c.addEventListener('wheel', function(e) {
        // Notches of a wheel: about 100 pixels, or 3 lines, each.
        var notches = e.deltaMode === 0 ? e.deltaY / 100 : e.deltaMode === 1 ? e.deltaY / 3 : e.deltaY;
        _ml_web_wheel(-notches);
        ML.wake();
        e.preventDefault();
      }, {passive: false});
      c.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      // The back and forward buttons of a mouse would leave the page.
      c.addEventListener('mouseup', function(e) { if (e.button === 3 || e.button === 4) e.preventDefault(); });
      var key = function(e, down) {
        var name = ML.gameKey(e.key);
        if (!name) return;
        if (down) ML.unlockAudio();
        ccall('ml_web_key', null, ['string', 'number', 'number', 'number'],
              [name, down ? 1 : 0, e.ctrlKey || e.metaKey ? 1 : 0, e.repeat ? 1 : 0]);
        ML.wake();
        // The game's keys are the game's (Ctrl+Z and Ctrl+Y undo and redo), but the browser
        // keeps its own (F5, F11, Ctrl+R, ...).
        var browsers = /^F\d+$/.test(name) || ((e.ctrlKey || e.metaKey) && name !== 'Z' && name !== 'Y');
        if (!browsers) e.preventDefault();
      };
      window.addEventListener('keydown', function(e) { key(e, true); });
      window.addEventListener('keyup', function(e) { key(e, false); });
      window.addEventListener('blur', function() {
        _ml_web_keys_released();
        ML.wake();
      });
      window.addEventListener('resize', ML.wake);
      // A tab that is hidden may be closed without another word: its files are stored now.
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') ML.storeFiles();
        else ML.wake();
      });
      window.addEventListener('pagehide', ML.storeFiles);
    },

    // The game's name of a key (see Input::KeyPress), or '' for keys the game does not use.
    gameKey: function(key) {
      if (key.length === 1) {
        if (/^[a-z0-9]$/i.test(key)) return key.toUpperCase();
        return {' ': 'Space', '+': 'Plus', '=': 'Plus', '-': 'Minus'}[key] || '';
      }
      if (/^F([1-9]|1[0-2])$/.test(key)) return key;
      var names = {Enter: 'Enter', Escape: 'Escape', GoBack: 'Escape', BrowserBack: 'Escape', Backspace: 'Backspace',
                   Tab: 'Tab', Home: 'Home', ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down'};
      return names[key] || '';
    },

    storeFiles: function() {
      if (ML.syncing) {
        ML.syncAgain = true;
        return;
      }
      ML.syncing = true;
      FS.syncfs(false, function(error) {
        ML.syncing = false;
        if (error) console.warn('Marchlands: the saved game could not be stored in the browser:', error);
        if (ML.syncAgain) {
          ML.syncAgain = false;
          ML.storeFiles();
        }
      });
    },
  },
  $ML__postset: 'ML.init();',

  // --- the canvas -------------------------------------------------------------------------

  // Sizes the canvas's pixels to its size on the page times the device's pixel ratio, and
  // writes four doubles to `out`: its size in logical pixels, then in pixels.
  ml_canvas_measure: function(out) {
    var c = ML.canvas;
    var w = c.clientWidth, h = c.clientHeight, ratio = window.devicePixelRatio || 1;
    var pw = Math.max(1, Math.round(w * ratio)), ph = Math.max(1, Math.round(h * ratio));
    if (c.width !== pw || c.height !== ph) {
      c.width = pw;
      c.height = ph;
      ML.font = '';
    }
    HEAPF64[out >> 3] = w;
    HEAPF64[(out >> 3) + 1] = h;
    HEAPF64[(out >> 3) + 2] = pw;
    HEAPF64[(out >> 3) + 3] = ph;
  },
  // Draws on the kept ground (1) or on the screen (0).
  ml_draw_on_ground: function(ground) {
    if (!ground) {
      ML.target = ML.screen;
      return;
    }
    if (!ML.ground) ML.ground = document.createElement('canvas');
    if (ML.ground.width !== ML.canvas.width || ML.ground.height !== ML.canvas.height) {
      ML.ground.width = ML.canvas.width;
      ML.ground.height = ML.canvas.height;
      ML.font = '';
    }
    ML.target = ML.ground.getContext('2d');
  },
  // The kept ground onto the screen, covering it.
  ml_draw_ground: function() {
    var s = ML.screen;
    s.globalCompositeOperation = 'copy';
    s.globalAlpha = 1;
    s.drawImage(ML.ground, 0, 0);
    s.globalCompositeOperation = 'source-over';
  },
  ml_draw_clear: function(r, g, b) {
    var t = ML.target;
    t.globalCompositeOperation = 'source-over';
    t.globalAlpha = 1;
    t.fillStyle = ML.colour(r, g, b, 1);
    t.fillRect(0, 0, t.canvas.width, t.canvas.height);
  },
  // A rectangle in a colour; `add`: its light adds to what is under it.
  ml_draw_fill: function(x, y, w, h, r, g, b, a, add) {
    var t = ML.target;
    t.globalCompositeOperation = add ? 'lighter' : 'source-over';
    t.globalAlpha = 1;
    t.fillStyle = ML.colour(r, g, b, a);
    t.fillRect(x, y, w, h);
  },
  // Picture `id` stretched over the rectangle, multiplied by the colour, at alpha `a`.
  ml_draw_image: function(id, x, y, w, h, r, g, b, a, add) {
    var image = ML.images[id];
    if (!image) return;
    var t = ML.target;
    t.globalCompositeOperation = add ? 'lighter' : 'source-over';
    t.globalAlpha = Math.min(1, Math.max(0, a));
    t.drawImage(r >= 1 && g >= 1 && b >= 1 ? image : ML.tint(id, r, g, b), x, y, w, h);
  },
  // A text at (x, y), its top-left corner, in `px` pixels; `rim` > 0: with a dark rim that wide.
  ml_draw_text: function(text, px, x, y, r, g, b, a, rim, rr, rg, rb, ra) {
    var t = ML.target, s = UTF8ToString(text);
    var m = ML.setFont(px);
    if (t.font !== ML.font) t.font = ML.font;
    t.globalCompositeOperation = 'source-over';
    t.globalAlpha = 1;
    t.textBaseline = 'alphabetic';
    t.textAlign = 'left';
    if (rim > 0) {
      t.lineJoin = 'round';
      t.lineWidth = rim * 2;
      t.strokeStyle = ML.colour(rr, rg, rb, ra);
      t.strokeText(s, x, y + m.ascent);
    }
    t.fillStyle = ML.colour(r, g, b, a);
    t.fillText(s, x, y + m.ascent);
  },
  // The width and the height of a text in `px` pixels (two doubles at `out`).
  ml_text_size: function(text, px, out) {
    var m = ML.setFont(px);
    HEAPF64[out >> 3] = ML.screen.measureText(UTF8ToString(text)).width;
    HEAPF64[(out >> 3) + 1] = m.height;
  },

  // A picture (RGBA, straight alpha) becomes a canvas; returns its number.
  ml_image_create: function(pixels, w, h) {
    var image = document.createElement('canvas');
    image.width = w;
    image.height = h;
    var data = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(pixels, pixels + w * h * 4)), w, h);
    image.getContext('2d').putImageData(data, 0, 0);
    var id = ML.freeImages.length ? ML.freeImages.pop() : ML.images.length;
    ML.images[id] = image;
    return id;
  },
  ml_image_free: function(id) {
    ML.images[id] = null;
    ML.freeImages.push(id);
    ML.tinted.forEach(function(copy, key) {
      if (key.startsWith(id + ':')) ML.tinted.delete(key);
    });
  },

  // --- sound ------------------------------------------------------------------------------

  // A clip's 16-bit samples, kept until the player's first tap lets the page play sound.
  ml_sound_add: function(name, samples, count, rate) {
    var pcm = HEAP16.subarray(samples >> 1, (samples >> 1) + count);
    var floats = new Float32Array(count);
    for (var i = 0; i < count; i++) floats[i] = pcm[i] / 32768;
    ML.clips.set(UTF8ToString(name), {samples: floats, rate: rate, buffer: null});
  },
  // Channel `source` plays the clip, instead of what it played.
  ml_sound_play__deps: ['ml_sound_stop'],
  ml_sound_play: function(source, name) {
    _ml_sound_stop(source);
    if (!ML.audio || ML.audio.state !== 'running') return;
    var buffer = ML.buffer(UTF8ToString(name));
    if (!buffer) return;
    var node = ML.audio.createBufferSource();
    node.buffer = buffer;
    node.connect(ML.gain);
    node.onended = function() {
      if (ML.playing.get(source) === node) ML.playing.delete(source);
    };
    ML.playing.set(source, node);
    node.start();
  },
  ml_sound_stop: function(source) {
    var node = ML.playing.get(source);
    if (!node) return;
    ML.playing.delete(source);
    node.stop();
  },
  ml_sound_volume: function(gain) {
    ML.volume = gain;
    if (ML.gain) ML.gain.gain.value = gain;
  },

  // --- the page ---------------------------------------------------------------------------

  // Takes the canvas (the page's element with id "canvas"), listens to the player and starts
  // the frames.
  ml_page_start: function() {
    // Whether files are still on their way to the browser's storage (a test waits for them).
    Module['storingFiles'] = function() { return ML.syncing || ML.syncAgain; };
    ML.canvas = Module['canvas'] || document.getElementById('canvas');
    ML.screen = ML.canvas.getContext('2d', {alpha: false});
    ML.target = ML.screen;
    ML.listen();
    ML.wake();
  },
  ml_page_log_error: function(line) {
    console.error(UTF8ToString(line));
  },
  // The game asks for full screen (1) or a window (0); the browser may refuse without a word.
  ml_page_fullscreen: function(on) {
    var request = on ? document.documentElement.requestFullscreen && document.documentElement.requestFullscreen()
                     : document.fullscreenElement && document.exitFullscreen();
    if (request && request.catch) request.catch(function() {});
  },
  ml_page_is_fullscreen: function() {
    return document.fullscreenElement ? 1 : 0;
  },
  ml_page_ask: function(question, text, answer, size) {
    var given = window.prompt(UTF8ToString(question), UTF8ToString(text));
    if (given === null) return -1;
    return stringToUTF8(given, answer, size);
  },
  ml_page_open: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
    return 1;
  },

  // --- the data folder --------------------------------------------------------------------

  // Mounts the browser's lasting storage at `path` and reads what it keeps there; then calls
  // ml_web_files_ready (1: read, 0: the game runs with files that last only while the page is open).
  ml_files_mount__deps: ['$FS', '$IDBFS'],
  ml_files_mount: function(path) {
    var folder = UTF8ToString(path);
    try {
      FS.mkdirTree(folder);
      FS.mount(IDBFS, {}, folder);
    } catch (e) {
      console.warn('Marchlands: no lasting storage in this browser:', e);
      _ml_web_files_ready(0);
      return;
    }
    FS.syncfs(true, function(error) {
      if (error) console.warn('Marchlands: the saved game could not be read from the browser:', error);
      _ml_web_files_ready(error ? 0 : 1);
    });
  },
  // A file of the data folder was written or moved aside: stored now.
  ml_files_changed: function() {
    ML.storeFiles();
  },
};

autoAddDeps(LibraryMarchlands, '$ML');
mergeInto(LibraryManager.library, LibraryMarchlands);
