// The browser build in Debian's chromium, driven by playwright-core, against
// the site served on 127.0.0.1 by Python's static file server. The picture on
// the canvas is read back as palette indices (at the middle of each frame
// pixel's place in the 4:3 picture, which at two canvas pixels a frame pixel
// or more is that frame pixel's alone) and compared with the headless run's
// screenshot after the same keys: both show the same software screen. The
// strokes of the font are measured along a text line at several viewports
// and device pixel ratios: every stroke as wide as every other.
//
// Usage: node browser.test.mjs SITE_DIR ITUMA_EN ITUMA_FR [FIGURES_FILE]
// Exits 77 (skipped) when the browser or its driver is not installed here; a
// helper that is installed but ends early (the static server, chromium)
// fails the run at once with that helper's own message.
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';
import assert from 'node:assert/strict';

import {chromiumPath, launch, launchPersistent, requireSite} from './chromium.mjs';
import {decodePng} from './png.mjs';

const [siteDir, ituma_en, ituma_fr, figuresFile] = process.argv.slice(2);
requireSite(siteDir);

const kWidth = 640;
const kHeight = 350;
const kPalette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];
// The players' clocks (text row 2) run in real time in the browser and in
// virtual time in the headless run: pictures of a game are compared without them.
const kClockRow = {x: 0, y: 14, width: kWidth, height: 14};
const kTitleSeconds = 9;  // the title's pauses before the menu reads keys

// --- The headless run's picture ---------------------------------------------

const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ituma-web-'));
const profile = path.join(scratch, 'profile');  // the browser's new, empty user data

// The palette indices of the headless run's screen after `keys`.
function headlessPicture(program, keys, options = []) {
  const file = path.join(scratch, `shot-${Math.random().toString(36).slice(2)}.png`);
  execFileSync(program, [...options, '--headless', '--keys', keys, '--screenshot', file],
      {stdio: ['ignore', 'ignore', 'inherit']});
  const png = decodePng(fs.readFileSync(file));
  assert.equal(png.width, kWidth);
  assert.equal(png.height, kHeight);
  const indices = new Uint8Array(kWidth * kHeight);
  for (let i = 0; i < indices.length; ++i) {
    const rgb = (png.rgb[3 * i] << 16) | (png.rgb[3 * i + 1] << 8) | png.rgb[3 * i + 2];
    indices[i] = kPalette.indexOf(rgb);
  }
  return indices;
}

// --- The page ---------------------------------------------------------------

let server;
let origin;
let browser;  // the browser's one context

// Python's static server on a free port of 127.0.0.1. It fails, with what
// the server wrote, when the server ends before it says which port it took.
function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0', '--directory', siteDir], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    child.on('error', reject);
    let text = '';
    let errors = '';
    let started = false;
    child.stderr.on('data', (chunk) => {
      errors += chunk;
    });
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const port = /port (\d+)/.exec(text);
      if (port && !started) {
        started = true;
        resolve({child, origin: `http://127.0.0.1:${port[1]}`});
      }
    });
    child.on('exit', (code, signal) => {
      const how = signal ? `was killed by ${signal}` : `exited with status ${code}`;
      const message = `the static server (python3 -m http.server) ${how}: ${errors.trim() || 'no message'}`;
      if (!started) reject(new Error(message));
      else if (!stopping) failNow(message);
    });
    setTimeout(() => reject(new Error(`the static server did not start in 10 s: ${errors.trim()}`)), 10000);
  });
}

let stopping = false;  // set when the tests end the helpers themselves

// A helper that ended in the middle of the tests: every test after it would
// fail for that reason alone, so the run stops here with its message.
function failNow(message) {
  console.error(`Bail out! ${message}`);
  process.exit(1);
}

// Counts the oscillators the page makes, keeping each for a look at its wave,
// and keeps the audio contexts it makes.
function watchOscillators() {
  window.__oscillators = [];
  window.__contexts = [];
  const Base = window.AudioContext;
  window.AudioContext = class extends Base {
    constructor(...args) {
      super(...args);
      window.__contexts.push(this);
    }
  };
  const make = Base.prototype.createOscillator;
  Base.prototype.createOscillator = function () {
    const oscillator = make.call(this);
    window.__oscillators.push(oscillator);
    return oscillator;
  };
}

async function openPage(file) {
  const page = await browser.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.errors = errors;
  await page.addInitScript(watchOscillators);
  await page.goto(`${origin}/${file}`);
  return page;
}

// The largest 4:3 rectangle in a canvas of width x height, centred.
function pictureIn(width, height) {
  const w = width * 3 <= height * 4 ? width : Math.floor((height * 4) / 3);
  const h = width * 3 <= height * 4 ? Math.floor((width * 3) / 4) : height;
  return {x: Math.floor((width - w) / 2), y: Math.floor((height - h) / 2), w, h};
}

// The canvas as palette indices of the frame's 640 x 350 pixels (255 for a
// colour outside the palette).
async function canvasPicture(page, palette = kPalette) {
  const text = await page.evaluate(([palette, pictureInText, kWidth, kHeight]) => {
    const pictureIn = eval(pictureInText);
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    const r = pictureIn(canvas.width, canvas.height);
    const index = new Map(palette.map((rgb, i) => [rgb, i]));
    let out = '';
    for (let y = 0; y < kHeight; ++y) {
      const cy = r.y + Math.floor(((y + 0.5) * r.h) / kHeight);
      for (let x = 0; x < kWidth; ++x) {
        const i = 4 * (cy * canvas.width + r.x + Math.floor(((x + 0.5) * r.w) / kWidth));
        const found = index.get((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
        out += String.fromCharCode(found === undefined ? 255 : found);
      }
    }
    return out;
  }, [palette, `(${pictureIn.toString()})`, kWidth, kHeight]);
  return Uint8Array.from(text, (c) => c.charCodeAt(0));
}

function inside(x, y, r) {
  return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

// Where two pictures differ, outside the `ignored` rectangles.
function difference(actual, expected, ignored = []) {
  let count = 0;
  let first = null;
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      const i = y * kWidth + x;
      if (actual[i] === expected[i] || ignored.some((r) => inside(x, y, r))) continue;
      if (!first) first = {x, y, actual: actual[i], expected: expected[i]};
      ++count;
    }
  }
  return {count, first};
}

// Waits until the canvas shows `expected`; fails with the last difference.
async function expectPicture(page, expected, {ignored = [], timeout = 5000, what = 'the screen'} = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    last = difference(await canvasPicture(page), expected, ignored);
    if (last.count === 0) return;
    if (Date.now() > end) break;
    await page.waitForTimeout(100);
  }
  assert.fail(`${what}: ${last.count} pixels differ, first at (${last.first.x}, ${last.first.y}): ` +
      `colour ${last.first.actual} instead of ${last.first.expected}`);
}

