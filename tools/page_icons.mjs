// The page's icons: node tools/page_icons.mjs SITE_DIR writes favicon.svg, icon-192.png and
// icon-512.png there. One picture, drawn from the same rectangles in each: the main menu in
// miniature, in the PC's colours (the cyan border, the blue screen, the green bar).
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { deflateSync } from 'node:zlib';

const CYAN = [0x00, 0xaa, 0xaa];
const BLUE = [0x00, 0x00, 0xaa];
const GREEN = [0x00, 0xaa, 0x00];
const WHITE = [0xff, 0xff, 0xff];
const YELLOW = [0xff, 0xff, 0x55];

// On a square of 48 units: x, y, width, height, colour; later ones over earlier ones.
const SIZE = 48;
const RECTANGLES = [
  [0, 0, 48, 48, CYAN],
  [4, 5, 40, 38, BLUE],
  [8, 9, 32, 3, WHITE],  // the title
  [8, 16, 10, 3, WHITE], [21, 16, 19, 3, GREEN],  // the first item, the bar on it
  [21, 22, 15, 3, WHITE],
  [8, 28, 10, 3, WHITE], [21, 28, 17, 3, WHITE],
  [12, 36, 24, 3, YELLOW],  // the footer
];

const hex = ([r, g, b]) => `#${[r, g, b].map((v) => v.toString(16).padStart(2, '0')).join('')}`;

function svg() {
  const shapes = RECTANGLES.map(([x, y, w, h, colour]) =>
    `<rect x="${x}" y="${y}" width="${w}" height="${h}" fill="${hex(colour)}"/>`);
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${SIZE} ${SIZE}">${shapes.join('')}</svg>\n`;
}

const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([length, body, crc]);
}

// A PNG of `pixels` wide and high, RGB, each unit of the square scaled to it.
function png(pixels) {
  const scale = pixels / SIZE;
  const rows = [];
  for (let y = 0; y < pixels; y++) {
    const row = Buffer.alloc(1 + 3 * pixels);  // filter byte 0, then RGB
    for (let x = 0; x < pixels; x++) {
      let colour = CYAN;
      for (const [rx, ry, w, h, c] of RECTANGLES) {
        if (x >= rx * scale && x < (rx + w) * scale && y >= ry * scale && y < (ry + h) * scale) colour = c;
      }
      row.set(colour, 1 + 3 * x);
    }
    rows.push(row);
  }
  const header = Buffer.alloc(13);
  header.writeUInt32BE(pixels, 0);
  header.writeUInt32BE(pixels, 4);
  header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB, deflate, no filter choice, no interlace
  return Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
    chunk('IDAT', deflateSync(Buffer.concat(rows), { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}

const [site] = process.argv.slice(2);
if (!site) {
  console.error('usage: node tools/page_icons.mjs SITE_DIR');
  process.exit(2);
}
mkdirSync(site, { recursive: true });
writeFileSync(join(site, 'favicon.svg'), svg());
for (const pixels of [192, 512]) writeFileSync(join(site, `icon-${pixels}.png`), png(pixels));
