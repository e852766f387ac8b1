// The page side of the browser front end, put in front of the program's
// generated JavaScript. It owns the canvas, the keyboard buffer, the sound
// and the clock, starts the program with the page's parameters as its command
// line, and says so on the page when the program has ended.
//
// The page provides: a <canvas id="screen"> that the style sheet sizes to
// its place on the page (the canvas's own size follows it, in the device's
// pixels; the program paints its picture for that size), an
// element #title for the window's title, #message for the program's error
// lines, #output for what it prints (--help, --version), a hidden #ended (the
// end line with its link to play again), and #spoken, a visually hidden live
// region that the program's text reaches screen readers through, inside the
// canvas (its fallback content, never drawn): an application with nothing in
// it but a name and a click looks like a button to a screen reader (Orca
// stays in its browse mode there and takes the answer letters, y among them,
// for its own commands), and one holding the game's words is a widget whose
// keys are its own.
//
// For screen readers: the canvas takes the focus as the page loads (so keys
// reach the game without a click); at each wait for a key the rows of the
// text grid that changed are put in #spoken; Alt+B, which never reaches the
// game, puts the whole text grid there, the board described as it reads.
//
// Its buttons with a data-key attribute (the on-screen keys) press that key.

var ItumaPage = (function () {
  'use strict';

  // The program says how many keys the keyboard buffer holds when it opens.
  let keyBufferSize = 0;
  // Keys that are only modifiers, which the program never reads.
  const modifierKeys = new Set([
    'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'CapsLock', 'NumLock', 'ScrollLock',
    'Dead', 'Process', 'Compose', 'Unidentified',
  ]);
  const kShift = 1;
  const kCtrl = 2;

  // The page loads this script while it is still being read: the elements
  // are looked up when first needed, and the program starts once they are all
  // there.
  let canvas = null;
  let context = null;
  let devicePixels = false;  // the browser tells the canvas's size in device pixels

  const keys = [];
  const presses = [];  // presses of the pointer on the canvas, in its pixels
  let wakeOnKey = null;  // resolves the wait in progress, if a key may end it
  let wakeOnResize = null;  // resolves the wait in progress: the picture is made anew
  let audio = null;
  let gain = null;
  let sounding = null;
  let image = null;  // the program's picture, a view on its memory
  let hasEnded = false;

  // The clock: seconds since the local midnight at which the page started,
  // carried on by the monotonic performance.now().
  const startDate = new Date();
  const startMs = performance.now();
  const startSeconds = startDate.getHours() * 3600 + startDate.getMinutes() * 60 +
      startDate.getSeconds() + startDate.getMilliseconds() / 1000;

  // Milestones of the start, in performance.now() milliseconds since the
  // navigation began: this script runs, the program starts, its first picture.
  const page = {
    scriptAt: performance.now(),
    programAt: null,
    firstFrameAt: null,
  };

  // --- Keys -------------------------------------------------------------

  // Whether a keydown event goes to the program, which turns its key name
  // into a PC key (KeyNames.cpp). The browser keeps its own: its shortcuts
  // (with Alt or the system key, or Ctrl with anything but a letter), full
  // screen (F11) and its developer tools (F12), and the modifiers alone.
  function forTheProgram(event) {
    if (event.isComposing || modifierKeys.has(event.key)) return false;
    if (event.key === 'F11' || event.key === 'F12') return false;
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    if ((event.altKey || event.metaKey) && !altGraph) return false;
    if (event.ctrlKey && !altGraph && !/^[A-Za-z]$/.test(event.key)) return false;
    return true;
  }

  // Alt+B: the page's own key (the browser keeps Alt for itself, so the
  // game never reads it), which says the whole screen.
  function describesTheBoard(event) {
    return event.altKey && !event.ctrlKey && !event.metaKey && (event.code === 'KeyB' || event.key === 'b');
  }

  function onKeyDown(event) {
    if (describesTheBoard(event)) {
      event.preventDefault();
      say(screenText || '');
      return;
    }
    if (!forTheProgram(event)) return;
    event.preventDefault();
    startAudio();
    const altGraph = event.getModifierState && event.getModifierState('AltGraph');
    const modifiers = (event.shiftKey ? kShift : 0) | (event.ctrlKey && !altGraph ? kCtrl : 0);
    if (keys.length < keyBufferSize) keys.push({name: event.key, modifiers: modifiers});
    if (wakeOnKey) wakeOnKey();
  }

  // A key of the page's on-screen keys: the key name it bears, as a
  // keyboard's keydown would give it.
  function onScreenKey(event) {
    const button = event.target.closest && event.target.closest('[data-key]');
    if (!button || hasEnded) return;
    event.preventDefault();
    startAudio();
    if (keys.length < keyBufferSize) keys.push({name: button.dataset.key, modifiers: 0});
    if (wakeOnKey) wakeOnKey();
  }

  // A press on the canvas (mouse, pen or finger), in the canvas's own
  // pixels, which are the device's: the program finds the frame's pixel
  // through the scaler's inverse.
  function onPress(event) {
    if (hasEnded || (event.pointerType === 'mouse' && event.button !== 0)) return;
    event.preventDefault();
    startAudio();
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    const x = Math.floor((event.clientX - box.left) * canvas.width / box.width);
    const y = Math.floor((event.clientY - box.top) * canvas.height / box.height);
    if (presses.length < keyBufferSize) presses.push({x: x, y: y});
    if (wakeOnKey) wakeOnKey();
  }

  // --- Sound ------------------------------------------------------------

  // Browsers allow sound only after a gesture: the first key press makes the
  // audio context. It is suspended whenever no tone sounds, since a running
  // context keeps the browser computing silence.
  function startAudio() {
    if (audio) return;
    try {
      audio = new AudioContext();
      gain = audio.createGain();
      gain.gain.value = 0.1;  // a square wave at full scale is harsh
      gain.connect(audio.destination);
      audio.suspend();
    } catch (e) {
      audio = null;  // no sound on this browser; the game goes on
    }
  }

  // --- What screen readers are told ---------------------------------------

  let screenText = '';  // the whole text grid, as the program last said it
  let spoken = null;

  // The live region's text, said anew even when it is the same as before.
  function say(text) {
    if (!spoken) spoken = document.getElementById('spoken');
    if (!spoken) return;
    spoken.textContent = '';
    const line = document.createElement('p');
    line.textContent = text;
    spoken.appendChild(line);
  }

  function showOutput(text) {
    const out = document.getElementById('output');
    if (!out) return;
    out.textContent += text + '\n';
    out.hidden = false;
  }

  // --- The program's end ------------------------------------------------

  function showMessage(text) {
    const line = document.getElementById('message');
    if (!line) return;
    line.textContent = line.textContent ? line.textContent + '\n' + text : text;
    line.hidden = false;
  }

  function showEnded() {
    if (hasEnded) return;
    hasEnded = true;
    window.removeEventListener('keydown', onKeyDown);
    const line = document.getElementById('ended');
    if (line) line.hidden = false;
  }

  // --- The canvas's size ------------------------------------------------

  // The canvas holds as many pixels as the screen shows for its place on
  // the page: its CSS size times devicePixelRatio, exactly where the browser
  // says so (devicePixelContentBoxSize).
  function theCanvas() {
    if (!canvas) {
      canvas = document.getElementById('screen');
      // Desynchronized: what is put on the canvas goes to the screen without
      // a frame of the page's own (no layout, paint and commit of the page
      // for each clock second; the browser's repainting was most of the
      // board's idle time). Browsers that do not know it ignore it.
      context = canvas.getContext('2d', {alpha: false, desynchronized: true});
      canvas.addEventListener('pointerdown', onPress);
      fit(null);
      if (typeof ResizeObserver === 'function') {
        const observer = new ResizeObserver(function (entries) {
          fit(devicePixels ? entries[0] : null);
        });
        try {
          observer.observe(canvas, {box: 'device-pixel-content-box'});
          devicePixels = true;
        } catch (e) {
          observer.observe(canvas);
        }
      }
      window.addEventListener('resize', function () {
        fit(null);
      });
    }
    return canvas;
  }

  function fit(entry) {
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    let width = Math.round(box.width * ratio);
    let height = Math.round(box.height * ratio);
    // The browser's own count where it agrees (it knows how the box's edges
    // fall on the screen's pixels); an emulated ratio is not in it.
    const exact = entry && entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
    if (exact && Math.abs(exact.inlineSize - width) <= 1 && Math.abs(exact.blockSize - height) <= 1) {
      width = exact.inlineSize;
      height = exact.blockSize;
    }
    width = Math.max(width, 1);
    height = Math.max(height, 1);
    if (width === canvas.width && height === canvas.height) return;
    canvas.width = width;
    canvas.height = height;
    image = null;
    if (wakeOnResize) wakeOnResize();
  }

  // --- Starting the program ---------------------------------------------

  // ?computer=north&level=3 becomes --computer north --level 3.
  function programArguments() {
    const args = [];
    new URLSearchParams(window.location.search).forEach(function (value, name) {
      if (name === 'room') return;  // the room's page (Room.js, in ituma_room.js)
      args.push('--' + name);
      if (value !== '') args.push(value);
    });
    if (typeof ItumaRoom !== 'undefined' && ItumaRoom.active()) args.push('--join', window.location.href);
    return args;
  }

  // A room's page (?room=) has the room's side of the page too, Room.js,
  // which the build puts in ituma_room.js so that no other page downloads
  // it. It is fetched at once, beside the program's .wasm, and the program
  // starts once it has run.
  let roomScript = null;
  if (new URLSearchParams(window.location.search).has('room') && typeof ItumaRoom === 'undefined') {
    roomScript = new Promise(function (resolve, reject) {
      const script = document.createElement('script');
      script.src = 'ituma_room.js';
      script.onload = resolve;
      script.onerror = function () {
        reject(new Error('the room\'s script (ituma_room.js) did not load'));
      };
      document.head.appendChild(script);
    });
  }

  function start() {
    if (document.readyState === 'loading') {
      document.addEventListener('DOMContentLoaded', start);
      return;
    }
    if (roomScript) {
      const loading = roomScript;
      roomScript = null;
      loading.then(start, stopped);
      return;
    }
    page.programAt = performance.now();
    // The keys go to the canvas from the start, as a screen reader expects.
    const screen = document.getElementById('screen');
    if (screen) screen.focus({preventScroll: true});
    const args = ['ituma'].concat(programArguments());
    const argv = _malloc(4 * (args.length + 1));
    args.forEach(function (arg, i) {
      const size = lengthBytesUTF8(arg) + 1;
      const text = _malloc(size);
      stringToUTF8(arg, text, size);
      HEAP32[(argv >> 2) + i] = text;
    });
    HEAP32[(argv >> 2) + args.length] = 0;
    let result;
    try {
      // The program runs until its first wait, where Asyncify unwinds it;
      // from then on its end is Asyncify's promise.
      result = _main(args.length, argv);
      if (Asyncify.currData) result = Asyncify.whenDone();
    } catch (e) {
      stopped(e);
      return;
    }
    Promise.resolve(result).then(showEnded, stopped);
  }

  function stopped(error) {
    console.error(error);
    showMessage(String(error));
    showEnded();
  }

  window.addEventListener('keydown', onKeyDown);
  document.addEventListener('pointerdown', onScreenKey);
  // A screen reader presses a button with a click of its own (no pointer, no
  // count of clicks): the same key.
  document.addEventListener('click', function (event) {
    if (event.detail === 0) onScreenKey(event);
  });

  // --- What the program calls ---------------------------------------------

  page.open = function (title, bufferSize) {
    keyBufferSize = bufferSize;
    if (!title) return;
    document.title = title;
    const heading = document.getElementById('title');
    if (heading) heading.textContent = title;
  };

  // The program's picture, `canvasWidth` x `canvasHeight` RGBA pixels at
  // `rgba`, of which the rectangle x, y, width, height changed. A picture
  // for a size the canvas no longer has is left: a new one follows.
  page.show = function (rgba, canvasWidth, canvasHeight, x, y, width, height) {
    theCanvas();
    if (canvasWidth !== canvas.width || canvasHeight !== canvas.height) return;
    if (!image || image.data.buffer !== HEAPU8.buffer || image.rgba !== rgba) {
      const data = new Uint8ClampedArray(HEAPU8.buffer, rgba, canvasWidth * canvasHeight * 4);
      image = {data: data, rgba: rgba, picture: new ImageData(data, canvasWidth, canvasHeight)};
    }
    context.putImageData(image.picture, 0, 0, x, y, width, height);
    if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
  };

  page.canvasWidth = function () {
    return theCanvas().width;
  };

  page.canvasHeight = function () {
    return theCanvas().height;
  };

  page.pollKey = function () {
    return keys.length ? keys.shift() : null;
  };

  page.pollPress = function () {
    return presses.length ? presses.shift() : null;
  };

  // Lines of a room (Room.js) end a wait for a key as a key does.
  function roomWaiting() {
    return typeof ItumaRoom !== 'undefined' && ItumaRoom.waiting();
  }

  page.keyWaiting = function () {
    return keys.length > 0 || presses.length > 0 || roomWaiting();
  };

  // The room's lines have come: the wait for a key in progress ends.
  page.wake = function () {
    if (wakeOnKey) wakeOnKey();
  };

  // Resolves after `milliseconds` (never when negative), at the next key
  // when `untilKey`, or when the canvas is resized. Nothing runs meanwhile:
  // the browser sleeps.
  page.wait = function (milliseconds, untilKey) {
    return new Promise(function (resolve) {
      let timer = null;
      function done() {
        if (timer !== null) clearTimeout(timer);
        wakeOnKey = null;
        wakeOnResize = null;
        resolve();
      }
      wakeOnResize = done;
      if (untilKey) {
        if (keys.length || presses.length || roomWaiting()) {
          resolve();
          return;
        }
        wakeOnKey = done;
      }
      if (milliseconds >= 0) timer = setTimeout(done, milliseconds);
    });
  };

  page.now = function () {
    return startSeconds + (performance.now() - startMs) / 1000;
  };

  // A square wave of `hz` for `seconds`; a new tone cuts the one playing.
  page.tone = function (hz, seconds) {
    startAudio();
    if (!audio) return;
    if (sounding) {
      try {
        sounding.stop();
      } catch (e) {
        // already stopped
      }
    }
    const oscillator = audio.createOscillator();
    oscillator.type = 'square';
    oscillator.frequency.value = hz;
    oscillator.connect(gain);
    // The context's time stands still while it is suspended: the tone
    // starts when the context runs again, and lasts its whole length.
    const at = audio.currentTime;
    oscillator.start(at);
    oscillator.stop(at + seconds);
    oscillator.onended = function () {
      oscillator.disconnect();
      if (sounding !== oscillator) return;
      sounding = null;
      audio.suspend();
    };
    sounding = oscillator;
    audio.resume();
  };

  // The whole screen as it is now, for Alt+B, said only when asked.
  page.setScreen = function (screen) {
    screenText = screen;
  };

  // The rows of the text grid that changed, one a line, and the whole grid.
  page.announce = function (changed, screen) {
    screenText = screen;
    say(changed);
  };

  // The whole text grid as the program last said it (what Alt+B reads).
  page.screen = function () {
    return screenText;
  };

  page.output = showOutput;
  page.ended = showEnded;
  page.message = showMessage;
  page.start = start;
  page.stopped = stopped;
  return page;
})();

Module['noInitialRun'] = true;
Module['print'] = function (text) {
  console.log(text);
  ItumaPage.output(text);
};
Module['printErr'] = function (text) {
  console.error(text);
  ItumaPage.message(text);
};
Module['onRuntimeInitialized'] = function () {
  ItumaPage.start();
};
Module['onAbort'] = function (what) {
  ItumaPage.stopped(what);
};
