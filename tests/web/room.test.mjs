// Rooms in Debian's chromium, driven by playwright-core: two pages, each in
// a browser context of its own (as two devices), play through ituma_server
// on 127.0.0.1. The page that opens ?room=new shows the link; the page that
// opens the link joins as NORTH; the menu takes either seat's key; moves
// are made by keys and by a touch of a pit; a key of the seat that is not
// to move changes nothing; a page closed and opened again takes its seat
// back; a page of the other edition and a page of a full server are told
// why, in their language. A whole game is played to its end by keys on one
// page and touches on another while a third watches, its keys and touches
// doing nothing; a terminal (in tmux) joins a room a page made, and each
// plays a move the other sees. Every wait is for something the page (or the
// pane) shows, bounded in time.
//
// Usage: node room.test.mjs SITE_DIR ITUMA_SERVER [ITUMA_EN]
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';

import {launch, requireSite} from './chromium.mjs';

const [siteDir, serverProgram, itumaEn] = process.argv.slice(2);
requireSite(siteDir);
const kPatience = 60000;  // the longest wait for anything a page shows

let server;
let origin;
let browser;
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'ituma-rooms-'));

// ituma_server on a port of 127.0.0.1 the system chooses, read from its
// first line.
function startServer(more = []) {
  return new Promise((resolve, reject) => {
    const child = spawn(serverProgram, ['--listen', '127.0.0.1:0', '--site', siteDir, ...more], {
      stdio: ['ignore', 'pipe', 'pipe'],
    });
    child.on('error', reject);
    let text = '';
    child.stderr.on('data', () => {});
    child.stdout.on('data', (chunk) => {
      text += chunk;
      const port = /127\.0\.0\.1:(\d+)\//.exec(text);
      if (port) resolve({child, origin: `http://127.0.0.1:${port[1]}`});
    });
    child.on('exit', (code) => reject(new Error(`ituma_server exited with status ${code} before it listened`)));
    setTimeout(() => reject(new Error('ituma_server did not listen within 30 s')), 30000);
  });
}

before(async () => {
  ({child: server, origin} = await startServer());
  browser = await launch({args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required']});
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill('SIGTERM');
  fs.rmSync(scratch, {recursive: true, force: true});
});

// A device: a page in a context of its own (its own storage, so its own
// seat). It counts the waits for a key the room has told it of (its
// `waiting` lines), each of which wakes `onWait`.
async function device(url, options = {}) {
  const context = await browser.newContext({viewport: {width: 900, height: 700}, ...options});
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  const dev = {context, page, waits: 0, onWait: () => {}};
  page.on('websocket', (socket) => {
    socket.on('framereceived', ({payload}) => {
      const told = (String(payload).match(/^waiting /gm) || []).length;
      if (told === 0) return;
      dev.waits += told;
      dev.onWait();
    });
  });
  await page.goto(url);
  return dev;
}

// Resolves once `dev` has been told of more than `count` waits.
function waitsPast(dev, count) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`no wait after the ${count}th`)), kPatience);
    dev.onWait = () => {
      if (dev.waits <= count) return;
      clearTimeout(timer);
      dev.onWait = () => {};
      resolve();
    };
    dev.onWait();
  });
}

async function statusHolds(page, text) {
  await page.waitForFunction((t) => {
    const status = document.getElementById('room-status');
    return status && status.textContent.includes(t);
  }, text, {timeout: kPatience});
}

// The page's text grid, as it last said it, holds `text`.
async function screenHolds(page, text) {
  await page.waitForFunction((t) => ItumaPage.screen().includes(t), text, {timeout: kPatience});
}

async function status(page) {
  return page.evaluate(() => document.getElementById('room-status').textContent);
}

// The canvas's point over frame pixel x, y (the 4:3 picture fills the
// canvas's width or height, centred).
async function canvasPoint(page, x, y) {
  return page.evaluate(([fx, fy]) => {
    const canvas = document.getElementById('screen');
    const box = canvas.getBoundingClientRect();
    const scale = Math.min(box.width / 640, box.height / 480);
    const w = 640 * scale;
    const h = 480 * scale;
    return {x: box.left + (box.width - w) / 2 + fx * scale, y: box.top + (box.height - h) / 2 + fy * 480 / 350 * scale};
  }, [x, y]);
}

