// The browser build played in a real browser (Debian's Chromium through Playwright), as a
// player plays it: clicks and taps on the canvas at the cells the game shows, the day's end,
// a reload that must bring the game back, and the teams' colours where the board has them.
// Also: the bench under node must play exactly the native game. Run by tools/test after
// tools/web; the native build's executable is MARCHLANDS_NATIVE.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web');
const native = process.env.MARCHLANDS_NATIVE || path.join(root, 'build/release/marchlands');

// --- a static server for build/web, on this machine only ---------------------------------

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
let server, origin;

function serve() {
  server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = path.join(site, name === '/' ? 'index.html' : name);
    if (!file.startsWith(site) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, '127.0.0.1', () => {
    origin = `http://127.0.0.1:${server.address().port}`;
    resolve();
  }));
}

// --- Chromium ----------------------------------------------------------------------------

function chromiumOnPath() {
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('chromium is not installed (tools/install-deps browser installs it)');
}

const flags = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
               '--disable-component-update', '--disable-sync'];
const profiles = [];

// A browser of its own, with a fresh profile, for one kind of device.
async function openBrowser(device) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'marchlands-chromium-'));
  profiles.push(profile);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumOnPath(), headless: true, args: flags, ...device,
  });
  const page = context.pages()[0] || await context.newPage();
  const problems = [];
  page.on('console', message => { if (message.type() === 'error') problems.push(message.text()); });
  page.on('pageerror', error => problems.push(String(error)));
  return { context, page, problems };
}

// Runs `body` with a page of its own browser; on a failure the page's last look is kept in
// build/web-test-failures, to be looked at.
async function withPage(name, device, body) {
  const { context, page, problems } = await openBrowser(device);
  try {
    await body(page);
    assert.deepEqual(problems, [], 'the page wrote no errors');
  } catch (error) {
    const folder = path.join(root, 'build/web-test-failures');
    fs.mkdirSync(folder, { recursive: true });
    await page.screenshot({ path: path.join(folder, name + '.png') }).catch(() => {});
    if (problems.length) console.log('the page wrote:\n' + problems.join('\n'));
    throw error;
  } finally {
    await context.close();
  }
}

const desktop = { viewport: { width: 1280, height: 800 } };

// --- the game, as the page tells it ----------------------------------------------------------

const state = page => page.evaluate(() => JSON.parse(Module.ccall('ml_probe_state', 'string')));
const cellOnScreen = (page, x, y) =>
  page.evaluate(([x, y]) => JSON.parse(Module.ccall('ml_probe_cell', 'string', ['number', 'number'], [x, y])), [x, y]);
const busy = page => page.evaluate(() => Module.ccall('ml_probe_busy', 'number') !== 0);
const buttonOnScreen = (page, name) =>
  page.evaluate(name => JSON.parse(Module.ccall('ml_probe_button', 'string', ['string'], [name])), name);
const textOf = (page, name) => page.evaluate(name => JSON.parse(Module.ccall('ml_probe_text', 'string', ['string'], [name])), name);

// Opens the page and waits until its first frame is drawn.
async function load(page, query) {
  await page.goto(`${origin}/${query}`);
  await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 30000 });
}

// Opens the page and waits until the game is ready for the player.
async function open(page, query) {
  await load(page, query);
  return playersTurn(page);
}

// Waits until a human team's day runs and nothing moves.
async function playersTurn(page) {
  for (let i = 0; i < 600; i++) {
    const s = await state(page);
    if (s && s.scene && !s.computer && s.teams && s.teams.includes(s.currentTeam) && !s.gameOver && !await busy(page))
      return s;
    await page.waitForTimeout(50);
  }
  throw new Error('the game never came to the player: ' + JSON.stringify(await state(page)).slice(0, 400));
}

async function settled(page) {
  for (let i = 0; i < 400; i++) {
    if (!await busy(page)) return;
    await page.waitForTimeout(50);
  }
  throw new Error('the game did not settle');
}

async function until(page, what, check) {
  for (let i = 0; i < 400; i++) {
    const s = await state(page);
    if (await check(s)) return s;
    await page.waitForTimeout(50);
  }
  throw new Error(`${what} did not happen`);
}

