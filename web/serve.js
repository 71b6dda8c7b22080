// Serves the built site on 127.0.0.1 the way a good static host would: the types browsers
// insist on (wasm compiles only when served as application/wasm), the compressed copy a
// browser accepts (brotli, else gzip) where the build stored one, files whose names carry
// their content's hash kept for a year, and the page, the service worker and the rest asked
// again each time (answered "not modified" while unchanged).
// Usage: node serve.js SITE_DIR [PORT]; prints the address.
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
  ".ogg": "audio/ogg",
  ".txt": "text/plain; charset=utf-8",
};

// A name such as brenvik-0123456789abcdef.wasm: its content never changes under that name.
const hashedName = /-[0-9a-f]{16}\.[a-z]+$/;

function cacheControl(file) {
  return hashedName.test(file) ? "public, max-age=31536000, immutable" : "no-cache";
}

// The stored copy to send for what the browser accepts, best first.
function encodingFor(file, accepted) {
  const wanted = String(accepted || "");
  for (const [encoding, extension] of [["br", ".br"], ["gzip", ".gz"]]) {
    if (new RegExp("\\b" + encoding + "\\b").test(wanted) && fs.existsSync(file + extension)) {
      return { encoding, file: file + extension };
    }
  }
  return { encoding: null, file };
}

function answer(request, response, file) {
  const { encoding, file: sent } = encodingFor(file, request.headers["accept-encoding"]);
  fs.stat(sent, function (error, stats) {
    if (error || !stats.isFile()) {
      response.writeHead(404, { "Content-Type": "text/plain" }).end("not found");
      return;
    }
    const tag = '"' + stats.size.toString(16) + "-" + Math.floor(stats.mtimeMs).toString(16) + (encoding ? "-" + encoding : "") + '"';
    const headers = {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
      "Cache-Control": cacheControl(file),
      "ETag": tag,
      "Last-Modified": stats.mtime.toUTCString(),
      "Vary": "Accept-Encoding",
      "X-Content-Type-Options": "nosniff",
    };
    if (encoding) {
      headers["Content-Encoding"] = encoding;
    }
    if (request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    headers["Content-Length"] = stats.size;
    response.writeHead(200, headers);
    if (request.method === "HEAD") {
      response.end();
      return;
    }
    fs.createReadStream(sent).pipe(response);
  });
}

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
    answer(request, response, file);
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
