// What the web benchmarks share: a server for a build's web folder, the static page that the
// pages' first frames are set against, and the probe that notes the page's first frame.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2', '.svg': 'image/svg+xml', '.png': 'image/png',
    '.webmanifest': 'application/manifest+json' };

// Serves the folder over HTTP on a free port of 127.0.0.1, and each text of `pages` at its path
// ("/static.html"). Resolves to the listening server.
function serve(dir, pages = {}) {
    const server = http.createServer((request, response) => {
        let file = decodeURIComponent(new URL(request.url, 'http://x').pathname);
        if (Object.hasOwn(pages, file)) {
            response.writeHead(200, { 'Content-Type': kTypes[path.extname(file)] });
            response.end(pages[file]);
            return;
        }
        if (file.endsWith('/')) file += 'index.html';
        const full = path.join(dir, path.normalize(file));
        if (!full.startsWith(dir) || !fs.existsSync(full) || !fs.statSync(full).isFile()) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { 'Content-Type': kTypes[path.extname(full)] || 'application/octet-stream' });
        fs.createReadStream(full).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

// The static page of a build's folder: the same markup and style as its index.html, no script and
// no data block (the faces that a script would make the page's), no web font, so that its texts
// are drawn at once in installed faces.
function staticPage(dir) {
    return fs.readFileSync(path.join(dir, 'index.html'), 'utf8')
        .replace(/<script[^>]*>[\s\S]*?<\/script>\n?/g, '')
        .replace(/<link rel="(?:preload|manifest|icon)"[^>]*>\n?/g, '')
        .replace(/@font-face\{[^}]*\}\n?/g, '');
}

// The native design press of a build (BM_DesignPress of its benchmark PROGRAM, calc_bench or
// calc_bench_soft), in microseconds, the best of 10 runs; null when the build has none.
function nativePress(buildDir, program) {
    const file = path.join(buildDir, 'bin', program);
    if (!fs.existsSync(file)) return null;
    const run = childProcess.spawnSync(file, ['--benchmark_filter=^BM_DesignPress$',
        '--benchmark_format=json', '--benchmark_repetitions=10'], { encoding: 'utf8' });
    const runsOfIt = JSON.parse(run.stdout).benchmarks.filter((b) => b.run_type === 'iteration');
    return Math.min(...runsOfIt.map(
        (b) => b.real_time * { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit]));  // microseconds, best run
}

// Notes, in the page, the time from navigation start to the frame after the one in which all 79
// controls stand and every face they use is loaded.
const probe = () => {
    window.firstFrame = new Promise((resolve) => {
        const look = () => {
            const form = document.querySelector('.form');
            if (document.readyState !== 'loading' && form && form.querySelectorAll('[id]').length >= 79) {
                document.fonts.ready.then(() => requestAnimationFrame(
                    () => requestAnimationFrame(() => resolve(performance.now()))));
            } else {
                requestAnimationFrame(look);
            }
        };
        look();
    });
};

module.exports = { serve, staticPage, nativePress, probe };
