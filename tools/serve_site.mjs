// Serves a folder of static files on 127.0.0.1, as any plain web server would: the
// web page needs no special headers. `node tools/serve_site.mjs SITE [PORT]` prints
// the address and serves until stopped; the browser tests import serveSite().
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const CONTENT_TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.json': 'application/json',
  '.wasm': 'application/wasm',
  '.ttf': 'font/ttf',
  '.txt': 'text/plain; charset=utf-8',
  '.csv': 'text/csv; charset=utf-8',
  '.png': 'image/png',
};

// Starts serving `root`; resolves to {url, close()}. A path in `failing` answers 404,
// as a missing file would (the tests use it to take the font away).
export async function serveSite(root, { port = 0, failing = [] } = {}) {
  const base = path.resolve(root);
  const server = http.createServer(async (request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    let file = path.join(base, path.normalize(wanted));
    if (wanted.endsWith('/')) file = path.join(file, 'index.html');
    const refused = !file.startsWith(base + path.sep) || failing.includes(wanted);
    try {
      if (refused) throw new Error('not served');
      const body = await fs.readFile(file);
      response.writeHead(200, { 'Content-Type': CONTENT_TYPES[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404, { 'Content-Type': 'text/plain' });
      response.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site = 'build-web/site', port = '8080'] = process.argv.slice(2);
  try {
    await fs.access(path.join(site, 'index.html'));
  } catch {
    console.error(`serve_site: no page in ${site}/ (make web builds it)`);
    process.exit(1);
  }
  const { url } = await serveSite(site, { port: Number(port) });
  console.log(`TallyPick's page is served at ${url} (Ctrl-C stops it)`);
}
