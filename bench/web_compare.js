// Two builds of the web edition side by side in one run (bench/web_compare.sh starts it), in
// turns, so that a busy spell of the machine falls on both:
//   - from navigation to the first frame with all 79 controls drawn in their faces, for the hosted
//     page of each build over HTTP and its page that is one file (quenvar.html) from disk, with
//     the static page (the new build's markup without scripts and web fonts) over HTTP and from
//     disk beside them, and the ratios that the goals name (median of RUNS loads each);
//   - the size of each build's quenvar.html, as it is and gzip-compressed;
//   - one press of count as the page's queue runs it (texts in, the core, texts out), against
//     the native press of the new build's calc_bench where it has one, the core's press alone,
//     and the page's press until the checks panel shows its result (best of 20 batches; the last
//     waits for a frame, so it is as long as a frame at least).
// Environment: QUENVAR_WEB_OLD, QUENVAR_WEB_NEW (the two build/web folders), NODE_PATH with
// puppeteer-core.
'use strict';

const driver = require('../web/test/driver');
const pages = require('./web_pages');
const fs = require('fs');
const os = require('os');
const path = require('path');
const url = require('url');
const zlib = require('zlib');

const runs = Number(process.argv[2] || 20);
const browserName = process.argv[3] || 'chromium';
const presses = 2000;
function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function load() {
    return fs.readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
}

async function pressTimes(browser, address) {
    const page = await browser.openPage({ locale: 'en-US' });
    await page.goto(address);
    await page.evaluate(() => window.quenvarPage.ready);
    const times = await page.evaluate(async (n) => {
        const { press, checksShown } = window.quenvarPage;
        await checksShown();
        for (let i = 0; i < 100; ++i) await press('count');  // warm up
        // A batch long enough that the browser's coarse clock (0.1 ms in Chromium, 1 ms in
        // Firefox) does not decide the figure.
        const best = async (run, count) => {
            let fastest = Infinity;
            for (let batch = 0; batch < 20; ++batch) {
                const start = performance.now();
                for (let i = 0; i < count; ++i) await run();
                fastest = Math.min(fastest, (performance.now() - start) / count);
            }
            return fastest * 1000;
        };
        const { core, session, commands } = await window.quenvarPage.core;
        return { press: await best(() => press('count'), n),
            core: await best(() => core._quenvar_press(session, commands.count), n),
            shown: await best(async () => { await press('count'); await checksShown(); }, 10) };
    }, presses);
    await page.done();
    return times;
}

(async () => {
    const dirs = { old: path.resolve(process.env.QUENVAR_WEB_OLD), new: path.resolve(process.env.QUENVAR_WEB_NEW) };
    const staticPage = pages.staticPage(dirs.new);
    const servers = { old: await pages.serve(dirs.old), new: await pages.serve(dirs.new, { '/static.html': staticPage }) };
    const address = (build) => `http://127.0.0.1:${servers[build].address().port}/`;
    const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvar-web-compare-'));
    fs.writeFileSync(path.join(scratch, 'static.html'), staticPage);
    const onDisk = (file) => url.pathToFileURL(file).href;
    const kinds = [
        ['old page', address('old')], ['new page', address('new')],
        ['old one file', onDisk(path.join(dirs.old, 'quenvar.html'))],
        ['new one file', onDisk(path.join(dirs.new, 'quenvar.html'))],
        ['static', `${address('new')}static.html`], ['static file', onDisk(path.join(scratch, 'static.html'))],
    ];
    const browser = await driver.launch(browserName);
    console.log(`In ${await browser.version()}; load before: ${load()}`);
    const frames = Object.fromEntries(kinds.map(([kind]) => [kind, []]));
    for (let i = 0; i < runs; ++i) {
        // Each kind in each place of the order in turn, so that none always follows another.
        for (let k = 0; k < kinds.length; ++k) {
            const [kind, where] = kinds[(i + k) % kinds.length];
            const page = await browser.openPage({ locale: 'en-US' });
            await page.addInitScript(pages.probe);
            await page.goto(where);
            frames[kind].push(await page.evaluate(() => window.firstFrame));
            await page.done();
        }
    }
    fs.rmSync(scratch, { recursive: true, force: true });
    const loadAfterFrames = load();
    const press = { old: [], new: [] };
    for (const build of ['old', 'new', 'new', 'old']) press[build].push(await pressTimes(browser, address(build)));
    await browser.close();
    for (const server of Object.values(servers)) server.close();
    const best = (build, what) => Math.min(...press[build].map((times) => times[what]));
    const row = (label, old, now, unit) => console.log(`  ${label.padEnd(30)} ${old.toFixed(2).padStart(9)} `
        + `${now.toFixed(2).padStart(9)} ${unit}  ${((now / old - 1) * 100).toFixed(1).padStart(6)} %`);
    const frame = (kind) => median(frames[kind]);
    console.log(`                                       old       new`);
    row(`first frame, page (median of ${runs})`, frame('old page'), frame('new page'), 'ms');
    row('  against the static page', frame('old page') / frame('static'), frame('new page') / frame('static'), 'x ');
    row('first frame, one file (disk)', frame('old one file'), frame('new one file'), 'ms');
    row('  against the static page (disk)', frame('old one file') / frame('static file'),
        frame('new one file') / frame('static file'), 'x ');
    row('  against the static page (HTTP)', frame('old one file') / frame('static'),
        frame('new one file') / frame('static'), 'x ');
    console.log(`  static page ${frame('static').toFixed(1)} ms over HTTP, ${frame('static file').toFixed(1)} ms `
        + `from disk; goals: page at most 1.5 x, one file at most 1.2 x; load after the loads: ${loadAfterFrames}`);
    const size = (build) => fs.readFileSync(path.join(dirs[build], 'quenvar.html'));
    row('quenvar.html', size('old').length / 1000, size('new').length / 1000, 'kB');
    row('  gzip-compressed', zlib.gzipSync(size('old'), { level: 9 }).length / 1000,
        zlib.gzipSync(size('new'), { level: 9 }).length / 1000, 'kB');
    row('press (best of 20 batches)', best('old', 'press'), best('new', 'press'), 'us');
    const native = pages.nativePress(path.dirname(dirs.new), 'calc_bench');
    if (native !== null) {
        row('  against the native press', best('old', 'press') / native, best('new', 'press') / native, 'x ');
        console.log(`  native press ${native.toFixed(2)} us (the new build's calc_bench, x87); goal at most 8 x`);
    }
    row('core press alone', best('old', 'core'), best('new', 'core'), 'us');
    row('press until the checks show', best('old', 'shown'), best('new', 'shown'), 'us');
    console.log(`load after: ${load()}`);
})();
