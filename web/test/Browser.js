// Headless Chromium driven through the DevTools protocol over a pipe: messages are JSON,
// each ended by a NUL byte, read from the browser's fd 4 and written to its fd 3.
"use strict";
const childProcess = require("child_process");

class Browser {
  constructor(profile, extraArgs) {
    const args = [
      "--headless=new",
      "--remote-debugging-pipe",
      "--user-data-dir=" + profile,
      "--no-first-run",
      "--no-default-browser-check",
      "--enable-unsafe-swiftshader",
      "--use-angle=swiftshader",
      "--autoplay-policy=no-user-gesture-required",
      "--disable-background-timer-throttling",
      "--disable-renderer-backgrounding",
    ].concat(extraArgs || []);
    if (process.getuid && process.getuid() === 0) {
      args.push("--no-sandbox");
    }
    this.process = childProcess.spawn(process.env.BRENVIK_CHROMIUM || "chromium", args,
      { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    this.process.stderr.on("data", function () {});
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.buffer = Buffer.alloc(0);
    this.process.stdio[4].on("data", (chunk) => this.receive(chunk));
    this.exited = new Promise((resolve) => this.process.on("exit", resolve));
  }

  receive(chunk) {
    this.buffer = Buffer.concat([this.buffer, chunk]);
    let end;
    while ((end = this.buffer.indexOf(0)) >= 0) {
      const message = JSON.parse(this.buffer.subarray(0, end).toString("utf8"));
      this.buffer = this.buffer.subarray(end + 1);
      if (message.id && this.pending.has(message.id)) {
        const { resolve, reject } = this.pending.get(message.id);
        this.pending.delete(message.id);
        if (message.error) {
          reject(new Error(message.error.message));
        } else {
          resolve(message.result);
        }
      } else if (message.method) {
        for (const listener of this.listeners) {
          listener(message);
        }
      }
    }
  }

  send(method, params, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params: params || {} };
    if (sessionId) {
      message.sessionId = sessionId;
    }
    this.process.stdio[3].write(JSON.stringify(message) + "\0");
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject }));
  }

  on(listener) {
    this.listeners.push(listener);
  }

  // A new tab, attached: returns a page whose send() talks to that tab.
  async openPage() {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank" });
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true });
    return {
      targetId,
      send: (method, params) => this.send(method, params, sessionId),
      onEvent: (listener) => this.on((message) => { if (message.sessionId === sessionId) listener(message); }),
    };
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close"), new Promise((r) => setTimeout(r, 3000))]);
    } catch (error) {
      // Already gone.
    }
    this.process.kill();
    await this.exited;
  }
}

module.exports = { Browser };