test('two pages play a room by its link, by keys and by touch, each seat at its own turns', async () => {
  const south = await device(`${origin}/en.html?room=new`);
  await south.page.waitForSelector('#room-link', {timeout: kPatience});
  const link = await south.page.getAttribute('#room-link', 'href');
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/en\.html\?room=[0-9a-f]{32}$/);
  assert.ok(await south.page.$('#room-copy'), 'no copy button');
  // The page's own address is the link: a reload takes the seat back.
  assert.equal(south.page.url(), link);
  await statusHolds(south.page, 'You play SOUTH.');

  const north = await device(link, {hasTouch: true});
  await statusHolds(north.page, 'You play NORTH.');
  assert.equal(await north.page.$('#room-link'), null, 'the joining page offers a link of its own');

  // The menu takes either seat's keys: the device that joined starts the game.
  await statusHolds(south.page, 'Waiting for either player.');
  await screenHolds(north.page, 'Rules');
  await north.page.keyboard.press('Enter');
  await Promise.race([statusHolds(north.page, 'Your turn.'), statusHolds(south.page, 'Your turn.')]);
  let mover = (await status(north.page)).includes('Your turn.') ? north : south;
  let resting = mover === north ? south : north;
  await statusHolds(resting.page, mover === north ? 'Waiting for NORTH.' : 'Waiting for SOUTH.');

  // Four moves, each of the mover's: the other seat's ENTER and ESC are
  // dropped (the game would be given up by ESC), then the mover plays the
  // box on offer by keys, or a pit of its row by a touch.
  for (let move = 0; move < 4; ++move) {
    await resting.page.keyboard.press('Escape');
    await resting.page.keyboard.press('Enter');
    if (move % 2 === 1 && mover === north) {
      // NORTH's row is the upper one: a pit of it not played yet.
      const at = await canvasPoint(mover.page, 224 + 64 * move, 105);
      await mover.page.touchscreen.tap(at.x, at.y);
    } else {
      await mover.page.keyboard.press('Enter');
    }
    await screenHolds(mover.page, '(Y/n)');
    await mover.page.keyboard.press('y');
    const waited = resting === north ? 'You play NORTH. Your turn.' : 'You play SOUTH. Your turn.';
    await statusHolds(resting.page, waited);
    [mover, resting] = [resting, mover];
  }

  // NORTH's page closed and opened again on the same device: its seat.
  const northLink = north.page.url();
  await north.page.close();
  await statusHolds(south.page, 'NORTH has left');
  const again = await north.context.newPage();
  await again.goto(northLink);
  await statusHolds(again, 'You play NORTH.');
  await statusHolds(south.page, 'NORTH is back.');

  await south.context.close();
  await north.context.close();
});

// A key held down repeats faster than the server takes messages from one
// device: the page holds back (and past a bound drops) what goes past its
// own, lower rate rather than being cut off, and goes on playing.
test('keys faster than the server takes them are held back, and the page stays in the room', async () => {
  const maker = await device(`${origin}/en.html?room=new`);
  await maker.page.waitForSelector('#room-link', {timeout: kPatience});
  await screenHolds(maker.page, 'Rules');
  await statusHolds(maker.page, 'Waiting for either player.');
  // The menu's selection goes round: 200 keys as fast as they can be typed.
  for (let i = 0; i < 200; ++i) await maker.page.keyboard.press('ArrowDown');
  // The maker is still in the room: another device's key at the menu
  // reaches it as the next wait.
  const other = await device(await maker.page.getAttribute('#room-link', 'href'));
  await statusHolds(other.page, 'Waiting for either player.');
  const told = maker.waits;
  await other.page.keyboard.press('ArrowDown');
  await waitsPast(maker, told);
  assert.doesNotMatch(await status(maker.page), /server says|lost/i);
  await maker.context.close();
  await other.context.close();
});

