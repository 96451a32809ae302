// Speed of the web edition in headless Chromium (or Firefox ESR, named as the second argument),
// measured side by side in one run (bench/web.sh starts it):
//   - from navigation to the first frame with all 79 controls drawn in their faces, for the
//     hosted page (over HTTP) and the page that is one file (quenvar.html, opened from disk),
//     against a static HTML page with the same 79 elements (the page without its scripts and web
//     fonts), served over HTTP and opened from disk;
//   - the size of quenvar.html, as it is and gzip-compressed;
//   - one design press in the page (texts in, the core, texts out) against the native press of
//     calc_bench (BM_DesignPress), and the core's press alone in WebAssembly.
// Goals: the first frame of the hosted page at most 1.5 x the static page's over HTTP, of the page
// that is one file at most 1.2 x the static page's from disk; quenvar.html at most 400 KB; the
// press at most 8 x the native one.
'use strict';

const driver = require('../web/test/driver');
const pages = require('./web_pages');
const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');
const zlib = require('zlib');

const webDir = path.resolve(process.env.QUENVAR_WEB_DIR);
const buildDir = path.resolve(process.env.QUENVAR_BUILD_DIR);
const runs = Number(process.argv[2] || 20);
const browserName = process.argv[3] || 'chromium';
// A batch long enough that the browser's coarse clock (0.1 ms in Chromium, 1 ms in Firefox) does
// not decide the figure.
const presses = 2000;

function serve() {
    return pages.serve(webDir, { '/static.html': pages.staticPage(webDir) });
}

function load() {
    return fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

(async () => {
    const loadAtStart = load();
    const server = await serve();
    const base = `http://127.0.0.1:${server.address().port}/`;
    const browser = await driver.launch(browserName);
    // The static page from disk too, so that the page that is one file is set against a page
    // opened the same way.
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvar-web-bench-'));
    fs.writeFileSync(path.join(scratch, 'static.html'), pages.staticPage(webDir));
    const kinds = [
        ['page', base],
        ['one file', url.pathToFileURL(path.join(webDir, 'quenvar.html')).href],
        ['static', `${base}static.html`],
        ['static file', url.pathToFileURL(path.join(scratch, 'static.html')).href],
    ];
    const times = Object.fromEntries(kinds.map(([kind]) => [kind, []]));
    for (let i = 0; i < runs; ++i) {
        // Each kind in each place of the order in turn, so that none always follows another.
        for (let k = 0; k < kinds.length; ++k) {
            const [kind, address] = kinds[(i + k) % kinds.length];
            const page = await browser.openPage({ locale: 'en-US' });
            await page.addInitScript(pages.probe);
            await page.goto(address);
            times[kind].push(await page.evaluate(() => window.firstFrame));
            await page.done();
        }
    }
    fs.rmSync(scratch, { recursive: true, force: true });
    const loadAfterFrames = load();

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

    const native = pages.nativePress(buildDir, 'calc_bench');
    const nativeSoft = pages.nativePress(buildDir, 'calc_bench_soft');
    const frame = Object.fromEntries(kinds.map(([kind]) => [kind, median(times[kind])]));
    const line = (label, kind) => console.log(`  ${label.padEnd(27)} ${frame[kind].toFixed(1)} ms `
        + `(${Math.min(...times[kind]).toFixed(1)}-${Math.max(...times[kind]).toFixed(1)})`);
    console.log(`In ${version}.`);
    console.log(`First frame with all 79 controls, median of ${runs} runs each (min-max):`);
    line('page (HTTP)', 'page');
    line('one file (quenvar.html, disk)', 'one file');
    line('static page (HTTP)', 'static');
    line('static page (disk)', 'static file');
    console.log(`  ratio page / static        ${(frame.page / frame.static).toFixed(2)} x (goal at most 1.5 x)`);
    console.log(`  ratio one file / static from disk ${(frame['one file'] / frame['static file']).toFixed(2)} x (goal at most 1.2 x)`);
    console.log(`  ratio one file / static over HTTP ${(frame['one file'] / frame.static).toFixed(2)} x`);
    console.log(`  load average before and after these loads: ${loadAtStart}; ${loadAfterFrames}`);
    const oneFile = fs.readFileSync(path.join(webDir, 'quenvar.html'));
    console.log(`quenvar.html: ${(oneFile.length / 1000).toFixed(1)} KB, `
        + `${(zlib.gzipSync(oneFile, { level: 9 }).length / 1000).toFixed(1)} KB gzip-compressed (goal at most 400 KB)`);
    console.log(`One design press (best of 20 batches of ${presses}; native: best of 10 runs):`);
    console.log(`  page          ${pagePress.toFixed(2)} us (texts in, the core, texts out)`);
    console.log(`  core in wasm  ${corePress.toFixed(2)} us`);
    if (native !== null) {
        console.log(`  native        ${native.toFixed(2)} us (calc_bench, x87)`);
        if (nativeSoft !== null) console.log(`  native soft   ${nativeSoft.toFixed(2)} us (calc_bench_soft)`);
        console.log(`  ratio         ${(pagePress / native).toFixed(2)} x (goal at most 8 x)`);
    } else {
        console.log('  native        build calc_bench (QUENVAR_BENCHMARKS=ON) for the ratio');
    }
    console.log(`Load average at the end: ${load()}`);
})();
