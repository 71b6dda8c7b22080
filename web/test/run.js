// The site in headless Chromium: a level won, the win still saved on the next load, and a
// load with the server stopped still starting from the service worker's copy; at the phone,
// tablet and Chromebook sizes. And a browser without WebGL told so. Usage: node run.js SITE_DIR WORK_DIR WIN_SCRIPT
// Each load reads the page's title, which the game sets when its run ends; screenshots of
// every load are left in WORK_DIR.
"use strict";
const fs = require("fs");
const path = require("path");
const { Browser } = require("./Browser.js");
const { run, screenshot, evaluate, sleep } = require("./Session.js");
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

function check(what, result) {
  if (result.title === "brenvik: ok") {
    console.log("web test: " + what + ": ok");
    return true;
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

// The title, a win, the win found again on the next load, and a load with the server stopped.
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
  }
  console.log("web test: " + size.name + " took " + Math.round((Date.now() - started) / 1000) + " s");
  return ok;
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(path.join(work, "scripts"), { recursive: true });
  fs.copyFileSync(winScript, path.join(work, "scripts", "win.txt"));
  fs.writeFileSync(path.join(work, "scripts", "saved.txt"),
    "# A new page load finds the win of the last one.\nexpect stars 0 3\nexpect stars 1 0\nexpect stars 2 -1\nquit\n");

  // Each size has its own browser profile and its own server, so the sizes play side by side.
  // Every server listens before any is stopped, so no stopped server's port is taken again and
  // an offline load cannot reach another size's server.
  const results = await Promise.all([withoutWebgl()].concat(sizes.map(playAt)));
  const ok = results.every((passed) => passed);
  process.exit(ok ? 0 : 1);
}

main().catch(function (error) {
  console.error("web test: " + error.stack);
  process.exit(1);
});
