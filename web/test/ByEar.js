// Plays a level in headless Chromium the way a player with a screen reader would: by keys
// alone, deciding every key from nothing but Chromium's accessibility tree (the focused element's
// name and the live regions' text), never from the canvas, which is hidden from it. Each move is
// the one the hint names: the cursor is walked to the hint's tile by reading the focused tile's
// name after every arrow key, and turned the way the hint says.
"use strict";
const { open, waitForEnd, evaluate, sleep } = require("./Session.js");

const keys = {
  left: { key: "ArrowLeft", code: "ArrowLeft", keyCode: 37 },
  right: { key: "ArrowRight", code: "ArrowRight", keyCode: 39 },
  up: { key: "ArrowUp", code: "ArrowUp", keyCode: 38 },
  down: { key: "ArrowDown", code: "ArrowDown", keyCode: 40 },
  e: { key: "e", code: "KeyE", keyCode: 69 },
  q: { key: "q", code: "KeyQ", keyCode: 81 },
  h: { key: "h", code: "KeyH", keyCode: 72 },
};

async function press(page, name) {
  const k = keys[name];
  for (const type of ["keyDown", "keyUp"]) {
    await page.send("Input.dispatchKeyEvent", { type, key: k.key, code: k.code, windowsVirtualKeyCode: k.keyCode });
    await evaluate(page, "new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done)))");
  }
}

// What a screen reader has to go on: the focused element's role and name, and the text of every
// live region, from the accessibility tree alone.
async function heard(page) {
  const { nodes } = await page.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (n, name) => (n.properties || []).find((p) => p.name === name);
  const text = (n) => (n.role && n.role.value === "StaticText" ? (n.name && n.name.value) || ""
    : (n.childIds || []).map((id) => byId.get(id)).filter(Boolean).map(text).join(""));
  let focus = null;
  const live = [];
  for (const n of nodes) {
    const focused = property(n, "focused");
    if (focused && focused.value.value) {
      focus = { role: n.role && n.role.value, name: (n.name && n.name.value) || "" };
    }
    const region = property(n, "live");
    if (region && region.value.value !== "off" && (!n.parentId || !property(byId.get(n.parentId) || {}, "live"))) {
      live.push(text(n).replace(/\u00a0$/, ""));
    }
  }
  return { focus, live: live.join(" ") };
}

async function until(page, seconds, test) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const now = await heard(page);
    if (test(now) || Date.now() > deadline) {
      return now;
    }
    await sleep(200);
  }
}

const place = /row (\d+), tile (\d+)/i;

// Plays the level the address opens; returns what went wrong, or null once it is won.
async function playByEar(browser, address, size, seconds) {
  const { page, problems } = await open(browser, address, size);
  await page.send("Accessibility.enable");
  const started = await until(page, seconds, (h) => /, level \d+:/.test(h.live));
  if (!/, level \d+:/.test(started.live)) {
    return { page, failure: "the level was never announced; heard: " + JSON.stringify(started) };
  }
  // The cover lifts before the board takes keys.
  await sleep(2500);
  for (let move = 0; move < 40; ++move) {
    await press(page, "h");
    const hint = await until(page, seconds, (h) => /Hint: turn|You won/.test(h.live));
    if (/You won/.test(hint.live)) {
      return { page, failure: null, problems };
    }
    const wanted = /Hint: turn (clockwise|anticlockwise) around row (\d+), tile (\d+)/.exec(hint.live);
    if (!wanted) {
      return { page, failure: "no hint was announced; heard: " + JSON.stringify(hint) };
    }
    const row = Number(wanted[2]);
    const tile = Number(wanted[3]);
    let at = null;
    for (let step = 0; step < 40; ++step) {
      const now = await heard(page);
      const where = now.focus && place.exec(now.focus.name);
      at = where ? { row: Number(where[1]), tile: Number(where[2]) } : null;
      if (at && at.row === row && at.tile === tile) {
        break;
      }
      // The first key only shows the cursor where it stands.
      const key = !at ? "left" : at.row < row ? "down" : at.row > row ? "up" : at.tile < tile ? "right" : "left";
      await press(page, key);
    }
    if (!at || at.row !== row || at.tile !== tile) {
      return { page, failure: "the cursor never reached row " + row + ", tile " + tile };
    }
    await press(page, wanted[1] === "clockwise" ? "e" : "q");
    const after = await until(page, seconds, (h) => /Moves: \d+, fewest/.test(h.live) && !/Hint:/.test(h.live));
    if (/You won/.test(after.live)) {
      return { page, failure: null, problems };
    }
    if (/caught/i.test(after.live)) {
      return { page, failure: "the hint's move lost: " + after.live };
    }
    // Pads travel before the board takes the next move.
    await sleep(1200);
  }
  return { page, failure: "not won after 40 moves; title " + (await waitForEnd(page, 1)) };
}

module.exports = { playByEar, heard };
