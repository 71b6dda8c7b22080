// Keeps a copy of the whole site so the game starts offline. Each build names its own cache
// after the files it lists; a new build installs beside the old one, takes over once it holds
// every file, and deletes the caches of older builds.
"use strict";
const version = "@BRENVIK_SITE_VERSION@";
const files = [@BRENVIK_SITE_FILES@];
const cacheName = "brenvik-" + version;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    // Fetched past the browser's HTTP cache, so a new version never caches an old file.
    return cache.addAll(files.map(function (file) { return new Request(file, { cache: "reload" }); }));
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener("activate", function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith("brenvik-") && name !== cacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) {
    return;
  }
  // The page's address carries the command line, so pages match without their query.
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === "navigate" }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
