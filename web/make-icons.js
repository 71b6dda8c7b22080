// Draws the site's icons: a lily pad with its notch on the pond's teal, a dragonfly resting on
// it. Usage: node make-icons.js OUT_DIR. Plain shapes, four samples a pixel for smooth edges,
// written as PNG with node's own zlib.
"use strict";
const fs = require("fs");
const path = require("path");
const zlib = require("zlib");

const water = [13, 74, 79];
const waterLight = [34, 120, 122];
const pad = [112, 178, 92];
const padDark = [72, 138, 64];
const vein = [150, 204, 120];
const body = [40, 92, 178];
const wing = [226, 240, 248];

function mix(a, b, t) {
  return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t];
}

function inEllipse(x, y, cx, cy, rx, ry, angle) {
  const c = Math.cos(angle), s = Math.sin(angle);
  const dx = x - cx, dy = y - cy;
  const u = (dx * c + dy * s) / rx, v = (-dx * s + dy * c) / ry;
  return u * u + v * v <= 1;
}

function nearSegment(x, y, ax, ay, bx, by, width) {
  const vx = bx - ax, vy = by - ay;
  const t = Math.max(0, Math.min(1, ((x - ax) * vx + (y - ay) * vy) / (vx * vx + vy * vy)));
  const dx = x - (ax + vx * t), dy = y - (ay + vy * t);
  return dx * dx + dy * dy <= width * width;
}

// The colour at a point of the unit square (0..1), the picture scaled by `zoom` about the centre.
function colourAt(x, y, zoom, rounded) {
  const u = (x - 0.5) / zoom + 0.5, v = (y - 0.5) / zoom + 0.5;
  if (rounded) {
    const r = 0.18, qx = Math.max(Math.abs(x - 0.5) - (0.5 - r), 0), qy = Math.max(Math.abs(y - 0.5) - (0.5 - r), 0);
    if (qx * qx + qy * qy > r * r) {
      return null;
    }
  }
  let colour = mix(waterLight, water, Math.min(1, Math.hypot(x - 0.35, y - 0.3) * 1.3));
  const cx = 0.5, cy = 0.55, radius = 0.36;
  const dx = u - cx, dy = v - cy, distance = Math.hypot(dx, dy);
  const angle = Math.atan2(dy, dx);
  // The notch: a wedge cut towards the upper right.
  const notch = Math.abs(angle + 0.8) < 0.22;
  if (distance <= radius && !notch) {
    colour = mix(pad, padDark, distance / radius * 0.6);
    for (let k = 0; k < 9; k++) {
      const a = -0.8 + 0.35 + k * (2 * Math.PI - 0.7) / 9;
      if (nearSegment(u, v, cx, cy, cx + Math.cos(a) * radius * 0.9, cy + Math.sin(a) * radius * 0.9, 0.006)) {
        colour = vein;
      }
    }
  }
  // The dragonfly: four wings, then the body over them.
  const wings = [[-0.5, 0.13], [0.5, 0.13], [-0.25, 0.11], [0.25, 0.11]];
  for (let k = 0; k < 4; k++) {
    const side = k % 2 === 0 ? -1 : 1;
    const [tilt, length] = wings[k];
    const wy = k < 2 ? 0.40 : 0.47;
    if (inEllipse(u, v, 0.5 + side * length * 0.95, wy, length, 0.035, tilt * side * 0.5)) {
      colour = mix(colour, wing, 0.7);
    }
  }
  if (inEllipse(u, v, 0.5, 0.36, 0.035, 0.035, 0) || nearSegment(u, v, 0.5, 0.38, 0.5, 0.70, 0.018)) {
    colour = body;
  }
  return colour;
}

function draw(size, zoom, rounded) {
  const samples = 4;
  const pixels = Buffer.alloc(size * size * 4);
  for (let y = 0; y < size; y++) {
    for (let x = 0; x < size; x++) {
      let r = 0, g = 0, b = 0, a = 0;
      for (let sy = 0; sy < samples; sy++) {
        for (let sx = 0; sx < samples; sx++) {
          const c = colourAt((x + (sx + 0.5) / samples) / size, (y + (sy + 0.5) / samples) / size, zoom, rounded);
          if (c) {
            r += c[0]; g += c[1]; b += c[2]; a += 1;
          }
        }
      }
      const at = (y * size + x) * 4;
      pixels[at] = a ? Math.round(r / a) : 0;
      pixels[at + 1] = a ? Math.round(g / a) : 0;
      pixels[at + 2] = a ? Math.round(b / a) : 0;
      pixels[at + 3] = Math.round(255 * a / (samples * samples));
    }
  }
  return pixels;
}

const crcTable = new Int32Array(256).map(function (_, n) {
  let c = n;
  for (let k = 0; k < 8; k++) {
    c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return c;
});

function crc32(bytes) {
  let c = -1;
  for (const byte of bytes) {
    c = crcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  }
  return (c ^ -1) >>> 0;
}

function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, "ascii"), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

function png(size, pixels) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++) {
    pixels.copy(rows, y * (size * 4 + 1) + 1, y * size * 4, (y + 1) * size * 4);
  }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", zlib.deflateSync(rows, { level: 9 })),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

const out = process.argv[2] || ".";
fs.mkdirSync(out, { recursive: true });
// Maskable icons are cropped to a circle by some launchers: the picture keeps to the middle.
for (const [name, size, zoom, rounded] of [["icon-192.png", 192, 1, true], ["icon-512.png", 512, 1, true],
                                            ["icon-maskable-512.png", 512, 0.8, false]]) {
  fs.writeFileSync(path.join(out, name), png(size, draw(size, zoom, rounded)));
}