const knightsOf = (s, team) => s.pieces.filter(p => p.kind === 'Unit' && p.team === team);

// Selects a knight of the team that can move, by a click (or a tap) on it, and moves it by a
// click on one of the cells the game marks; returns where it went.
async function moveAKnight(page, s, press) {
  for (const knight of knightsOf(s, s.currentTeam).filter(k => !k.moved)) {
    await press(...await cellOnScreen(page, knight.x, knight.y));
    const chosen = await until(page, 'choosing a knight', c => c.selectedKnight !== null);
    assert.deepEqual(chosen.selectedKnight, [knight.x, knight.y]);
    if (chosen.rangeMarkers.length === 0) continue;
    const [x, y] = chosen.rangeMarkers[0];
    await press(...await cellOnScreen(page, x, y));
    await until(page, 'the knight\'s move', m => knightsOf(m, s.currentTeam).some(k => k.x === x && k.y === y && k.moved));
    await settled(page);
    return { from: [knight.x, knight.y], to: [x, y] };
  }
  throw new Error('no knight of the player could move');
}

// Clicks the named button where the game shows it.
async function press(page, name) {
  const button = await buttonOnScreen(page, name);
  assert.ok(button, `the button ${name} is shown`);
  await page.mouse.click(...button);
}

// The battle panel's code, once the panel has filled its field.
async function codeOnThePanel(page) {
  let code;
  await until(page, 'the battle\'s code', async () => /^M\d-/.test(code = await textOf(page, 'codeField')));
  return code;
}

async function endTheDay(page, s) {
  await press(page, 'NextDayButton');
  await until(page, 'the day\'s end', n => n.day > s.day || n.currentTeam !== s.currentTeam);
  return playersTurn(page);
}

// --- the teams' colours in a screenshot ------------------------------------------------------

// Each team's land colour, as the art paints a cell of its land (teams.txt, land=).
function landColours() {
  const hex = h => [1, 3, 5].map(i => parseInt(h.substr(i, 2), 16));
  const lands = {};
  for (const line of fs.readFileSync(path.join(root, 'assets/art/teams.txt'), 'utf8').split('\n')) {
    const m = line.match(/^team id=(\d) .*land=(#\w{6})/);
    if (m) lands[m[1]] = hex(m[2]);
  }
  return lands;
}

// The screenshot's pixels at logical points, read by the browser itself from the PNG.
async function pixelsAt(page, points) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ([png, points, ratio]) => {
    const image = new Image();
    image.src = 'data:image/png;base64,' + png;
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const c = canvas.getContext('2d');
    c.drawImage(image, 0, 0);
    return points.map(([x, y]) => Array.from(c.getImageData(Math.round(x * ratio), Math.round(y * ratio), 1, 1).data.slice(0, 3)));
  }, [png, points, await page.evaluate(() => window.devicePixelRatio)]);
}

// Every cell of open land that a team owns, with nothing on it or beside a capital (whose glow
// reaches over its neighbours) and no marker, shows that team's land colour at its centre.
async function checkTeamColours(page, s, teamsAtLeast) {
  const lands = landColours();
  const key = (x, y) => `${x},${y}`;
  const covered = new Set([...s.pieces.map(p => key(p.x, p.y)), ...s.rangeMarkers.map(([x, y]) => key(x, y)),
                           ...s.placementMarkers.map(([x, y]) => key(x, y))]);
  for (const capital of s.pieces.filter(p => p.kind === 'City'))
    for (let dx = -1; dx <= 1; dx++)
      for (let dy = -1; dy <= 1; dy++) covered.add(key(capital.x + dx, capital.y + dy));
  const cells = s.cells.filter(c => c.floor === 'land' && c.owner > 0 && !covered.has(key(c.x, c.y)));
  assert.ok(new Set(cells.map(c => c.owner)).size >= teamsAtLeast, `the board shows land of ${teamsAtLeast} teams`);
  const points = [];
  for (const c of cells) points.push(await cellOnScreen(page, c.x, c.y));
  const seen = await pixelsAt(page, points);
  cells.forEach((c, i) => {
    const want = lands[c.owner];
    const off = Math.max(...want.map((v, k) => Math.abs(v - seen[i][k])));
    assert.ok(off <= 16, `cell (${c.x}, ${c.y}) of team ${c.owner} shows ${seen[i]}, not its land ${want.map(Math.round)}`);
  });
  return cells.length;
}