test('a page of the other edition is refused, in its own language', async () => {
  const maker = await device(`${origin}/en.html?room=new`);
  await maker.page.waitForSelector('#room-link', {timeout: kPatience});
  const code = new URL(await maker.page.getAttribute('#room-link', 'href')).searchParams.get('room');
  const french = await device(`${origin}/fr.html?room=${code}`);
  await statusHolds(french.page, 'Le serveur répond');
  assert.match(await status(french.page), /English edition/);
  await maker.context.close();
  await french.context.close();
});

test('a full server says so on the page', async () => {
  const {child: small, origin: smallOrigin} = await startServer(['--max-rooms', '1']);
  try {
    const first = await device(`${smallOrigin}/en.html?room=new`);
    await first.page.waitForSelector('#room-link', {timeout: kPatience});
    const second = await device(`${smallOrigin}/fr.html?room=new`);
    await statusHolds(second.page, 'Le serveur a autant de salles');
    assert.equal(await second.page.$('#room-link'), null);
    await first.context.close();
    await second.context.close();
  } finally {
    small.kill('SIGTERM');
  }
});

// --- A whole game, and a terminal ------------------------------------------

// The headless run's text screen (25 rows) after `keys`.
function headlessRows(keys) {
  const out = execFileSync(itumaEn, ['--headless', ...(keys.length ? ['--keys', keys.join(' ')] : [])],
      {encoding: 'utf8'});
  return out.split('\n').slice(0, 25);
}

// The text grid as the page says it (ItumaPage.screen): each row's words,
// one blank between them, the title's big letters (stars and strokes) and
// rows with no words left out; the clocks' times masked, since the headless
// run's are virtual.
function spoken(rows) {
  return rows.map((row) => row.split(/\s+/).filter((w) => w && !/^[*/\\]+$/.test(w)).join(' '))
      .filter(Boolean).join('\n')
      .replace(/\d\d:\d\d/g, '--:--');
}

