// The site in headless Chromium: a level won, the win still saved on the next load, and a
// load with the server stopped still starting from the service worker's copy; at the phone,
// tablet and Chromebook sizes, with no error or warning on the page's console. A level won by
// the mouse on a page that takes touches too, a script that does not parse told in the title,
// a new build offered by a note, a browser without WebGL told so, a level of each difficulty won
// by ear from the accessibility tree, a puzzle code typed on a phone and the day's pond opened
// from the address. Usage: node run.js SITE_DIR WORK_DIR WIN_SCRIPT
// Each load reads the page's title, which the game sets when its run ends; screenshots of
// every load are left in WORK_DIR.
"use strict";
const fs = require("fs");
const path = require("path");
const { Browser } = require("./Browser.js");
const { open, waitForEnd, run, screenshot, evaluate, sleep } = require("./Session.js");
const { playByEar } = require("./ByEar.js");
const serve = require("../serve.js");

const [site, work, winScript] = process.argv.slice(2).map((p) => path.resolve(p));
// Generous: software WebGL on a loaded two-core machine is slow. Only a deadline, never a measure.
const loadSeconds = Number(process.env.BRENVIK_WEB_TEST_SECONDS || 180);

const sizes = [
  { name: "phone", width: 390, height: 844, scale: 2, mobile: true, touch: true },
  { name: "tablet", width: 1024, height: 768, scale: 1, mobile: true, touch: true },
  { name: "chromebook", width: 1366, height: 768, scale: 1 },
];

function listen(extra) {
  return new Promise((resolve) => serve.start(site, 0, (server, address) => resolve({ server, address }), extra));
}

function url(address, args) {
  return address + "?args=" + encodeURIComponent(args);
}

async function load(profile, address, args, size, shot, browserArgs) {
  const browser = new Browser(profile, browserArgs);
  try {
    const result = await run(browser, url(address, args), size, loadSeconds);
    await screenshot(result.page, shot);
    return result;
  } finally {
    await browser.close();
  }
}

// A load in which the player touches the page once, early, while the boot's splash is up:
// browsers let a page make sound only after that.
async function loadWithTouch(profile, address, args, size, shot) {
  const browser = new Browser(profile);
  try {
    const { page, log, problems } = await open(browser, url(address, args), size);
    await sleep(1500);
    const at = { x: 5, y: 5 };
    if (size.touch) {
      await page.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [at] });
      await page.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    } else {
      await page.send("Input.dispatchMouseEvent", { type: "mousePressed", ...at, button: "left", buttons: 1, clickCount: 1 });
      await page.send("Input.dispatchMouseEvent", { type: "mouseReleased", ...at, button: "left", buttons: 0, clickCount: 1 });
    }
    const title = await waitForEnd(page, loadSeconds);
    await screenshot(page, shot);
    return { page, title, log, problems };
  } finally {
    await browser.close();
  }
}

// A run that ended well, with no error or warning on the page's console on the way.
function check(what, result) {
  const problems = result.problems || [];
  if (result.title === "brenvik: ok" && problems.length === 0) {
    console.log("web test: " + what + ": ok");
    return true;
  }
  if (result.title === "brenvik: ok") {
    console.error("web test: " + what + ": the console reported " + problems.length + " problems");
    console.error(problems.slice(0, 10).map((line) => "  | " + line).join("\n"));
    return false;
  }
  console.error("web test: " + what + ": " + (result.title || "no end reported in time"));
  console.error(result.log.slice(-25).map((line) => "  | " + line).join("\n"));
  return false;
}

async function waitForOfflineCopy(profile, address, size) {
  // The first load registers the worker once the game runs; a short page visit lets it finish
  // caching the site (the install fetches everything before it takes over).
  const browser = new Browser(profile);
  try {
    const result = await run(browser, url(address, "--frames 30"), size, loadSeconds);
    const deadline = Date.now() + loadSeconds * 1000;
    while (Date.now() < deadline) {
      const ready = await evaluate(result.page,
        "navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))");
      if (ready) {
        return true;
      }
      await sleep(250);
    }
    return false;
  } finally {
    await browser.close();
  }
}