async function oscillators(page) {
  return page.evaluate(() => window.__oscillators.map((o) => ({type: o.type, hz: o.frequency.value})));
}

async function ended(page) {
  return page.evaluate(() => !document.getElementById('ended').hidden);
}

// --- Measures -----------------------------------------------------------------

const figures = {};

// The CPU seconds used so far by the browser's renderer processes.
function rendererCpuSeconds() {
  const ticks = Number(execFileSync('getconf', ['CLK_TCK'], {encoding: 'utf8'}));
  const processes = new Map();
  for (const pid of fs.readdirSync('/proc').filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      // Chromium rewrites the command lines of the processes it forks: one
      // text, read as such.
      const cmdline = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' ');
      processes.set(Number(pid), {parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]), cmdline});
    } catch (e) {
      // gone meanwhile
    }
  }
  // Ours is the browser process started on our profile.
  const roots = [...processes].filter(([, p]) =>
    p.cmdline.includes(`--user-data-dir=${profile}`) && !p.cmdline.includes('--type=')).map(([pid]) => pid);
  const descends = (pid) => {
    for (let p = pid; p > 1; p = processes.get(p)?.parent ?? 0) if (roots.includes(p)) return true;
    return false;
  };
  const renderers = [...processes].filter(([pid, p]) => p.cmdline.includes('--type=renderer') && descends(pid));
  assert.ok(renderers.length > 0, 'no renderer process found');
  return renderers.reduce((sum, [, p]) => sum + p.cpu, 0) / ticks;
}

// The milliseconds from the navigation to the program's first picture, of
// every page that showed the menu (the first load of each edition is cold).
async function recordFirstFrame(page, edition) {
  const at = await page.evaluate(() => ItumaPage.firstFrameAt);
  assert.ok(at !== null, 'no picture was shown');
  const name = `${edition}-first-frame-ms`;
  figures[name] = figures[name] ? `${figures[name]} ${at.toFixed(1)}` : at.toFixed(1);
}

// The share of one core the renderer takes over `seconds`, after a moment
// for the work of the last key (and the compiler's) to settle.
async function idleCpuPercent(page, seconds) {
  await page.waitForTimeout(2000);
  const cpu0 = rendererCpuSeconds();
  const t0 = Date.now();
  await page.waitForTimeout(seconds * 1000);
  return (100 * (rendererCpuSeconds() - cpu0)) / ((Date.now() - t0) / 1000);
}

// --- The tests ----------------------------------------------------------------

before(async () => {
  ({child: server, origin} = await startServer());
  try {
    browser = await launchPersistent(profile, {
      // Two device pixels a CSS pixel: two canvas pixels a frame pixel or
      // more, which the comparison with the headless pictures needs.
      viewport: {width: 1024, height: 800},
      deviceScaleFactor: 2,
    });
  } catch (e) {
    // chromium is installed (or the run was skipped above): its not starting
    // is a fault of this machine that the run must show, with its own words.
    stopping = true;
    server.kill();
    failNow(`chromium (${chromiumPath}) did not start: ${e.message}`);
  }
  browser.on('close', () => {
    if (!stopping) failNow('chromium ended in the middle of the tests');
  });
});

after(async () => {
  stopping = true;
  if (browser) await browser.close();
  if (server) server.kill();
  fs.rmSync(scratch, {recursive: true, force: true});
  for (const edition of ['en', 'fr']) {
    const bytes = ['js', 'wasm'].map((ext) => fs.statSync(path.join(siteDir, `ituma_${edition}.${ext}`)).size);
    figures[`${edition}-js-bytes`] = bytes[0];
    figures[`${edition}-wasm-bytes`] = bytes[1];
    figures[`${edition}-download-kb`] = Math.round((bytes[0] + bytes[1]) / 1024);
  }
  // The program's first picture against the page that downloads nothing,
  // in this run: its last (warm) load's.
  const firstFrames = String(figures['en-first-frame-ms'] ?? '').split(' ').filter(Boolean).map(Number);
  const empty = figures['static-page-first-frame-ms'];
  if (firstFrames.length && empty > 0)
    figures['first-frame-over-static-page'] = (firstFrames[firstFrames.length - 1] / empty).toFixed(2);
  const lines = Object.entries(figures).map(([name, value]) =>
    `${name}: ${typeof value === 'number' && !Number.isInteger(value) ? value.toFixed(2) : value}`);
  console.log(lines.join('\n'));
  if (figuresFile) fs.writeFileSync(figuresFile, lines.join('\n') + '\n');
});

// What the game's page is measured against, in the same run: a page that
// downloads nothing and paints a canvas of the same size once (its first
// picture, and the renderer's CPU while it stands), and one that changes a
// clock's worth of it once a second, as the board does.
describe('measure: pages without the program', () => {
  const html = (tick) => `<!DOCTYPE html><html><body style="margin:0;background:#000">
<canvas id="c" style="width:100vw;height:100vh"></canvas><script>
const canvas = document.getElementById('c');
canvas.width = Math.round(innerWidth * devicePixelRatio);
canvas.height = Math.round(innerHeight * devicePixelRatio);
const context = canvas.getContext('2d');
const image = context.createImageData(canvas.width, canvas.height);
for (let i = 3; i < image.data.length; i += 4) image.data[i] = 255;
context.putImageData(image, 0, 0);
window.firstFrameAt = performance.now();
let second = 0;
if (${tick}) setInterval(() => {
  second++;
  for (let y = 40; y < 80; y++) for (let x = 100; x < 260; x++) image.data[(y * canvas.width + x) * 4 + 1] = (second * 40) & 255;
  context.putImageData(image, 0, 0, 100, 40, 160, 40);
}, 1000);
</script></body></html>`;
  for (const [name, tick] of [['static', false], ['ticking', true]]) {
    test(`a ${name} page: its first picture and the renderer's CPU`, async () => {
      const page = await browser.newPage();
      await page.route(`${origin}/${name}.html`, (route) =>
        route.fulfill({contentType: 'text/html', body: html(tick)}));
      await page.goto(`${origin}/${name}.html`);
      await page.waitForFunction(() => window.firstFrameAt !== undefined);
      figures[`${name}-page-first-frame-ms`] = await page.evaluate(() => window.firstFrameAt);
      figures[`${name}-page-idle-cpu-percent`] = await idleCpuPercent(page, 8);
      await page.close();
    });
  }
});

