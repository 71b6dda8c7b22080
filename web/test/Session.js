// One page load of the game: opens a tab at a size, loads the address and waits until the
// page's title reports how the run ended, or the deadline passes.
"use strict";

function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

// Opens a tab at a size and starts loading the address; the page's console is collected.
async function open(browser, url, size) {
  const page = await browser.openPage();
  const log = [];
  // What the page itself reported as an error or a warning: an ordinary run reports none.
  const problems = [];
  page.onEvent(function (message) {
    if (message.method === "Runtime.consoleAPICalled") {
      const text = message.params.args.map((arg) => arg.value !== undefined ? String(arg.value) : arg.description || "").join(" ");
      log.push(text);
      if (message.params.type === "error" || message.params.type === "warning") {
        problems.push(message.params.type + ": " + text);
      }
    } else if (message.method === "Runtime.exceptionThrown") {
      log.push("exception: " + JSON.stringify(message.params.exceptionDetails.exception || message.params.exceptionDetails.text));
      problems.push(log[log.length - 1]);
    }
  });
  await page.send("Runtime.enable");
  await page.send("Page.enable");
  await page.send("Emulation.setDeviceMetricsOverride", {
    width: size.width, height: size.height, deviceScaleFactor: size.scale || 1, mobile: !!size.mobile,
  });
  if (size.touch) {
    await page.send("Emulation.setTouchEmulationEnabled", { enabled: true, maxTouchPoints: 5 });
  }
  await page.send("Page.navigate", { url });
  return { page, log, problems };
}

// The page's title once it reports how the run ended, or what it reads at the deadline.
async function waitForEnd(page, seconds) {
  const deadline = Date.now() + seconds * 1000;
  let title = "";
  while (Date.now() < deadline) {
    const result = await page.send("Runtime.evaluate", { expression: "document.title", returnByValue: true });
    title = result.result.value || "";
    if (title.startsWith("brenvik:")) {
      break;
    }
    await sleep(250);
  }
  return title;
}

async function run(browser, url, size, seconds) {
  const { page, log, problems } = await open(browser, url, size);
  const title = await waitForEnd(page, seconds);
  return { page, title, log, problems };
}

async function screenshot(page, file) {
  const { data } = await page.send("Page.captureScreenshot", { format: "png" });
  require("fs").writeFileSync(file, Buffer.from(data, "base64"));
}

async function evaluate(page, expression) {
  const result = await page.send("Runtime.evaluate", { expression, returnByValue: true, awaitPromise: true });
  return result.result.value;
}

module.exports = { open, waitForEnd, run, screenshot, evaluate, sleep };
