// Speed of the web edition in headless Chromium (or Firefox ESR, named as the second argument),
// measured side by side in one run (bench/web.sh starts it):
//   - from navigation to the first frame with all 79 controls drawn in their faces, against a
//     static HTML page with the same 79 elements (the page without its scripts and web fonts);
//   - one design press in the page (texts in, the core, texts out) against the native press of
//     calc_bench (BM_DesignPress), and the core's press alone in WebAssembly.
// Goals: the first frame at most 2 x the static page's; the press at most 10 x the native one.
'use strict';

const driver = require('../web/test/driver');
const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const path = require('path');

const webDir = path.resolve(process.env.QUENVAR_WEB_DIR);
const buildDir = path.resolve(process.env.QUENVAR_BUILD_DIR);
const runs = Number(process.argv[2] || 20);
const browserName = process.argv[3] || 'chromium';
const presses = 500;  // a batch

const kTypes = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript',
    '.wasm': 'application/wasm', '.woff2': 'font/woff2' };

// The static page: the same markup and style, no script, no web font, so that its texts are
// drawn at once in installed faces.
function staticPage() {
    return fs.readFileSync(path.join(webDir, 'index.html'), 'utf8')
        .replace(/<script[^>]*><\/script>\n?/g, '')
        .replace(/<link rel="preload"[^>]*>\n?/g, '')
        .replace(/@font-face\{[^}]*\}\n?/g, '');
}

function serve() {
    const staticHtml = staticPage();
    const server = http.createServer((request, response) => {
        const url = new URL(request.url, 'http://x').pathname;
        if (url === '/static.html') {
            response.writeHead(200, { 'Content-Type': kTypes['.html'] });
            response.end(staticHtml);
            return;
        }
        const full = path.join(webDir, url === '/' ? 'index.html' : path.normalize(url));
        if (!full.startsWith(webDir) || !fs.existsSync(full)) {
            response.writeHead(404);
            response.end();
            return;
        }
        response.writeHead(200, { 'Content-Type': kTypes[path.extname(full)] });
        fs.createReadStream(full).pipe(response);
    });
    return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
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

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function nativePress(program) {
    const file = path.join(buildDir, 'bin', program);
    if (!fs.existsSync(file)) return null;
    const run = childProcess.spawnSync(file, ['--benchmark_filter=^BM_DesignPress$',
        '--benchmark_format=json', '--benchmark_repetitions=10'], { encoding: 'utf8' });
    const runsOfIt = JSON.parse(run.stdout).benchmarks.filter((b) => b.run_type === 'iteration');
    return Math.min(...runsOfIt.map(
        (b) => b.real_time * { ns: 1e-3, us: 1, ms: 1e3 }[b.time_unit]));  // microseconds, best run
}

(async () => {
    const server = await serve();
    const base = `http://127.0.0.1:${server.address().port}/`;
    const browser = await driver.launch(browserName);
    const times = { page: [], static: [] };
    for (let i = 0; i < runs; ++i) {
        for (const [kind, url] of i % 2 ? [['static', 'static.html'], ['page', '']]
                                         : [['page', ''], ['static', 'static.html']]) {
            const page = await browser.openPage({ locale: 'en-US' });
            await page.addInitScript(probe);
            await page.goto(base + url);
            times[kind].push(await page.evaluate(() => window.firstFrame));
            await page.done();
        }
    }

    const page = await browser.openPage({ locale: 'en-US' });
    await page.goto(base);
    await page.evaluate(() => window.quenvarPage.ready);
    // The machine is shared: the best of several batches stands for the press, as the least
    // disturbed one.
    const pagePress = await page.evaluate(async (n) => {
        for (let i = 0; i < 200; ++i) await window.quenvarPage.press('count');  // warm up
        let best = Infinity;
        for (let batch = 0; batch < 20; ++batch) {
            const start = performance.now();
            for (let i = 0; i < n; ++i) await window.quenvarPage.press('count');
            best = Math.min(best, (performance.now() - start) / n);
        }
        return best * 1000;
    }, presses);
    const corePress = await page.evaluate(async (n) => {
        const { core, session, commands } = await window.quenvarPage.core;
        for (let i = 0; i < 200; ++i) core._quenvar_press(session, commands.count);
        let best = Infinity;
        for (let batch = 0; batch < 20; ++batch) {
            const start = performance.now();
            for (let i = 0; i < n; ++i) core._quenvar_press(session, commands.count);
            best = Math.min(best, (performance.now() - start) / n);
        }
        return best * 1000;
    }, presses);
    const version = await browser.version();
    await browser.close();
    server.close();

    const native = nativePress('calc_bench');
    const nativeSoft = nativePress('calc_bench_soft');
    const pageFrame = median(times.page);
    const staticFrame = median(times.static);
    const load = fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
    console.log(`In ${version}.`);
    console.log(`First frame with all 79 controls, median of ${runs} runs each (min-max):`);
    console.log(`  page          ${pageFrame.toFixed(1)} ms (${Math.min(...times.page).toFixed(1)}-${Math.max(...times.page).toFixed(1)})`);
    console.log(`  static page   ${staticFrame.toFixed(1)} ms (${Math.min(...times.static).toFixed(1)}-${Math.max(...times.static).toFixed(1)})`);
    console.log(`  ratio         ${(pageFrame / staticFrame).toFixed(2)} x (goal at most 2 x)`);
    console.log(`One design press (best of 20 batches of ${presses}; native: best of 10 runs):`);
    console.log(`  page          ${pagePress.toFixed(2)} us (texts in, the core, texts out)`);
    console.log(`  core in wasm  ${corePress.toFixed(2)} us`);
    if (native !== null) {
        console.log(`  native        ${native.toFixed(2)} us (calc_bench, x87)`);
        if (nativeSoft !== null) console.log(`  native soft   ${nativeSoft.toFixed(2)} us (calc_bench_soft)`);
        console.log(`  ratio         ${(pagePress / native).toFixed(2)} x (goal at most 10 x)`);
    } else {
        console.log('  native        build calc_bench (QUENVAR_BENCHMARKS=ON) for the ratio');
    }
    console.log(`Load average at the end: ${load}`);
})();
