// Two builds of the web edition side by side in one run (bench/web_compare.sh starts it), in
// turns, so that a busy spell of the machine falls on both:
//   - from navigation to the first frame with all 79 controls drawn in their faces, for the hosted
//     page of each build over HTTP (median of RUNS loads each);
//   - one press of count as the page's queue runs it (texts in, the core, texts out), the core's
//     press alone, and the page's press until the checks panel shows its result (best of 20
//     batches; the last waits for a frame, so it is as long as a frame at least).
// Environment: QUENVAR_WEB_OLD, QUENVAR_WEB_NEW (the two build/web folders), NODE_PATH with
// puppeteer-core.
'use strict';

const driver = require('../web/test/driver');
const pages = require('./web_pages');
const fs = require('fs');
const path = require('path');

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
    const servers = { old: await pages.serve(dirs.old), new: await pages.serve(dirs.new) };
    const address = (build) => `http://127.0.0.1:${servers[build].address().port}/`;
    const browser = await driver.launch(browserName);
    console.log(`In ${await browser.version()}; load before: ${load()}`);
    const frames = { old: [], new: [] };
    for (let i = 0; i < runs; ++i) {
        for (const build of i % 2 ? ['new', 'old'] : ['old', 'new']) {
            const page = await browser.openPage({ locale: 'en-US' });
            await page.addInitScript(pages.probe);
            await page.goto(address(build));
            frames[build].push(await page.evaluate(() => window.firstFrame));
            await page.done();
        }
    }
    const press = { old: [], new: [] };
    for (const build of ['old', 'new', 'new', 'old']) press[build].push(await pressTimes(browser, address(build)));
    await browser.close();
    for (const server of Object.values(servers)) server.close();
    const best = (build, what) => Math.min(...press[build].map((times) => times[what]));
    const row = (label, old, now, unit) => console.log(`  ${label.padEnd(30)} ${old.toFixed(2).padStart(9)} `
        + `${now.toFixed(2).padStart(9)} ${unit}  ${((now / old - 1) * 100).toFixed(1).padStart(6)} %`);
    console.log(`                                       old       new`);
    row(`first frame (median of ${runs})`, median(frames.old), median(frames.new), 'ms');
    row('press (best of 20 batches)', best('old', 'press'), best('new', 'press'), 'us');
    row('core press alone', best('old', 'core'), best('new', 'core'), 'us');
    row('press until the checks show', best('old', 'shown'), best('new', 'shown'), 'us');
    console.log(`load after: ${load()}`);
})();