// Without WebGL the page says so instead of loading a game that cannot draw.
async function withoutWebgl() {
  const { server, address } = await listen();
  const result = await load(path.join(work, "profile-no-webgl"), address, "--frames 30", sizes[0],
    path.join(work, "no-webgl.png"), ["--disable-webgl", "--disable-3d-apis"]);
  await new Promise((resolve) => server.close(resolve));
  if (result.title !== "brenvik: error: no WebGL") {
    console.error("web test: no WebGL: the page reported " + JSON.stringify(result.title));
    return false;
  }
  console.log("web test: no WebGL: ok");
  return true;
}

// A script that does not parse ends the run at once, and the title names the line and why.
async function badScript() {
  const { server, address } = await listen(path.join(work, "scripts"));
  const result = await load(path.join(work, "profile-bad-script"), address, "--script extra/bad.txt", sizes[2],
    path.join(work, "bad-script.png"));
  await new Promise((resolve) => server.close(resolve));
  const wanted = "brenvik: error: extra/bad.txt:2: unknown command 'hop'";
  if (result.title !== wanted) {
    console.error("web test: bad script: the page reported " + JSON.stringify(result.title));
    return false;
  }
  console.log("web test: bad script: ok");
  return true;
}

// On a phone the puzzle code panel's field brings up the keyboard through an input of the
// page: text put into it reaches the field, letters a code cannot hold left out. And ?daily
// opens the day's pond.
async function codeTypedOnPhone() {
  const { server, address } = await listen(path.join(work, "scripts"));
  const browser = new Browser(path.join(work, "profile-typed"));
  let ok = true;
  try {
    const { page, log, problems } = await open(browser, url(address, "--script extra/typed.txt"), sizes[0]);
    let focused = "";
    const deadline = Date.now() + loadSeconds * 1000;
    while (focused !== "brenvik-text-field" && Date.now() < deadline) {
      await sleep(250);
      focused = await evaluate(page, "document.activeElement ? document.activeElement.id : ''");
    }
    await page.send("Input.insertText", { text: "Ab" });
    await sleep(300);
    await page.send("Input.insertText", { text: "-9!" });
    const title = await waitForEnd(page, loadSeconds);
    await screenshot(page, path.join(work, "typed.png"));
    ok = check("phone code typed", { title, log, problems });
  } finally {
    await browser.close();
  }
  const dailyBrowser = new Browser(path.join(work, "profile-daily"));
  try {
    const daily = await run(dailyBrowser, address + "?daily&args=" + encodeURIComponent("--script extra/daily.txt"), sizes[0],
      loadSeconds);
    await screenshot(daily.page, path.join(work, "daily.png"));
    ok = check("phone daily pond", daily) && ok;
  } finally {
    await dailyBrowser.close();
  }
  // A damaged link opens the title with a banner that says so, and the page plays on; the
  // console has the refusal as its one warning.
  const damaged = [["puzzle=12345", "refused-code", "--puzzle cannot open"], ["daily=2027-02-30", "refused-day", "--daily needs a real day"]];
  for (const [query, name, warning] of damaged) {
    const refusedBrowser = new Browser(path.join(work, "profile-" + name));
    try {
      const refused = await run(refusedBrowser, address + "?" + query + "&args=" + encodeURIComponent("--script extra/" + name + ".txt"),
        sizes[0], loadSeconds);
      await screenshot(refused.page, path.join(work, name + ".png"));
      const expected = refused.problems.length === 1 && refused.problems[0].startsWith("warning: ") && refused.problems[0].includes(warning);
      if (!expected) {
        console.error("web test: ?" + query + ": wanted the one warning '" + warning + "', got " + JSON.stringify(refused.problems));
      }
      ok = check("phone link ?" + query, { ...refused, problems: expected ? [] : refused.problems }) && ok;
    } finally {
      await refusedBrowser.close();
    }
  }
  await new Promise((resolve) => server.close(resolve));
  return ok;
}

