// Keeps a copy of the site so the game starts offline. Each build names its own cache after
// the files it lists; a new build installs beside the old one, takes over once it holds every
// file, and deletes the caches of older builds. The music and pond backgrounds are not part of
// the install: each is kept the first time the game fetches it (or all at once when the player
// asks for offline play), in a cache of their own that outlives builds, since their names
// carry their content's hash.
"use strict";
const version = "@BRENVIK_SITE_VERSION@";
const files = [@BRENVIK_SITE_FILES@];
const late = [@BRENVIK_SITE_LATE@];
const cacheName = "brenvik-" + version;
const lateCacheName = "brenvik-late";

function lateUrls() {
  return late.map(function (file) { return new URL(file, self.registration.scope).href; });
}

// A file whose name carries its content's hash is the same file wherever it comes from, so the
// browser's HTTP cache may answer for it (the page has just loaded it); every other file is
// asked again, so a new version never caches an old one.
const hashedName = /-[0-9a-f]{16}\.[a-z]+$/;

self.addEventListener("install", function (event) {
  event.waitUntil(caches.open(cacheName).then(function (cache) {
    return cache.addAll(files.map(function (file) {
      return new Request(file, { cache: hashedName.test(file) ? "default" : "no-cache" });
    }));
  }));
});

// The page decides when a waiting version takes over (a restart), so a running game never has
// its files change under it; the first version takes over at once.
self.addEventListener("message", function (event) {
  const data = event.data || {};
  if (data.type === "take-over") {
    self.skipWaiting();
  } else if (data.type === "keep-late") {
    event.waitUntil(keepLate(data.files).then(function (count) {
      if (event.source) {
        event.source.postMessage({ type: "late-kept", count: count, of: late.length });
      }
    }));
  }
});

// Keeps the late files named (page-relative, as the page fetched them), or all of them.
function keepLate(named) {
  const all = lateUrls();
  const wanted = Array.isArray(named) ? named.map(function (file) {
    return new URL(file, self.registration.scope).href;
  }).filter(function (url) { return all.indexOf(url) >= 0; }) : all;
  return caches.open(lateCacheName).then(function (cache) {
    return Promise.all(wanted.map(function (url) {
      return cache.match(url).then(function (kept) {
        if (kept) {
          return true;
        }
        return fetch(url).then(function (response) {
          return response.ok ? cache.put(url, response).then(function () { return true; }) : false;
        }).catch(function () { return false; });
      });
    })).then(function (results) { return results.filter(Boolean).length; });
  });
}

self.addEventListener("activate", function (event) {
  const wanted = new Set(lateUrls());
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.startsWith("brenvik-") && name !== cacheName && name !== lateCacheName;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () {
    return caches.open(lateCacheName);
  }).then(function (cache) {
    return cache.keys().then(function (requests) {
      return Promise.all(requests.filter(function (request) { return !wanted.has(request.url); })
        .map(function (request) { return cache.delete(request); }));
    });
  }).then(function () {
    return self.clients.claim();
  }));
});

function fromLateCache(request) {
  return caches.open(lateCacheName).then(function (cache) {
    return cache.match(request.url).then(function (kept) {
      if (kept) {
        return kept;
      }
      return fetch(request).then(function (response) {
        if (response.ok) {
          cache.put(request.url, response.clone());
        }
        return response;
      });
    });
  });
}

self.addEventListener("fetch", function (event) {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) {
    return;
  }
  if (late.length > 0 && lateUrls().indexOf(url.origin + url.pathname) >= 0) {
    event.respondWith(fromLateCache(request));
    return;
  }
  // The page's address carries the command line, so pages match without their query.
  event.respondWith(caches.open(cacheName).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === "navigate" }).then(function (kept) {
      return kept || fetch(request);
    });
  }));
});
