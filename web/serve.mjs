// The browser player's own tiny static file server, for trying the page on
// this machine: node web/serve.mjs FOLDER [PORT] serves FOLDER on
// http://localhost:PORT/ (8080 by default) and nothing else. Any static web
// host serves the same folder as well: the page needs no special headers.
// A file with a copy compressed beside it (FILE.br, FILE.gz, as scripts/web
// makes them) is sent as that copy to a browser that accepts its encoding.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.json': 'application/json; charset=utf-8',
  '.wasm': 'application/wasm',
  '.png': 'image/png',
};

// The encodings beside a file, best first.
const ENCODINGS = [['br', '.br'], ['gzip', '.gz']];

// The codings a request accepts: named in Accept-Encoding without q=0.
function accepted(header) {
  const codings = new Set();
  for (const part of (header || '').split(',')) {
    const [coding, ...parameters] = part.trim().toLowerCase().split(';').map((text) => text.trim());
    const q = parameters.find((parameter) => parameter.startsWith('q='));
    if (coding && !(q && Number(q.slice(2)) === 0)) codings.add(coding);
  }
  return codings;
}

function fileStat(path) {
  try {
    const stat = statSync(path);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

export function serve(folder, port = 8080, host = '127.0.0.1') {
  const root = resolve(folder);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    // Only files inside the folder: a path that climbs out of it is not found.
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (file !== root && !file.startsWith(root + sep)) {
      response.writeHead(404).end();
      return;
    }
    let stat;
    try {
      stat = statSync(file);
    } catch {
      stat = null;
    }
    if (!stat || !stat.isFile() || (request.method !== 'GET' && request.method !== 'HEAD')) {
      response.writeHead(stat ? 405 : 404).end();
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Content-Length': stat.size,
      'Cache-Control': 'no-cache',
    };
    let sent = file;
    const codings = accepted(request.headers['accept-encoding']);
    for (const [coding, suffix] of ENCODINGS) {
      const copy = codings.has(coding) && fileStat(file + suffix);
      if (!copy) continue;
      sent = file + suffix;
      Object.assign(headers, { 'Content-Encoding': coding, 'Content-Length': copy.size });
      break;
    }
    // A file with copies is answered by what the request accepts: caches must keep the answers apart.
    if (ENCODINGS.some(([, suffix]) => fileStat(file + suffix))) headers.Vary = 'Accept-Encoding';
    response.writeHead(200, headers);
    if (request.method === 'HEAD') response.end();
    else createReadStream(sent).pipe(response);
  });
  return new Promise((done) => server.listen(port, host, () => done(server)));
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [folder = '.', port = '8080'] = process.argv.slice(2);
  const server = await serve(folder, Number(port));
  const { port: bound } = server.address();
  console.log(`Serving ${resolve(folder)} on http://localhost:${bound}/ (Ctrl-C stops)`);
}
