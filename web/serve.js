// Serves the built site on 127.0.0.1 with the types browsers insist on (wasm compiles only
// when served as application/wasm). Usage: node serve.js SITE_DIR [PORT]; prints the address.
"use strict";
const http = require("http");
const fs = require("fs");
const path = require("path");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".json": "application/json",
  ".webmanifest": "application/manifest+json",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

// extra, when given, is served under /extra/ (the tests' scripts, kept out of the site).
function start(root, port, onListening, extra) {
  const server = http.createServer(function (request, response) {
    const url = new URL(request.url, "http://localhost");
    let relative = decodeURIComponent(url.pathname);
    if (relative.endsWith("/")) {
      relative += "index.html";
    }
    let folder = root;
    if (extra && relative.startsWith("/extra/")) {
      folder = extra;
      relative = relative.substring("/extra".length);
    }
    const file = path.join(folder, path.normalize(relative));
    if (!file.startsWith(path.resolve(folder) + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    fs.readFile(file, function (error, bytes) {
      if (error) {
        response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
        return;
      }
      response.writeHead(200, {
        "Content-Type": types[path.extname(file)] || "application/octet-stream",
        // The service worker decides what is kept; the server always answers fresh.
        "Cache-Control": "no-cache",
      });
      response.end(bytes);
    });
  });
  server.listen(port, "127.0.0.1", function () {
    onListening(server, "http://127.0.0.1:" + server.address().port + "/");
  });
  return server;
}

module.exports = { start };

if (require.main === module) {
  const root = path.resolve(process.argv[2] || ".");
  const port = Number(process.argv[3] || 8080);
  start(root, port, function (server, address) {
    console.log("Serving " + root + " at " + address + " (Ctrl+C stops)");
  });
}