// --- the tests -------------------------------------------------------------------------------

before(serve);
after(() => {
  server.close();
  for (const profile of profiles) fs.rmSync(profile, { recursive: true, force: true });
});

test('the download is measured', () => {
  let raw = 0, sent = 0;
  for (const name of ['marchlands.js', 'marchlands.wasm', 'marchlands.data', 'index.html']) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    sent += zlib.gzipSync(bytes, { level: 9 }).length;
  }
  console.log(`download: ${(raw / 1e6).toFixed(2)} MB, ${(sent / 1e6).toFixed(2)} MB as a server compresses it (gzip)`);
});

test('a battle from the menu: a knight moves by clicks, the day ends, the teams show in their colours', () =>
  withPage('battle', desktop, async page => {
    await page.goto(`${origin}/?seed=7`);
    await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0, null, { timeout: 30000 });
    console.log(`first frame ${(await page.evaluate(() => Module.firstFrameMs)).toFixed(0)} ms after the page was asked for`);
    assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1280, 800], 'the canvas fills the window');
    await until(page, 'the main menu', m => m.scene === 'Home');
    await settled(page);
    if (await buttonOnScreen(page, 'FeedbackLater')) await press(page, 'FeedbackLater');  // a first run's welcome
    await press(page, 'BattleButton');
    await until(page, 'the battle panel', async () => await buttonOnScreen(page, 'fightButton'));
    // The battle's code, typed on the keyboard into the panel's field, brings its battle back.
    const code = await codeOnThePanel(page);
    await press(page, 'newMapButton');
    await until(page, 'another map', async () => await textOf(page, 'codeField') !== code);
    await press(page, 'codeField');
    await page.keyboard.type(code.toLowerCase());
    await page.keyboard.press('Enter');
    await until(page, 'the code taken', async () => !(await textOf(page, 'codeField')).endsWith('_'));
    assert.equal(await textOf(page, 'codeField'), code, await textOf(page, 'errorText'));
    await press(page, 'fightButton');
    await until(page, 'the battle', m => m.scene === 'BattleLevel');
    const s = await playersTurn(page);
    const move = await moveAKnight(page, s, (x, y) => page.mouse.click(x, y));
    // Ctrl+Z takes the move back, Ctrl+Y makes it again.
    const at = ([x, y], moved) => m => knightsOf(m, s.currentTeam).some(k => k.x === x && k.y === y && k.moved === moved);
    await page.keyboard.press('Control+z');
    await until(page, 'the undo', at(move.from, false));
    await page.keyboard.press('Control+y');
    await until(page, 'the redo', at(move.to, true));
    await settled(page);
    const next = await endTheDay(page, s);
    assert.ok(next.day > s.day, 'a new day began');
    console.log(`team colours checked on ${await checkTeamColours(page, next, 2)} cells`);
    await page.keyboard.press('Escape');  // the keys reach the game: Escape opens its menu
    await until(page, 'the menu', m => m.controls.menu);
    await page.keyboard.press('Escape');
    await until(page, 'the menu closing', m => !m.controls.menu);
  }));