// Two builds of the site, the second a copy of the first whose page and service worker
// changed: a page kept by the first, loaded once the second is served, offers the restart;
// taking it reloads into the second.
async function updateOffered() {
  const next = path.join(work, "site-next");
  fs.cpSync(site, next, { recursive: true });
  for (const name of ["index.html.gz", "index.html.br", "service-worker.js.gz", "service-worker.js.br"]) {
    fs.rmSync(path.join(next, name), { force: true });
  }
  const worker = path.join(next, "service-worker.js");
  fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const version = "([^"]*)"/, 'const version = "$1-next"'));
  const page = path.join(next, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace("</body>", "<!-- the next build -->\n</body>"));

  const size = sizes[0];
  const browser = new Browser(path.join(work, "profile-update"));
  let server = (await listen()).server;
  const port = server.address().port;
  const address = "http://127.0.0.1:" + port + "/?args=" + encodeURIComponent("--frames 120");
  try {
    const { page } = await open(browser, address, size);
    const deadline = Date.now() + loadSeconds * 1000;
    const until = async (expression) => {
      while (Date.now() < deadline) {
        if (await evaluate(page, expression)) {
          return true;
        }
        await sleep(250);
      }
      return false;
    };
    let ok = await until("navigator.serviceWorker.getRegistration().then(r => !!(r && r.active))");
    await new Promise((resolve) => server.close(resolve));
    server = await new Promise((resolve) => {
      const next = serve.start(path.join(work, "site-next"), port, () => resolve(next));
    });
    await page.send("Page.navigate", { url: address });
    ok = ok && await until("document.getElementById('update').classList.contains('shown')");
    const shownBefore = ok;
    ok = ok && !await evaluate(page, "document.documentElement.outerHTML.includes('the next build')");
    await evaluate(page, "document.getElementById('update').click()");
    ok = ok && await until("document.documentElement.outerHTML.includes('the next build')");
    await screenshot(page, path.join(work, "update.png"));
    console[ok ? "log" : "error"]("web test: update offered: " + (ok ? "ok" : shownBefore ? "the restart did not bring the new build" : "no note offered the new version"));
    return ok;
  } finally {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
  }
}

// The title, a win, the win found again on the next load, and loads with the server stopped:
// the title, and the level with its music heard.
async function playAt(size) {
  const profile = path.join(work, "profile-" + size.name);
  const shot = (what) => path.join(work, size.name + "-" + what + ".png");
  const { server, address } = await listen(path.join(work, "scripts"));
  const started = Date.now();
  let ok = check(size.name + " title", await load(profile, address, "--frames 90", size, shot("title")));
  ok = check(size.name + " win", await load(profile, address, "--level 0 --seed 1 --script extra/win.txt", size, shot("win"))) && ok;
  ok = check(size.name + " saved", await load(profile, address, "--level 0 --script extra/saved.txt", size, shot("saved"))) && ok;
  const cached = await waitForOfflineCopy(profile, address, size);
  const port = new URL(address).port;
  await new Promise((resolve) => server.close(resolve));
  if (!cached) {
    console.error("web test: " + size.name + " offline: the service worker never took over");
    ok = false;
  } else {
    ok = check(size.name + " offline", await load(profile, "http://127.0.0.1:" + port + "/", "--frames 90", size, shot("offline"))) && ok;
    // The level's music and sounds came through the service worker when the level was won.
    // The server now holds only the script, so the rest can come from the worker's copy only.
    const empty = path.join(work, "empty-" + size.name);
    fs.mkdirSync(empty, { recursive: true });
    const scriptsOnly = await new Promise((resolve) => {
      const started = serve.start(empty, Number(port), () => resolve(started), path.join(work, "scripts"));
    });
    ok = check(size.name + " offline music", await loadWithTouch(profile, "http://127.0.0.1:" + port + "/",
      "--level 0 --seed 1 --script extra/music.txt", size, shot("offline-music"))) && ok;
    await new Promise((resolve) => scriptsOnly.close(resolve));
  }
  console.log("web test: " + size.name + " took " + Math.round((Date.now() - started) / 1000) + " s");
  return ok;
}

