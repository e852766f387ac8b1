// Rooms in Debian's chromium, driven by playwright-core: two pages, each in
// a browser context of its own (as two devices), play through ituma_server
// on 127.0.0.1. The page that opens ?room=new shows the link; the page that
// opens the link joins as NORTH; the menu takes either seat's key; moves
// are made by keys and by a touch of a pit; a key of the seat that is not
// to move changes nothing; a page closed and opened again takes its seat
// back; a page of the other edition and a page of a full server are told
// why, in their language. Every wait is for something the page shows,
// bounded in time.
//
// Usage: node room.test.mjs SITE_DIR ITUMA_SERVER
import {execFileSync, spawn} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, test} from 'node:test';
import assert from 'node:assert/strict';

const [siteDir, serverProgram] = process.argv.slice(2);
const kSkipped = 77;
const kPatience = 60000;  // the longest wait for anything a page shows

function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(kSkipped);
}

let chromium;
try {
  ({chromium} = await import('playwright-core'));
} catch (e) {
  skip(`playwright-core is not installed (${e.message})`);
}
const chromiumPath = (() => {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch (e) {
    return '';
  }
})();
if (!chromiumPath) skip('chromium is not installed');
if (!siteDir || !fs.existsSync(path.join(siteDir, 'en.html'))) skip(`no browser build in ${siteDir} (run tools/build-web)`);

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
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.kill('SIGTERM');
  fs.rmSync(scratch, {recursive: true, force: true});
});

// A device: a page in a context of its own (its own storage, so its own seat).
async function device(url, options = {}) {
  const context = await browser.newContext({viewport: {width: 900, height: 700}, ...options});
  const page = await context.newPage();
  page.on('pageerror', (error) => console.error(`page error: ${error.message}`));
  await page.goto(url);
  return {context, page};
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
