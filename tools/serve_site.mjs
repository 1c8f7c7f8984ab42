// Serves a folder of static files on 127.0.0.1, as any plain web server would: the
// web page needs no special headers. `node tools/serve_site.mjs SITE [PORT]` prints
// the address and serves until stopped; the browser tests import serveSite().
import { existsSync, readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm', '.css': 'text/css; charset=utf-8', '.json': 'application/json',
  '.woff2': 'font/woff2', '.woff': 'font/woff', '.ttf': 'font/ttf', '.otf': 'font/otf',
  '.png': 'image/png', '.svg': 'image/svg+xml', '.ico': 'image/x-icon', '.txt': 'text/plain; charset=utf-8',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
};

// Serves `dir` on 127.0.0.1 at a free port. `failing(path)` (the path below the site, e.g.
// "fonts/x.woff2") true makes that request fail with 404, as a broken server would.
// Resolves to { url, requests, close() }; `requests` lists the paths asked for.
export async function serveSite(dir, { port = 0, failing = () => false } = {}) {
  const root = resolve(dir);
  const requests = [];
  const server = createServer((req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://x').pathname).replace(/^\/+/, '') || 'index.html';
    requests.push(path);
    const file = normalize(join(root, path));
    let ok = (file === root || file.startsWith(root + sep)) && !failing(path);
    if (ok) {
      try { ok = statSync(file).isFile(); } catch { ok = false; }
    }
    if (!ok) {
      res.writeHead(404, { 'content-type': 'text/plain' });
      res.end('not found');
      return;
    }
    const body = readFileSync(file);
    res.writeHead(200, {
      'content-type': TYPES[extname(file).toLowerCase()] ?? 'application/octet-stream',
      'content-length': body.length,
      'cache-control': 'no-store',
    });
    res.end(req.method === 'HEAD' ? undefined : body);
  });
  await new Promise((ok, fail) => { server.once('error', fail); server.listen(port, '127.0.0.1', ok); });
  const address = server.address();
  return {
    url: `http://127.0.0.1:${address.port}/`,
    requests,
    close: () => new Promise((ok) => { server.closeAllConnections?.(); server.close(() => ok()); }),
  };
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [site = 'build-web/site', port = '8080'] = process.argv.slice(2);
  if (!existsSync(join(site, 'index.html'))) {
    console.error(`serve_site: no page in ${site}/ (make web builds it)`);
    process.exit(1);
  }
  const { url } = await serveSite(site, { port: Number(port) });
  console.log(`TallyPick's page is served at ${url} (Ctrl-C stops it)`);
}