// The game's "where Q R" line: the tile's centre in the game's pixels, from the bottom-left.
async function toldWhere(log, q, r) {
  const pattern = new RegExp("where " + q + " " + r + ": (-?\\d+) (-?\\d+)");
  const deadline = Date.now() + loadSeconds * 1000;
  while (Date.now() < deadline) {
    for (const line of log) {
      const found = pattern.exec(line);
      if (found) {
        return { x: Number(found[1]), y: Number(found[2]) };
      }
    }
    await sleep(100);
  }
  return null;
}

// The winning script's first move, which the mouse plays by hand: the script goes as far as
// the board, tells where the tile and its neighbour are drawn, and waits for the win; the
// level's track is heard by then, the mouse's presses having let the page make sound, and
// the screen is kept awake.
function firstMove(script) {
  const found = /^rotate (-?\d+) (-?\d+) (cw|ccw)$/m.exec(script);
  return found ? { q: Number(found[1]), r: Number(found[2]), clockwise: found[3] === "cw" } : null;
}

function mouseScript(script) {
  const move = firstMove(script);
  const before = script.split("\n").filter((line) => /^(wait|click)/.test(line));
  return before.concat(["where " + move.q + " " + move.r, "where " + (move.q + 1) + " " + move.r,
    "wait 120 until won", "expect state won", "expect music playing", "wait 3", "quit", ""]).join("\n");
}