// A short whole game, as the headless run's computer plays both sides at
// level 4 (the same game every time): each step the seat that makes it, its
// token, and the screen its wait shows. SOUTH's are the keys the computer
// typed; NORTH's are touches (CLICK:X,Y in frame pixels), a box's where it
// chose one, the answer letter's where it answered a question, found on the
// headless run's screen at that point. The steps are checked to end the
// game as its keys do.
function shortGame() {
  const record = path.join(scratch, 'game.keys');
  execFileSync(itumaEn, ['--headless', '--computer', 'both', '--level', '4', '--keys', 'ENTER', '--record', record],
      {stdio: 'ignore'});
  const keys = fs.readFileSync(record, 'utf8').split('\n').filter((l) => l && !l.startsWith('#'))
      .map((l) => l.split(' ')[1]).filter(Boolean);
  const steps = [];
  for (let i = 0; i < keys.length; ++i) {
    const before = headlessRows(keys.slice(0, i));
    const turn = before.find((row) => /(SOUTH|NORTH)'S TURN/.test(row));
    const seat = turn && turn.includes('NORTH') ? 'north' : 'south';  // the menu: the maker's
    if (seat === 'south') {
      steps.push({seat, token: keys[i]});
    } else if (keys[i] === 'ENTER') {
      const chosen = headlessRows(keys.slice(0, i + 1)).map((row) => /BOX CHOSEN: ([a-f])/.exec(row)).find(Boolean);
      assert.ok(chosen, `no box chosen by key ${i}`);
      steps.push({seat, token: `CLICK:${before[3].indexOf(chosen[1]) * 8 + 4},105`});
    } else if (keys[i] === 'Y') {
      const row = before.findIndex((r) => r.includes('(Y'));
      assert.ok(row >= 0, `no question for key ${i}`);
      steps.push({seat, token: `CLICK:${(before[row].indexOf('(Y') + 1) * 8 + 4},${row * 14 + 7}`});
    }
    // NORTH's SPACE moved the highlight to the box its touch names.
  }
  const tokens = steps.map((s) => s.token);
  steps.forEach((step, i) => {
    step.screen = spoken(headlessRows(tokens.slice(0, i)));
  });
  const end = headlessRows(keys);
  assert.deepEqual(headlessRows(tokens).slice(3), end.slice(3), 'the touches play the same game');
  return {steps, end};
}

const kKeyNames = {ENTER: 'Enter', SPACE: 'Space', ESC: 'Escape', Y: 'Y'};

async function play(dev, token) {
  const click = /^CLICK:(\d+),(\d+)$/.exec(token);
  if (click) {
    const at = await canvasPoint(dev.page, Number(click[1]), Number(click[2]));
    await dev.page.touchscreen.tap(at.x, at.y);
  } else {
    await dev.page.keyboard.press(kKeyNames[token] || token);
  }
}

// The page's text grid without the clocks' times.
async function board(page) {
  return (await page.evaluate(() => ItumaPage.screen())).replace(/\d\d:\d\d/g, '--:--');
}

test('a whole game by keys on one page and touches on another, a third page watching', {skip: !itumaEn}, async () => {
  const {steps, end} = shortGame();
  const south = await device(`${origin}/en.html?room=new`);
  await south.page.waitForSelector('#room-link', {timeout: kPatience});
  const link = await south.page.getAttribute('#room-link', 'href');
  const north = await device(link, {hasTouch: true});
  await statusHolds(north.page, 'You play NORTH.');
  const watcher = await device(link, {hasTouch: true});
  await statusHolds(watcher.page, 'You are watching.');
  await screenHolds(south.page, 'Rules');
  await statusHolds(south.page, 'Waiting for either player.');
  const seats = {south, north};
  // Each step waits for the wait it answers: its seat's page shows the
  // headless run's screen at that point, and the seat that made the last
  // step has been told of a wait since (a key sent before its wait began
  // would be thrown away, as typed ahead; a move's sowing has waits of its
  // own, so the count alone does not say which wait it is).
  const shows = (dev, want) =>
    dev.page.waitForFunction((w) => ItumaPage.screen().replace(/\d\d:\d\d/g, '--:--') === w, want,
        {timeout: kPatience});
  let last = null;
  let told = 0;
  for (const [i, step] of steps.entries()) {
    const mover = seats[step.seat];
    try {
      await shows(mover, step.screen);
      if (last) await waitsPast(last, told);
    } catch (e) {
      throw new Error(`step ${i} (${step.seat} ${step.token}): ${e.message}\nwanted:\n${step.screen}\n` +
          `the page shows:\n${await board(mover.page)}`);
    }
    if (i % 20 === 10) {
      // The watcher sees the game as it goes; its keys and touches, the
      // seats' own at this wait, do nothing: ESC would end the game, a touch
      // play NORTH's box f.
      await shows(watcher, step.screen);
      await watcher.page.keyboard.press('Escape');
      await watcher.page.keyboard.press('Enter');
      const at = await canvasPoint(watcher.page, 156, 105);
      await watcher.page.touchscreen.tap(at.x, at.y);
    }
    last = mover;
    told = last.waits;
    await play(last, step.token);
  }
  // The game's end and the play-again question on every page, the same
  // final board on all three (no key lost anywhere), with the headless
  // run's score.
  const winner = end.find((row) => row.includes('CONGRATULATIONS')).trim().split(',')[0];
  const scores = end.slice(4, 15).join(' ').trim().split(/\s+/);
  for (const dev of [south, north, watcher]) {
    await screenHolds(dev.page, winner);
    await screenHolds(dev.page, 'PLAY AGAIN');
  }
  const final = await board(south.page);
  assert.equal(await board(north.page), final);
  assert.equal(await board(watcher.page), final);
  for (const score of scores) assert.match(final, new RegExp(`\\b${score}\\b`), final);
  for (const dev of [south, north, watcher]) await dev.context.close();
});

// A terminal in a pane of tmux of its own.
class Pane {
  constructor(command) {
    this.socket = path.join(scratch, `tmux-${Math.random().toString(36).slice(2)}`);
    this.tmux('new-session', '-d', '-x', '80', '-y', '26', command);
  }
  tmux(...args) {
    return execFileSync('tmux', ['-S', this.socket, '-f', '/dev/null', ...args], {encoding: 'utf8'});
  }
  rows() {
    return this.tmux('capture-pane', '-p').split('\n');
  }
  keys(...keys) {
    this.tmux('send-keys', ...keys);
  }
  // Waits until the pane's rows hold what `done` looks for.
  async shows(done, what) {
    const end = Date.now() + kPatience;
    for (;;) {
      const rows = this.rows();
      if (done(rows)) return rows;
      if (Date.now() > end) throw new Error(`the pane never showed ${what}:\n${rows.join('\n')}`);
      await new Promise((resolve) => setTimeout(resolve, 100));
    }
  }
  close() {
    try {
      this.tmux('kill-server');
    } catch (e) {
      // already gone with its program
    }
  }
}

// Whether the pane's rows 4..25 (the board and the messages, not the
// clocks) hold the headless run's text; the drawing (braille) is no text.
function sameScreen(rows, headless) {
  for (let row = 3; row < 25; ++row) {
    const text = (rows[row] || '').replace(/[\u2800-\u28ff]/g, ' ').trimEnd();
    if (text !== headless[row].trimEnd()) return false;
  }
  return true;
}

test('a terminal joins a room a page made, and each sees the other\'s move', {skip: !itumaEn}, async (t) => {
  try {
    execFileSync('sh', ['-c', 'command -v tmux'], {stdio: 'ignore'});
  } catch (e) {
    t.skip('tmux is not installed');
    return;
  }
  const south = await device(`${origin}/en.html?room=new`);
  await south.page.waitForSelector('#room-link', {timeout: kPatience});
  const link = await south.page.getAttribute('#room-link', 'href');
  const state = path.join(scratch, 'terminal-state');
  const pane = new Pane(`env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM TERM=xterm-256color LANG=C.UTF-8 ` +
      `XDG_STATE_HOME='${state}' '${itumaEn}' --terminal --join '${link}'`);
  try {
    await pane.shows((rows) => (rows[25] || '').startsWith('You play NORTH. Waiting for either player.'),
        'NORTH seated');
    await statusHolds(south.page, 'Waiting for either player.');
    await screenHolds(south.page, 'Rules');
    // The page starts the game and plays SOUTH's first box; the terminal
    // shows that move, then plays NORTH's by its keys; the page shows it.
    await south.page.keyboard.press('Enter');
    await statusHolds(south.page, 'You play SOUTH. Your turn.');
    await south.page.keyboard.press('Enter');
    await screenHolds(south.page, '(Y/n)');
    await south.page.keyboard.press('y');
    const afterSouth = headlessRows(['ENTER', 'ENTER', 'y']);
    await pane.shows((rows) => sameScreen(rows, afterSouth) && rows[25].startsWith('You play NORTH. Your turn.'),
        'SOUTH\'s move');
    const before = await board(south.page);
    pane.keys('Enter');
    await pane.shows((rows) => rows.some((r) => r.includes('(Y/n)')), 'the question');
    pane.keys('y');
    const afterNorth = headlessRows(['ENTER', 'ENTER', 'y', 'ENTER', 'y']);
    await pane.shows((rows) => sameScreen(rows, afterNorth), 'NORTH\'s move');
    await statusHolds(south.page, 'You play SOUTH. Your turn.');
    const after = await board(south.page);
    assert.notEqual(after, before, 'the page shows NORTH\'s move');
    // The seeds NORTH's first box held are sown: the page's board says the
    // headless run's counts.
    const counts = afterNorth.slice(4, 15).join(' ').trim().split(/\s+/);
    for (const count of counts) assert.match(after, new RegExp(`\\b${count}\\b`), after);
  } finally {
    pane.close();
    await south.context.close();
  }
});