// These play a level without a tutorial, whose player may move any knight.
test('a level goes on where it was after the page is reloaded', () => withPage('reload', desktop, async page => {
  const s = await open(page, '?play=Map1Level10&seed=3');
  const move = await moveAKnight(page, s, (x, y) => page.mouse.click(x, y));
  // How long the browser takes to store the files the game writes as the day ends (its
  // recording among them), for the log.
  await page.evaluate(() => {
    window.storing = [];
    const syncfs = FS.syncfs;
    FS.syncfs = (populate, done) => {
      const start = performance.now();
      syncfs.call(FS, populate, error => { storing.push(performance.now() - start); done(error); });
    };
  });
  const before = await endTheDay(page, s);
  await page.waitForFunction(() => !Module.storingFiles());
  console.log(`the day's files stored in ${(await page.evaluate(() => storing)).map(Math.round).join(' + ')} ms`);
  await page.reload();
  await page.waitForFunction(() => window.Module && Module.firstFrameMs > 0);
  const after = await playersTurn(page);
  const recording = await page.evaluate(() => FS.readFile('/data/lastMatch.replay', { encoding: 'utf8' }));
  assert.match(recording, /Map1Level10/, 'the match\'s recording was kept in the browser\'s storage');
  assert.equal(after.day, before.day, 'the same day');
  assert.deepEqual(after.cells, before.cells, 'the same land');
  assert.ok(knightsOf(after, s.currentTeam).some(k => k.x === move.to[0] && k.y === move.to[1]), 'the knight where it went');
}));

test('a phone held upright: the canvas fills the screen at its pixel ratio, and taps play', () =>
  withPage('phone', { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    async page => {
      // No keys to type a battle's code on: the browser asks for it, starting from the panel's.
      await load(page, '?seed=7');
      await until(page, 'the main menu', m => m && m.scene === 'Home');
      await settled(page);
      const tap = async name => page.touchscreen.tap(...await buttonOnScreen(page, name));
      if (await buttonOnScreen(page, 'FeedbackLater')) await tap('FeedbackLater');
      await tap('BattleButton');
      await until(page, 'the battle panel', async () => await buttonOnScreen(page, 'codeField'));
      const code = await codeOnThePanel(page);
      await tap('newMapButton');
      await until(page, 'another map', async () => await textOf(page, 'codeField') !== code);
      const asked = new Promise(resolve => page.once('dialog', async dialog => {
        resolve(dialog.defaultValue());
        await dialog.accept(code);
      }));
      await tap('codeField');
      assert.notEqual(await asked, code, 'the question starts from the code of the panel\'s new map');
      await until(page, 'the answered code', async () => await textOf(page, 'codeField') === code);

      const s = await open(page, '?play=Map1Level10&seed=3');
      assert.deepEqual(await page.evaluate(() => [canvas.width, canvas.height]), [1170, 2532]);
      await moveAKnight(page, s, (x, y) => page.touchscreen.tap(x, y));
      assert.ok(await checkTeamColours(page, await state(page), 1) > 0);
      await page.setViewportSize({ width: 844, height: 390 });  // turned on its side
      await page.waitForFunction(() => canvas.width === 844 * 3 && canvas.height === 390 * 3);
    }));

test('a battle of computers ends with its charts and its code, and its replay plays in the page', () =>
  withPage('replay', desktop, async page => {
    await load(page, '?battle&size=6&players=computer:3,computer:0&seed=5');
    const end = await until(page, 'the end of the battle', m => m && m.gameOverShown);
    await settled(page);
    assert.match(end.gameOverText, /won!/);
    assert.match(await textOf(page, 'gameOverCode'), /^Map code {2}M1-6C-/);
    await press(page, 'WatchReplayButton');
    const frameOf = async () => Number((await textOf(page, 'ReplayStatus') || '').match(/(\d+) \/ \d+ frames/)?.[1]);
    await page.waitForFunction(() => JSON.parse(Module.ccall('ml_probe_text', 'string', ['string'], ['ReplayStatus'])));
    const first = await frameOf();
    await page.waitForTimeout(500);
    assert.ok(await frameOf() > first, 'the replay plays on by itself');
    await press(page, 'ReplayClose');
    await until(page, 'the main menu', m => m.scene === 'Home');
  }));

test('the bench under node plays exactly the native game', () => {
  const fingerprint = output => output.match(/^fingerprint (\w+)$/m)[1];
  const web = execFileSync('node', [path.join(site, 'marchlands-bench.js'), '--quick'], { encoding: 'utf8' });
  const own = execFileSync(native, ['bench', '--quick'], { encoding: 'utf8' });
  assert.equal(fingerprint(web), fingerprint(own));
});