// One game frame at least: the game reads its input once a frame, at the browser's paint.
function nextFrame(page) {
  return evaluate(page, "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
}

// A level won by the mouse on a page that takes touches too (a tablet with a trackpad, a
// touchscreen Chromebook): the game tells where its tile is drawn, and the mouse taps the tile
// and sweeps around it the way rotate does (with y up, clockwise is falling angles).
async function mouseWinAt(size) {
  const { server, address } = await listen(path.join(work, "scripts"));
  const browser = new Browser(path.join(work, "profile-mouse-" + size.name));
  try {
    const move = firstMove(fs.readFileSync(winScript, "utf8"));
    const { page, log, problems } = await open(browser, url(address, "--level 0 --seed 1 --script extra/mouse.txt"), size);
    const centre = await toldWhere(log, move.q, move.r);
    const beside = await toldWhere(log, move.q + 1, move.r);
    if (!centre || !beside) {
      return check(size.name + " mouse win", { title: await waitForEnd(page, 1), log, problems });
    }
    const canvas = await evaluate(page,
      "(() => { const c = document.getElementById('canvas'); return [c.width, c.height, c.clientWidth, c.clientHeight]; })()");
    const toPage = (p) => ({ x: p.x * canvas[2] / canvas[0], y: (canvas[1] - 1 - p.y) * canvas[3] / canvas[1] });
    const mouse = async (type, p) => {
      const at = toPage(p);
      await page.send("Input.dispatchMouseEvent", {
        type, x: at.x, y: at.y, button: type === "mouseMoved" ? "none" : "left",
        buttons: type === "mouseReleased" ? 0 : (type === "mousePressed" || pressed ? 1 : 0), clickCount: 1,
      });
      await nextFrame(page);
    };
    let pressed = false;
    const press = async (p) => { await mouse("mouseMoved", p); pressed = true; await mouse("mousePressed", p); };
    const release = async (p) => { await mouse("mouseMoved", p); pressed = false; await mouse("mouseReleased", p); };
    await press(centre);
    await release(centre);
    await press(centre);
    const tile = Math.hypot(beside.x - centre.x, beside.y - centre.y) / Math.sqrt(3);
    const distance = Math.max(1.2 * tile, 12);
    for (let i = 0; i <= 9; ++i) {
      const radians = (move.clockwise ? -1 : 1) * (45 * i / 9) * Math.PI / 180;
      const at = { x: centre.x + Math.cos(radians) * distance, y: centre.y + Math.sin(radians) * distance };
      await (i === 9 ? release(at) : mouse("mouseMoved", at));
    }
    // The screen is kept awake while the level is open.
    let awake = false;
    const deadline = Date.now() + loadSeconds * 1000;
    while (!awake && Date.now() < deadline && !(await evaluate(page, "document.title")).startsWith("brenvik:")) {
      awake = await evaluate(page, "awake !== null && !awake.released");
      await sleep(100);
    }
    const title = await waitForEnd(page, loadSeconds);
    await screenshot(page, path.join(work, size.name + "-mouse.png"));
    if (!awake) {
      console.error("web test: " + size.name + " mouse win: the screen was not kept awake in the level");
      return false;
    }
    return check(size.name + " mouse win", { title, log, problems });
  } finally {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
  }
}

// A level of each difficulty won by keys alone, every key decided from the accessibility tree,
// on a page told that a screen reader is in use.
async function byEar() {
  const { server, address } = await listen(path.join(work, "scripts"));
  const size = sizes[2];
  let ok = true;
  try {
    for (const level of [1, 13, 25, 37, 49]) {
      const browser = new Browser(path.join(work, "profile-ear-" + level));
      try {
        const args = encodeURIComponent("--level " + level + " --seed 1");
        const result = await playByEar(browser, address + "?screenreader&args=" + args, size, loadSeconds);
        await screenshot(result.page, path.join(work, "ear-" + level + ".png"));
        const problems = result.problems || [];
        if (result.failure || problems.length > 0) {
          console.error("web test: level " + level + " by ear: " + (result.failure || problems.slice(0, 10).join("\n  | ")));
          ok = false;
        } else {
          console.log("web test: level " + level + " by ear: ok");
        }
      } finally {
        await browser.close();
      }
    }
  } finally {
    await new Promise((resolve) => server.close(resolve));
  }
  return ok;
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(path.join(work, "scripts"), { recursive: true });
  fs.copyFileSync(winScript, path.join(work, "scripts", "win.txt"));
  fs.writeFileSync(path.join(work, "scripts", "mouse.txt"), mouseScript(fs.readFileSync(winScript, "utf8")));
  fs.writeFileSync(path.join(work, "scripts", "music.txt"), fs.readFileSync(winScript, "utf8").split("\n")
    .filter((line) => /^(wait|click)/.test(line)).concat(["expect scene Brenvik", "expect music playing", "quit", ""]).join("\n"));
  fs.writeFileSync(path.join(work, "scripts", "bad.txt"), "wait 1\nhop 3 4\nquit\n");
  fs.writeFileSync(path.join(work, "scripts", "typed.txt"),
    "expect scene Titlescreen\nwait 2\nclick GoToPuzzleCode\nwait 3\nexpect text CodeText \"Ab-9\"\nquit\n");
  fs.writeFileSync(path.join(work, "scripts", "daily.txt"),
    "expect scene Brenvik\nwait 2\nexpect text Difficulty \"Daily pond\"\nquit\n");
  fs.writeFileSync(path.join(work, "scripts", "refused-code.txt"),
    "expect scene Titlescreen\nexpect text Message \"That code holds no level. Check it and try again.\"\nquit\n");
  fs.writeFileSync(path.join(work, "scripts", "refused-day.txt"),
    "expect scene Titlescreen\nexpect text Message \"That link names no day. Check it and try again.\"\nquit\n");
  fs.writeFileSync(path.join(work, "scripts", "saved.txt"),
    "# A new page load finds the win of the last one.\nexpect stars 0 3\nexpect stars 1 0\nexpect stars 2 -1\nquit\n");

  // Each size has its own browser profile and its own server, so the sizes play side by side.
  // Every server listens before any is stopped, so no stopped server's port is taken again and
  // an offline load cannot reach another size's server.
  const results = await Promise.all([withoutWebgl(), badScript(), updateOffered(), mouseWinAt(sizes[1]), byEar(),
    codeTypedOnPhone()].concat(sizes.map(playAt)));
  const ok = results.every((passed) => passed);
  process.exit(ok ? 0 : 1);
}

main().catch(function (error) {
  console.error("web test: " + error.stack);
  process.exit(1);
});
