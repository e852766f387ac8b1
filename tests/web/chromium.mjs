// Debian's chromium for the browser tests, driven by playwright-core: found
// once, or the run skipped (status 77) saying what is missing, and launched
// quiet (no GPU, no first-run pages, no traffic of its own).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';

export const kSkipped = 77;

export function skip(reason) {
  console.log(`SKIPPED: ${reason}`);
  process.exit(kSkipped);
}

let playwright;
try {
  playwright = await import('playwright-core');
} catch (e) {
  skip(`playwright-core is not installed (${e.message})`);
}

// The chromium on the PATH.
export const chromiumPath = (() => {
  try {
    return execFileSync('sh', ['-c', 'command -v chromium'], {encoding: 'utf8'}).trim();
  } catch (e) {
    return '';
  }
})();
if (!chromiumPath) skip('chromium is not installed');

// Skips the run when `siteDir` holds no browser build.
export function requireSite(siteDir) {
  if (!siteDir || !fs.existsSync(path.join(siteDir, 'en.html'))) {
    skip(`no browser build in ${siteDir} (run tools/build-web)`);
  }
}

const kQuiet = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

function quiet(options) {
  return {...options, executablePath: chromiumPath, args: [...kQuiet, ...(options.args || [])]};
}

// A browser, for contexts of its own (playwright's launch options, `args`
// added to the quiet ones).
export function launch(options = {}) {
  return playwright.chromium.launch(quiet(options));
}

// One context whose profile is the folder `profile`.
export function launchPersistent(profile, options = {}) {
  return playwright.chromium.launchPersistentContext(profile, quiet(options));
}