describe('English page', () => {
  let page;
  const menu = () => headlessPicture(ituma_en, '');
  const board = () => headlessPicture(ituma_en, 'ENTER');

  before(async () => {
    page = await openPage('en.html');
  });
  after(async () => {
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test("the title and the menu appear, under the window's title (the time to the first frame is measured)", async () => {
    await expectPicture(page, menu(), {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
    assert.equal(await page.title(), 'ITUMA V.1.9');
    assert.equal(await page.textContent('#title'), 'ITUMA V.1.9');
    await recordFirstFrame(page, 'en');
  });

  test("measure: the renderer's CPU while the menu waits for a key", async () => {
    figures['menu-idle-cpu-percent'] = await idleCpuPercent(page, 8);
  });

  test('ENTER starts a game on the board', async () => {
    await page.keyboard.press('Enter');
    await expectPicture(page, board(), {ignored: [kClockRow], what: 'the board'});
  });

  test('a wrong key starts the tone, a square wave of 330 Hz, once per key', async () => {
    const before = (await oscillators(page)).length;
    for (const key of ['x', 'ArrowUp', 'F1']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(1500);  // the hint stays a while
    }
    const made = (await oscillators(page)).slice(before);
    assert.deepEqual(made, Array(3).fill({type: 'square', hz: 330}));
    // The sound ran for the three tones of a clock tick each, then stopped.
    const audio = await page.evaluate(() => window.__contexts.map((c) => ({state: c.state, time: c.currentTime})));
    assert.equal(audio.length, 1);
    assert.equal(audio[0].state, 'suspended');
    assert.ok(audio[0].time >= 3 / 18.2065 - 0.01, `the sound ran for ${audio[0].time} s only`);
  });

  test('a move is played and the counts change', async () => {
    const keys = 'ENTER ENTER y';
    for (const key of ['Enter', 'Enter', 'y']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(400);
    }
    const played = headlessPicture(ituma_en, `ENTER x UP F1 ${keys}`);
    assert.ok(difference(played, board(), [kClockRow]).count > 0, 'the move changes nothing on the board');
    await expectPicture(page, played, {ignored: [kClockRow], timeout: 10000, what: 'the board after the move'});
  });

  test("measure: the renderer's CPU while a turn waits, its clock running", async () => {
    figures['turn-idle-cpu-percent'] = await idleCpuPercent(page, 8);
  });

  test('ESC abandons the game', async () => {
    await page.keyboard.press('Escape');
    const abandoned = headlessPicture(ituma_en, 'ENTER x UP F1 ENTER ENTER y ESC');
    await expectPicture(page, abandoned, {ignored: [kClockRow], timeout: 10000, what: 'the abandoned game'});
    assert.equal(await ended(page), false);
  });
});

describe('the end of the program', () => {
  // End from the menu: the English program shows its farewell screen and
  // ends at the next key; the French one ends at once.
  for (const [edition, program, keys, headlessKeys] of [
    ['en', () => ituma_en, ['Space', 'Space', 'Enter', 'x'], 'SPACE SPACE ENTER x'],
    ['fr', () => ituma_fr, ['Space', 'Space', 'Enter'], 'SPACE SPACE ENTER'],
  ]) {
    test(`${edition}: the menu, then End: the last screen stays and the page says that the game has ended`,
        async () => {
          const page = await openPage(`${edition}.html`);
          await expectPicture(page, headlessPicture(program(), ''),
              {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
          await recordFirstFrame(page, edition);
          if (edition === 'fr') assert.equal(await page.title(), 'ITUMA V.1.6');
          for (const key of keys) {
            assert.equal(await ended(page), false);
            await page.keyboard.press(key);
            await page.waitForTimeout(300);
          }
          await page.waitForFunction(() => !document.getElementById('ended').hidden, null, {timeout: 10000});
          await expectPicture(page, headlessPicture(program(), headlessKeys), {what: 'the last screen'});
          assert.equal(await page.getAttribute('#ended a', 'href'), '');
          assert.deepEqual(page.errors, []);
          await page.close();
        });
  }
});

describe('the picture on the page', () => {
  // The strokes of one text line of the menu, one frame pixel wide each:
  // their light (how much of a canvas pixel each covers, summed across the
  // stroke) is the frame's width times the scale, the same for all.
  async function strokeWidths(page) {
    const menu = headlessPicture(ituma_en, '');
    const size = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const box = c.getBoundingClientRect();
      return {width: c.width, height: c.height, css: box.width, ratio: window.devicePixelRatio};
    });
    const r = pictureIn(size.width, size.height);
    const f = r.w / kWidth;
    // A text row of the menu with single-pixel strokes, and a canvas row
    // that shows that frame row alone.
    let best = null;
    for (let y = 0; y < kHeight; ++y) {
      const counts = new Map();
      for (let x = 0; x < kWidth; ++x) counts.set(menu[y * kWidth + x], (counts.get(menu[y * kWidth + x]) || 0) + 1);
      const background = [...counts.entries()].sort((a, b) => b[1] - a[1])[0][0];
      const lit = (x) => x >= 0 && x < kWidth && menu[y * kWidth + x] !== background;
      const strokes = [];
      for (let x = 2; x < kWidth - 2; ++x) {
        if (lit(x) && !lit(x - 1) && !lit(x - 2) && !lit(x + 1) && !lit(x + 2)) strokes.push(x);
      }
      let row = -1;
      for (let cy = r.y; cy < r.y + r.h && row < 0; ++cy) {
        const top = ((cy - r.y) * kHeight) / r.h;
        const bottom = ((cy - r.y + 1) * kHeight) / r.h;
        if (top >= y && bottom <= y + 1) row = cy;
      }
      if (row >= 0 && (!best || strokes.length > best.strokes.length)) best = {y, row, background, strokes};
    }
    assert.ok(best && best.strokes.length >= 5, 'a text row with single-pixel strokes');
    const pixels = await page.evaluate((row) => {
      const c = document.getElementById('screen');
      return Array.from(c.getContext('2d').getImageData(0, row, c.width, 1).data);
    }, best.row);
    const rgb = (i) => [pixels[4 * i], pixels[4 * i + 1], pixels[4 * i + 2]];
    const bg = kPalette[best.background];
    const widths = best.strokes.map((x) => {
      const fg = kPalette[menu[best.y * kWidth + x]];
      const channels = (c) => [(c >> 16) & 255, (c >> 8) & 255, c & 255];
      const [b, g] = [channels(bg), channels(fg)];
      const span = g.reduce((sum, v, k) => sum + Math.abs(v - b[k]), 0);
      let light = 0;
      for (let i = Math.floor((x - 1) * f); i < Math.ceil((x + 2) * f); ++i) {
        const p = rgb(r.x + i);
        const d = p.reduce((sum, v, k) => sum + Math.abs(v - b[k]), 0);
        light += Math.min(1, d / span);
      }
      return light;
    });
    return {size, f, widths};
  }

  test('every font stroke is as wide as every other at four viewports and at two device pixels a CSS pixel', async () => {
    const page = await openPage('en.html');
    await expectPicture(page, headlessPicture(ituma_en, ''), {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
    const cdp = await browser.newCDPSession(page);
    const cases = [[1280, 800, 1], [1920, 1080, 1], [800, 600, 1], [1366, 768, 1], [1280, 800, 2]];
    for (const [width, height, ratio] of cases) {
      const what = `${width}x${height} at ${ratio} device pixels a CSS pixel`;
      await cdp.send('Emulation.setDeviceMetricsOverride', {width, height, deviceScaleFactor: ratio, mobile: false});
      // The canvas follows the page, in device pixels, and the picture is
      // made again for it.
      await page.waitForFunction(() => {
        const c = document.getElementById('screen');
        return c.width === Math.round(c.getBoundingClientRect().width * window.devicePixelRatio);
      }, null, {timeout: 5000});
      await page.waitForTimeout(300);
      const {size, f, widths} = await strokeWidths(page);
      assert.equal(size.ratio, ratio, what);
      assert.equal(size.width, Math.round(size.css * ratio), what);
      const low = Math.min(...widths);
      const high = Math.max(...widths);
      figures[`stroke-width-${width}x${height}x${ratio}`] = `${low.toFixed(2)}-${high.toFixed(2)} (scale ${f.toFixed(3)})`;
      for (const w of widths) assert.ok(Math.abs(w - f) <= 0.15, `${what}: a stroke ${w.toFixed(2)} wide, not ${f.toFixed(2)}`);
    }
    await cdp.detach();
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('for screen readers', () => {
  // Waits until the live region says `text`.
  async function said(page, text, timeout = 15000) {
    try {
      await page.waitForFunction((t) => document.getElementById('spoken').textContent.includes(t), text, {timeout});
    } catch (e) {
      assert.fail(`the live region never said "${text}"; it says "${await page.textContent('#spoken')}"`);
    }
  }

  // Every text the live region says, from the page's first moment on.
  function hearEverything() {
    window.__said = [];
    new MutationObserver(() => {
      const spoken = document.getElementById('spoken');
      if (spoken && spoken.textContent) window.__said.push(spoken.textContent);
    }).observe(document, {subtree: true, childList: true, characterData: true});
  }

  // The nodes of the accessibility tree as chromium gives it to a screen
  // reader, each with its role and name.
  async function accessibilityTree(page) {
    const cdp = await page.context().newCDPSession(page);
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    await cdp.detach();
    return nodes.filter((n) => !n.ignored).map((n) => ({role: n.role && n.role.value, name: (n.name && n.name.value) || ''}));
  }

  test('the canvas is a labelled application that has the keyboard from the start', async () => {
    const page = await openPage('en.html');
    await said(page, 'Play', (kTitleSeconds + 10) * 1000);
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('screen');
      return {role: c.getAttribute('role'), label: c.getAttribute('aria-label') || '', tabIndex: c.tabIndex,
        focused: document.activeElement === c};
    });
    // An application: a screen reader hands every key to the game, the answer
    // letters too, instead of taking them for its own commands.
    assert.equal(canvas.role, 'application');
    assert.match(canvas.label, /ITUMA/);
    const tree = await accessibilityTree(page);
    const application = tree.filter((n) => n.role === 'application');
    assert.equal(application.length, 1, JSON.stringify(tree));
    assert.match(application[0].name, /ITUMA/);
    assert.ok(!tree.some((n) => n.role === 'image' || n.role === 'img'), 'no picture for a reader to browse');
    // The live region's words are the application's own content: an
    // application with nothing in it but its name and a click is taken for a
    // button (Orca stays in browse mode there, and its y is Orca's own
    // command, never the game's yes).
    {
      const cdp = await page.context().newCDPSession(page);
      const {nodes} = await cdp.send('Accessibility.getFullAXTree');
      await cdp.detach();
      const byId = new Map(nodes.map((n) => [n.nodeId, n]));
      const app = nodes.find((n) => !n.ignored && n.role && n.role.value === 'application');
      const inApp = (n) => {
        for (let p = n; p; p = byId.get(p.parentId)) if (p === app) return true;
        return false;
      };
      const words = nodes.filter((n) => !n.ignored && n.role && n.role.value === 'StaticText' &&
          n.name && n.name.value.includes('Rules'));
      assert.ok(words.length > 0 && words.every(inApp), 'the menu\'s words are not inside the application');
    }
    assert.equal(canvas.tabIndex, 0);
    assert.ok(canvas.focused, 'the canvas has the focus');
    assert.equal(await page.getAttribute('#spoken', 'aria-live'), 'polite');
    // Hidden from the eye, there for the reader.
    const box = await page.evaluate(() => document.getElementById('spoken').getBoundingClientRect().width);
    assert.ok(box <= 1, `the live region is ${box} px wide`);
    // The keys reach the game without a click.
    await page.keyboard.press('Enter');
    await said(page, "SOUTH'S TURN...");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('each question is said as it is asked: the turn, the box offered and tried, the hint, the next turn, play again',
      async () => {
        const page = await openPage('en.html');
        await said(page, 'Play', (kTitleSeconds + 10) * 1000);
        const steps = [
          ['Enter', "SOUTH'S TURN...\n"],
          [null, 'A: 4'],  // the box on offer, its letter and count
          [' ', 'B: 4'],
          ['Enter', 'BOX CHOSEN: B'],
          ['x', 'Answer Y(es) or ENTER, or N(o)!'],
          [null, 'OK? (Y/n)'],  // the question again once the hint has gone
          ['y', "NORTH'S TURN..."],
          ['Escape', 'DO YOU WANT TO PLAY AGAIN, OR STOP? (P/s)'],
        ];
        for (const [key, text] of steps) {
          if (key) await page.keyboard.press(key);
          await said(page, text);
        }
        assert.deepEqual(page.errors, []);
        await page.close();
      });

  test('the title\'s big letters are never said, its words once; SPACE at the menu says the item lit', async () => {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.addInitScript(hearEverything);
    await page.goto(`${origin}/en.html`);
    await said(page, 'Play', (kTitleSeconds + 10) * 1000);
    const title = await page.evaluate(() => window.__said);
    assert.ok(!title.some((t) => t.includes('**')), JSON.stringify(title));
    assert.equal(title.filter((t) => t.includes('L.MAKOWE')).length, 1, JSON.stringify(title));
    for (const item of ['Rules', 'End', 'Play']) {
      await page.keyboard.press(' ');
      await said(page, item);
    }
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // The board in words: each box by its letter and count, both rows, the
  // stores and the side to move; a clock only at a turn's start.
  test('the board is said box by box, and the computer\'s move without the clocks\' every second', async () => {
    const page = await browser.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.addInitScript(hearEverything);
    await page.goto(`${origin}/en.html?computer=north&level=1`);
    await said(page, 'Play', (kTitleSeconds + 10) * 1000);
    await page.keyboard.press('Enter');
    await said(page, "a 4, b 4, c 4, d 4, e 4, f 4, NORTH's store 0. A 4, B 4, C 4, D 4, E 4, F 4, " +
        "SOUTH's store 0. SOUTH'S TURN.");
    await page.evaluate(() => { window.__said = []; });
    const heard = async (text) => {
      try {
        await page.waitForFunction((t) => window.__said.some((s) => s.includes(t)), text, {timeout: 15000});
      } catch (e) {
        assert.fail(`never said "${text}": ${JSON.stringify(await page.evaluate(() => window.__said))}`);
      }
    };
    await page.keyboard.press('Enter');
    await heard('BOX CHOSEN: A');
    await page.keyboard.press('y');
    await heard('A 0, B 5, C 5, D 5, E 5, F 4');
    await heard("SOUTH'S TURN...");  // NORTH's move made
    const move = await page.evaluate(() => window.__said);
    const clocks = move.filter((t) => /\d\d:\d\d/.test(t)).length;
    assert.ok(clocks <= 2, `the clocks said ${clocks} times: ${JSON.stringify(move)}`);
    assert.ok(!move.some((t) => /^\d( \d)+$/m.test(t)), `a count row without its boxes: ${JSON.stringify(move)}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // NORTH's tried move would harvest 2: its CAPTURE label stands on SOUTH's
  // name row, and the words say whose harvest it is, in the live region, in
  // Alt+B's screen and so in the accessibility tree a reader is given.
  test('a harvest on show is said as its taker\'s, NORTH CAPTURE when NORTH would take it', async () => {
    const page = await openPage('en.html');
    await expectPicture(page, headlessPicture(ituma_en, ''), {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
    const steps = ['ENTER', 'ENTER', 'Y', 'SPACE', 'SPACE', 'ENTER', 'Y', 'SPACE', 'SPACE', 'ENTER', 'Y', 'SPACE', 'ENTER'];
    const names = {ENTER: 'Enter', Y: 'y', SPACE: ' '};
    let keys = '';
    for (const step of steps) {
      await page.keyboard.press(names[step]);
      keys += ` ${step}`;
      await expectPicture(page, headlessPicture(ituma_en, keys), {ignored: [kClockRow], what: keys});
    }
    await said(page, "NORTH's store 0, NORTH CAPTURE 2. A 2, B 5");
    const spoken = async () => (await accessibilityTree(page)).map((n) => n.name).join('\n');
    let tree = await spoken();
    assert.ok(tree.includes('NORTH CAPTURE 2'), tree);
    assert.ok(!tree.includes('SOUTH CAPTURE'), tree);
    await page.keyboard.press('Alt+b');
    await said(page, 'END=ESC');
    tree = await spoken();
    assert.ok(tree.includes('NORTH CAPTURE 2') && tree.includes('OK? (Y/n)'), tree);
    assert.ok(!tree.includes('SOUTH CAPTURE'), tree);
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('the French page says its own words', async () => {
    const page = await openPage('fr.html');
    await said(page, 'Jeu', (kTitleSeconds + 10) * 1000);
    await page.keyboard.press('Enter');
    await said(page, 'A SUD DE JOUER...');
    await said(page, 'a 4, b 4, c 4, d 4, e 4, f 4, grenier du NORD 0. A 4, B 4, C 4, D 4, E 4, F 4, ' +
        'grenier du SUD 0. A SUD DE JOUER.');
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Alt+B is the page's: the browser keeps Alt, and the game never reads it.
  test('Alt+B says the whole screen: each box by its letter, and the clocks as they are', async () => {
    const page = await openPage('en.html');
    await said(page, 'Play', (kTitleSeconds + 10) * 1000);
    await page.keyboard.press('Enter');
    await said(page, "SOUTH'S TURN...");
    await page.keyboard.press('Alt+b');
    await said(page, "a 4, b 4, c 4, d 4, e 4, f 4, NORTH's store 0. A 4, B 4");
    const whole = await page.textContent('#spoken');
    for (const row of ['00:0', "SOUTH's store 0", "SOUTH'S TURN...", 'END=ESC']) assert.ok(whole.includes(row), whole);
    assert.ok(!whole.includes('4 4 4'), whole);
    // SOUTH's clock runs: Alt+B says it as the canvas shows it, not as it
    // was when the turn began.
    let clock = '';
    for (let i = 0; i < 40 && !/00:0[2-9]/.test(clock); ++i) {
      await page.keyboard.press('Alt+b');
      await page.waitForFunction(() => document.getElementById('spoken').textContent !== '');
      clock = await page.textContent('#spoken');
      if (!/00:0[2-9]/.test(clock)) await page.waitForTimeout(250);
    }
    assert.match(clock, /00:0[2-9]/);
    await page.keyboard.press('Alt+b');
    await page.waitForTimeout(1500);  // a key the game read would have brought its hint by now
    assert.ok(!(await page.textContent('#spoken')).includes('Press SPACE or ENTER!'));
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('?help and ?version are text of the page, the help naming only what the page takes', async () => {
    const help = await openPage('en.html?help');
    await help.waitForFunction(() => !document.getElementById('output').hidden, null, {timeout: 10000});
    const text = await help.textContent('#output');
    assert.match(text, /\?computer=/);
    assert.match(text, /\?palette=high-contrast/);
    assert.ok(!text.includes('--terminal') && !text.includes('--headless'), text);
    await help.close();
    // The French page's help is in French, naming the same parameters.
    const aide = await openPage('fr.html?help');
    await aide.waitForFunction(() => !document.getElementById('output').hidden, null, {timeout: 10000});
    const texte = await aide.textContent('#output');
    assert.match(texte, /Usage : \S+\.html\?computer=/);
    assert.match(texte, /la force de l.ordinateur/);
    assert.match(texte, /\?palette=high-contrast/);
    assert.ok(!texte.includes('the computer'), texte);
    await aide.close();
    const version = await openPage('en.html?version');
    await version.waitForFunction(() => !document.getElementById('output').hidden, null, {timeout: 10000});
    assert.equal((await version.textContent('#output')).trim(), 'ituma_en V.1.9');
    await version.close();
  });

  test('?palette=high-contrast: the same picture in colours of 7:1 or more against black, the lit item reversed', async () => {
    const page = await openPage('en.html?palette=high-contrast');
    await said(page, 'Play', (kTitleSeconds + 10) * 1000);
    const colours = await page.evaluate(() => {
      const c = document.getElementById('screen');
      const data = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      const seen = new Set();
      for (let i = 0; i < data.length; i += 4) seen.add((data[i] << 16) | (data[i + 1] << 8) | data[i + 2]);
      return [...seen];
    });
    // The menu's frame in the set's light blue, where the standard one is 0x5555ff.
    assert.ok(colours.includes(0x8888ff), colours.map((c) => c.toString(16)).join(' '));
    assert.ok(!colours.includes(0x5555ff));
    // The lit item reversed, black on a white bar, which follows SPACE: the
    // share of white in each item's cells (text row 20 + i, its word's columns).
    const kHighContrast = [
      0x000000, 0x8f8fda, 0x0dae0d, 0x00aaaa, 0xd47d7d, 0xd073d0, 0xc48a4f, 0xaaaaaa,
      0x969696, 0x8888ff, 0x55ff55, 0x55ffff, 0xff5e5e, 0xff55ff, 0xffff55, 0xffffff,
    ];
    const white = (picture, i, [first, last]) => {
      let n = 0;
      let all = 0;
      for (let y = (19 + i) * 14; y < (20 + i) * 14; ++y) {
        for (let x = (first - 1) * 8; x < last * 8; ++x, ++all) n += picture[y * kWidth + x] === 15;
      }
      return n / all;
    };
    const words = [[35, 38], [37, 41], [41, 43]];  // Play, Rules, End
    const shares = async () => {
      const picture = await canvasPicture(page, kHighContrast);
      return words.map((w, i) => white(picture, i, w));
    };
    let lit = await shares();
    assert.ok(lit[0] > 0.6 && lit[1] < 0.3 && lit[2] < 0.3, `the items' white: ${lit}`);
    await page.keyboard.press(' ');
    await said(page, 'Rules');
    for (let i = 0; i < 50 && !(lit[1] > 0.6); ++i) {
      await page.waitForTimeout(100);
      lit = await shares();
    }
    assert.ok(lit[0] < 0.3 && lit[1] > 0.6 && lit[2] < 0.3, `the items' white after SPACE: ${lit}`);
    assert.deepEqual(page.errors, []);
    await page.close();
  });
});

describe('the page parameters', () => {
  test('become the command line: one the program does not know is answered in one line on the page', async () => {
    const page = await openPage('en.html?bogus=1');
    await page.waitForFunction(() => !document.getElementById('ended').hidden, null, {timeout: 10000});
    assert.equal(await page.textContent('#message'), "ituma_en: unknown option '--bogus' (try --help)");
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  test('?computer=north&level=3: the computer answers SOUTH\'s move', async () => {
    const options = ['--computer', 'north', '--level', '3'];
    const page = await openPage('en.html?computer=north&level=3');
    await expectPicture(page, headlessPicture(ituma_en, '', options),
        {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
    for (const key of ['Enter', 'Enter', 'Enter', 'y']) {
      await page.keyboard.press(key);
      await page.waitForTimeout(400);
    }
    await expectPicture(page, headlessPicture(ituma_en, 'ENTER ENTER ENTER y', options),
        {ignored: [kClockRow], timeout: 15000, what: 'the board after both moves'});
    assert.deepEqual(page.errors, []);
    await page.close();
  });

  // Level 5 thinks a second of the page's time on the page's one thread, in
  // slices: a timer of the page's own runs through it (the longest time
  // between two of its calls is measured), the computer's move is made, and
  // ESC typed while it thinks gives the game up.
  test('?computer=south&level=5: the page answers while the computer thinks; ESC gives it up', async () => {
    const options = ['--computer', 'south', '--level', '5'];
    const saysAtLast = async (page, text) => page.waitForFunction(
        (t) => document.getElementById('spoken').textContent.includes(t), text, {timeout: 30000});
    const page = await openPage('en.html?computer=south&level=5');
    await expectPicture(page, headlessPicture(ituma_en, '', options),
        {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
    await page.evaluate(() => {
      window.__longest = 0;
      let last = performance.now();
      setInterval(() => {
        const now = performance.now();
        window.__longest = Math.max(window.__longest, now - last);
        last = now;
      }, 5);
    });
    await page.keyboard.press('Enter');
    await saysAtLast(page, "NORTH'S TURN");
    figures['web-thinking-gap-ms'] = (await page.evaluate(() => window.__longest)).toFixed(1);
    assert.deepEqual(page.errors, []);
    await page.close();

    const again = await openPage('en.html?computer=south&level=5');
    await expectPicture(again, headlessPicture(ituma_en, '', options),
        {timeout: (kTitleSeconds + 10) * 1000, what: 'the menu'});
    await again.keyboard.press('Enter');
    await again.keyboard.press('Escape');
    await saysAtLast(again, 'PLAY AGAIN');
    assert.deepEqual(again.errors, []);
    await again.close();
  });

  test('the start page and each edition offer two players and every level against the computer', async () => {
    const levels = ['1', '2', '3', '4', '5'];
    for (const [file, editions] of [['index.html', ['en', 'fr']], ['en.html', ['en']], ['fr.html', ['fr']]]) {
      const page = await openPage(file);
      const links = await page.evaluate(() => Array.from(document.querySelectorAll('a[href]'),
          (a) => ({href: a.getAttribute('href'), text: a.textContent.trim()})));
      for (const edition of editions) {
        const two = links.filter((l) => l.href === `${edition}.html` && l.text !== 'English' && l.text !== 'Français');
        assert.equal(two.length, 1, `${file}: one link to two players on ${edition}.html`);
        const against = links.filter((l) => l.href.startsWith(`${edition}.html?computer=north&level=`));
        assert.deepEqual(against.map((l) => new URL(l.href, origin).searchParams.get('level')), levels, file);
        assert.ok(against.every((l) => l.text.length > 0), `${file}: every level has its name`);
        assert.notEqual(against[0].text, against[4].text, file);
      }
      await page.close();
    }
  });

  test('the choice of edition passes them on', async () => {
    const page = await openPage('index.html?computer=north');
    for (const edition of ['en', 'fr']) {
      assert.equal(await page.evaluate((id) => document.getElementById(id).href, edition),
          `${origin}/${edition}.html?computer=north`);
    }
    await page.close();
  });
});

// --- A phone ------------------------------------------------------------------

// A phone held upright, 390 x 844 CSS pixels at four device pixels each (two
// canvas pixels a frame pixel or more, for the comparison), with a touch
// screen and no keyboard: the game is played by taps alone.
describe('a phone', () => {
  let phone;
  before(async () => {
    phone = await launch();
  });
  after(async () => {
    if (phone) await phone.close();
  });

  async function openPhone(file, viewport = {width: 390, height: 844}) {
    const context = await phone.newContext({viewport, deviceScaleFactor: 4, hasTouch: true, isMobile: true});
    const page = await context.newPage();
    page.errors = [];
    page.on('pageerror', (e) => page.errors.push(String(e)));
    await page.goto(`${origin}/${file}`);
    return page;
  }

  // Where the page shows the picture and its keys, in CSS pixels.
  async function layout(page) {
    return page.evaluate((pictureInText) => {
      const pictureIn = eval(pictureInText);
      const canvas = document.getElementById('screen');
      const box = canvas.getBoundingClientRect();
      const r = pictureIn(canvas.width, canvas.height);
      const scale = box.width / canvas.width;
      const picture = {x: box.left + r.x * scale, y: box.top + r.y * scale, width: r.w * scale, height: r.h * scale};
      const keys = [...document.querySelectorAll('#pad [data-key]')].map((b) => {
        const k = b.getBoundingClientRect();
        return {key: b.dataset.key, x: k.left, y: k.top, width: k.width, height: k.height};
      });
      const root = document.scrollingElement;
      return {picture, keys, scrolls: root.scrollHeight > innerHeight || root.scrollWidth > innerWidth,
        innerWidth, innerHeight};
    }, `(${pictureIn.toString()})`);
  }

  function overlaps(a, b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  }

  for (const [edition, letters] of [['en', 'ynps'], ['fr', 'onra']]) {
    test(`${edition}: upright and on its side the whole picture and the keys fit without scrolling, ` +
        'each key a finger wide and none over the picture', async () => {
      for (const viewport of [{width: 390, height: 844}, {width: 844, height: 390}]) {
        const page = await openPhone(`${edition}.html`, viewport);
        await page.waitForFunction(() => ItumaPage.firstFrameAt !== null, null, {timeout: 20000});
        const l = await layout(page);
        const what = `${viewport.width}x${viewport.height}`;
        assert.equal(l.scrolls, false, `${what}: the page scrolls`);
        assert.ok(l.picture.x >= 0 && l.picture.y >= 0 && l.picture.x + l.picture.width <= l.innerWidth + 0.5 &&
            l.picture.y + l.picture.height <= l.innerHeight + 0.5, `${what}: the picture is not all in view`);
        assert.ok(l.picture.width >= 300, `${what}: a picture ${l.picture.width} wide`);
        // Upright the picture takes the whole width, the keys below it; on its
        // side the whole height, the keys beside it.
        const side = viewport.width > viewport.height;
        if (side) {
          assert.ok(l.picture.height >= l.innerHeight - 4, `${what}: a picture ${l.picture.height} high`);
        } else {
          assert.ok(l.picture.width >= l.innerWidth - 1, `${what}: a picture ${l.picture.width} wide`);
        }
        assert.deepEqual(l.keys.map((k) => k.key), ['Escape', ' ', 'Enter', ...letters]);
        for (const k of l.keys) {
          assert.ok(k.width >= 44 && k.height >= 44, `${what}: the key '${k.key}' is ${k.width} x ${k.height}`);
          assert.ok(!overlaps(k, l.picture), `${what}: the key '${k.key}' covers the picture`);
          if (side) {
            assert.ok(k.x >= l.picture.x + l.picture.width, `${what}: the key '${k.key}' is not beside the picture`);
          } else {
            assert.ok(k.y >= l.picture.y + l.picture.height, `${what}: the key '${k.key}' is not below the picture`);
          }
          assert.ok(k.y + k.height <= l.innerHeight + 0.5 && k.x + k.width <= l.innerWidth + 0.5,
              `${what}: the key '${k.key}' is out of view`);
        }
        assert.deepEqual(page.errors, []);
        await page.context().close();
      }
    });
  }

  // The screen after `keys` in the headless run, rows 4 to 25 and their
  // colours (the clocks' rows, which run in the virtual time of the keys,
  // left out).
  function headlessScreen(program, keys) {
    const lines = execFileSync(program, ['--headless', '--keys', keys], {encoding: 'utf8'}).split('\n');
    return [...lines.slice(3, 25), ...lines.slice(29, 51)].join('\n');
  }

  // The press regions in CSS pixels at a phone's two viewports: each region's
  // extent across and down through a point of it, found in the headless run
  // (a press there means what the region's keys mean: the screen after it is
  // theirs), times the picture's scale on the page. Each is a finger's 44 CSS
  // pixels or more either way but where the picture's scale cannot allow it,
  // whose figures the table gives: upright (390 CSS pixels across, 0.61 a
  // frame pixel across, 0.84 down) a pit is 39 wide (the pits stand 64 frame
  // pixels apart), the menu's middle item 11.7 high (its band is its one text
  // row of 14; the items stand on three rows together) and the first letter of
  // "(Y/n)" and "(P/s)" 19.5 wide (4 cells: the / past it is the other
  // letter's half and the question's words before it are not its own, "STOP?"
  // least of all); on its side (0.81 and 1.11) the middle item is 15.6 high
  // and the first letter 26 wide.
  const kRegions = [
    // what, the keys to its wait, a point of it, the keys it stands for,
    // [the width, the height] where the scale cannot allow 44 upright, on its side
    ['menu: Play', '', [300, 273], 'ENTER'],
    ['menu: Rules', '', [300, 287], 'SPACE ENTER', {upright: [null, 11.7], side: [null, 15.6]}],
    ['menu: End', '', [300, 301], 'SPACE SPACE ENTER'],
    ['pit A, offered', 'ENTER', [160, 161], 'ENTER', {upright: [39, null]}],
    ['pit D', 'ENTER', [352, 161], 'SPACE SPACE SPACE ENTER', {upright: [39, null]}],
    ['pit a, NORTH\'s, offered', 'ENTER ENTER Y', [480, 105], 'ENTER', {upright: [39, null]}],
    ['END=ESC', 'ENTER', [40, 318], 'ESC'],
    ['Y of (Y/n)', 'ENTER ENTER', [324, 318], 'Y', {upright: [19.5, null], side: [26, null]}],
    ['n of (Y/n)', 'ENTER ENTER', [340, 318], 'N'],
    ['P of (P/s)', 'ENTER ESC', [452, 318], 'P', {upright: [19.5, null], side: [26, null]}],
    ['s of (P/s)', 'ENTER ESC', [468, 318], 'S'],
  ];

  // The farthest frame pixel from `from` towards `to` (exclusive) at which
  // `holds` is still true, bisected (the region is one piece).
  function farthest(from, to, holds) {
    let inside = from;
    let outside = to;
    while (Math.abs(outside - inside) > 1) {
      const middle = Math.trunc((inside + outside) / 2);
      if (holds(middle)) inside = middle;
      else outside = middle;
    }
    return inside;
  }

  test('en: every press region is a finger\'s 44 CSS pixels either way, upright and on its side, where the scale ' +
      'allows it', async () => {
    const sizes = kRegions.map(([what, way, [x, y], keys]) => {
      const means = headlessScreen(ituma_en, `${way} ${keys}`);
      assert.notEqual(means, headlessScreen(ituma_en, way), `${what}: its keys change nothing`);
      const at = (px, py) => headlessScreen(ituma_en, `${way} CLICK:${px},${py}`) === means;
      assert.ok(at(x, y), `${what}: a press at ${x},${y} is not its keys`);
      const left = farthest(x, -1, (px) => at(px, y));
      const right = farthest(x, kWidth, (px) => at(px, y));
      const top = farthest(y, -1, (py) => at(x, py));
      const bottom = farthest(y, kHeight, (py) => at(x, py));
      return {what, width: right - left + 1, height: bottom - top + 1};
    });
    for (const [name, viewport] of [['upright', {width: 390, height: 844}], ['side', {width: 844, height: 390}]]) {
      const page = await openPhone('en.html', viewport);
      await page.waitForFunction(() => ItumaPage.firstFrameAt !== null, null, {timeout: 20000});
      const {picture} = await layout(page);
      await page.context().close();
      const across = picture.width / kWidth;
      const down = picture.height / kHeight;
      for (const [i, size] of sizes.entries()) {
        const limits = (kRegions[i][4] && kRegions[i][4][name]) || [null, null];
        const css = [size.width * across, size.height * down];
        for (const axis of [0, 1]) {
          const what = `${name}: ${size.what} is ${css[0].toFixed(1)} x ${css[1].toFixed(1)} CSS px`;
          if (limits[axis] === null) assert.ok(css[axis] >= 44, what);
          else assert.ok(Math.abs(css[axis] - limits[axis]) < 0.5, `${what}, not ${limits[axis]} as the table says`);
        }
      }
    }
  });

  // A thumb lands beside what it means: over the menu's box for Play, on a
  // pit's tile off its ring, left of "(Y/n)" on the frame's last row for Y,
  // left of END=ESC for ESC; each tap does what the headless run of the same
  // press does.
  test('en: taps beside the menu item, the pit, the answer letter and END=ESC mean them', async () => {
    const page = await openPhone('en.html');
    await expectPicture(page, headlessPicture(ituma_en, ''), {timeout: (kTitleSeconds + 15) * 1000, what: 'the menu'});
    const {picture} = await layout(page);
    let keys = '';
    for (const [x, y, what] of [[300, 234, 'over the menu\'s box: Play'], [134, 186, 'the corner of A\'s tile'],
      [308, 346, 'the frame\'s foot left of "(Y/n)": Y'], [10, 300, 'left of END=ESC: ESC']]) {
      await page.touchscreen.tap(picture.x + ((x + 0.5) * picture.width) / kWidth,
          picture.y + ((y + 0.5) * picture.height) / kHeight);
      keys += ` CLICK:${x},${y}`;
      await expectPicture(page, headlessPicture(ituma_en, keys), {ignored: [kClockRow], timeout: 15000, what});
    }
    assert.deepEqual(page.errors, []);
    await page.context().close();
  });

  // The headless screen's text after `keys`, row by row.
  function headlessText(program, keys) {
    return execFileSync(program, ['--headless', '--keys', keys], {encoding: 'utf8'}).split('\n').slice(0, 25);
  }

  for (const [edition, program, turn, question, stop] of [
    ['en', () => ituma_en, "SOUTH'S TURN", '(P/s)', 's'],
    ['fr', () => ituma_fr, 'A SUD DE JOUER', '(R/a)', 'a'],
  ]) {
    test(`${edition}: a whole game by taps on the picture, the last answer on the on-screen keys`, async () => {
      const page = await openPhone(`${edition}.html`);
      await expectPicture(page, headlessPicture(program(), ''), {timeout: (kTitleSeconds + 15) * 1000, what: 'the menu'});
      const {picture} = await layout(page);
      let keys = '';
      const tap = async (x, y) => {
        await page.touchscreen.tap(picture.x + ((x + 0.5) * picture.width) / kWidth,
            picture.y + ((y + 0.5) * picture.height) / kHeight);
        keys += ` CLICK:${x},${y}`;
        await expectPicture(page, headlessPicture(program(), keys), {ignored: [kClockRow], timeout: 15000, what: keys});
      };
      await tap(300, 273);  // Play
      for (let moves = 0; moves < 200; ++moves) {
        const text = headlessText(program(), keys);
        if (text[22].includes(question)) break;
        if (text.join('\n').includes('FAMINE')) {
          await tap(332, 315);
          continue;
        }
        const south = text.join('\n').includes(turn);
        let x = 0;
        for (let k = 0; k < 6 && x === 0; ++k) {
          const column = south ? k : 5 - k;
          const count = [...text[south ? 11 : 7]].slice(18 + 8 * column, 20 + 8 * column).join('');
          if (count !== '  ' && count !== '0 ') x = 160 + 64 * column;
        }
        assert.ok(x > 0, text.join('\n'));
        await tap(x, south ? 161 : 105);
        await tap(x, south ? 161 : 105);
      }
      assert.ok(headlessText(program(), keys)[22].includes(question));
      await page.tap(`#pad [data-key="${stop}"]`);
      if (edition === 'en') {
        await expectPicture(page, headlessPicture(program(), `${keys} ${stop}`), {timeout: 5000, what: 'the farewell'});
        await page.touchscreen.tap(picture.x + picture.width / 2, picture.y + picture.height / 2);
      }
      await page.waitForFunction(() => !document.getElementById('ended').hidden, null, {timeout: 10000});
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }

  for (const [how, viewport] of [['', {width: 390, height: 844}], [', on its side too', {width: 844, height: 390}]]) {
    test(`en: ESC on the on-screen keys abandons the game${how}`, async () => {
      const page = await openPhone('en.html', viewport);
      await expectPicture(page, headlessPicture(ituma_en, ''), {timeout: (kTitleSeconds + 15) * 1000, what: 'the menu'});
      await page.tap('#pad [data-key="Enter"]');
      await expectPicture(page, headlessPicture(ituma_en, 'ENTER'), {ignored: [kClockRow], what: 'the board'});
      await page.tap('#pad [data-key="Escape"]');
      await expectPicture(page, headlessPicture(ituma_en, 'ENTER ESC'), {ignored: [kClockRow], what: 'play again?'});
      assert.deepEqual(page.errors, []);
      await page.context().close();
    });
  }
});
