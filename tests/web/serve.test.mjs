// The page's own server: a file is sent as its compressed copy to a browser
// that accepts that encoding, and as itself otherwise.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { brotliCompressSync, brotliDecompressSync, gunzipSync, gzipSync } from 'node:zlib';

const { serve } = await import(new URL('../../web/serve.mjs', import.meta.url));

const DECODE = { br: brotliDecompressSync, gzip: gunzipSync, none: (body) => body };
const BODY = 'let answer = 42;\n'.repeat(50);
let folder;
let server;

before(async () => {
  folder = mkdtempSync(join(tmpdir(), 'ombrice-serve-'));
  writeFileSync(join(folder, 'both.js'), BODY);
  writeFileSync(join(folder, 'both.js.gz'), gzipSync(BODY));
  writeFileSync(join(folder, 'both.js.br'), brotliCompressSync(BODY));
  writeFileSync(join(folder, 'gzip.js'), BODY);
  writeFileSync(join(folder, 'gzip.js.gz'), gzipSync(BODY));
  writeFileSync(join(folder, 'plain.js'), BODY);
  server = await serve(folder, 0);
});
after(() => {
  server.close();
  rmSync(folder, { recursive: true, force: true });
});

function get(path, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    request({ host: '127.0.0.1', port: server.address().port, path, headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

test('a compressed copy goes to the browsers that accept its encoding, with the type of the file', async () => {
  const cases = [
    ['/both.js', 'gzip, deflate, br', 'br'],
    ['/both.js', 'gzip', 'gzip'],
    ['/both.js', 'br;q=0, gzip', 'gzip'],
    ['/both.js', 'identity', undefined],
    ['/both.js', null, undefined],
    ['/gzip.js', 'br, gzip', 'gzip'],
    ['/plain.js', 'br, gzip', undefined],
  ];
  for (const [path, accept, coding] of cases) {
    const { headers, body } = await get(path, accept);
    const what = `${path} with ${accept}`;
    assert.equal(headers['content-encoding'], coding, what);
    assert.equal(headers['content-type'], 'text/javascript; charset=utf-8', what);
    assert.equal(Number(headers['content-length']), body.length, what);
    assert.equal(headers.vary, path === '/plain.js' ? undefined : 'Accept-Encoding', what);
    assert.equal(DECODE[coding || 'none'](body).toString(), BODY, what);
  }
});
