// Times the making of the generated ponds in headless Chromium: serves the web build's bench
// page, waits for the page to report its end in the title and prints the figures it wrote,
// with the machine's load before and after, which the figures depend on. A measure, never a
// test: it fails only when the page did not finish.
// Usage: node run.js BENCH_SITE_DIR WORK_DIR
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const { Browser } = require("../test/Browser.js");
const { run } = require("../test/Session.js");
const serve = require("../serve.js");

const [site, work] = process.argv.slice(2).map((p) => path.resolve(p));
const seconds = Number(process.env.BRENVIK_WEB_TEST_SECONDS || 300);

function load() {
  return os.loadavg().map((value) => value.toFixed(1)).join(" ") + " on " + os.cpus().length + " cores";
}

async function main() {
  fs.rmSync(work, { recursive: true, force: true });
  fs.mkdirSync(work, { recursive: true });
  const { server, address } = await new Promise((resolve) =>
    serve.start(site, 0, (server, address) => resolve({ server, address })));
  const browser = new Browser(path.join(work, "profile"));
  const before = load();
  try {
    const result = await run(browser, address + "pond-times.html", { width: 800, height: 600 }, seconds);
    const version = await browser.send("Browser.getVersion");
    console.log("pond bench: " + version.product + ", load average " + before + " before, " + load() + " after");
    for (const line of result.log) {
      console.log("pond bench: " + line);
    }
    if (result.title !== "brenvik: ok") {
      console.error("pond bench: the page did not finish: " + (result.title || "no end in " + seconds + " s"));
      return false;
    }
    return true;
  } finally {
    await browser.close();
    await new Promise((resolve) => server.close(resolve));
  }
}

main().then((ok) => process.exit(ok ? 0 : 1), function (error) {
  console.error("pond bench: " + error.stack);
  process.exit(1);
});
