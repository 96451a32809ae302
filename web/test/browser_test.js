// Browser tests of the web edition: the page in Debian's headless Chromium or Firefox ESR, driven
// through driver.js, served over HTTP from here. One group in one browser a run
// (node browser_test.js GROUP [chromium|firefox], Chromium when none is named):
//   texts  typed texts, a button pressed, all 24 texts read back and set against quenvar-cli;
//          presses in turn on one page set against a page that hands in every text
//   boxes  the error box and the domain-error box
//   keys   start focus, tab order, the keys on buttons and fields, the decimal separator
//   page   the page made from the form description: controls, places, fonts, requests, size
//   checks the Design checks panel: every check's texts, the pane of the selected check and the
//          press's outcome set against quenvar-cli --json --checks, parameters, verdicts that
//          stand out, keys, structure, names and descriptions in either language
//   onefile the page that is one file (quenvar.html) opened from disk alone: the worked example,
//          nothing fetched, its faces, its Content-Security-Policy
//   offline the hosted page installed and reopened with its server gone: manifest, icons, the
//          service worker, the worked example offline
//   language  the form and the panel in English and back, ?lang=en, no label over another
//          control, no text of the panel cut or over another
//   files  Save against quenvar-cli --json's bytes, Open of its files and of files that it
//          refuses (the same reasons), Print and the print rules
//   phone  the page on a 360 x 800 screen: the form in one column, fields a finger can use, the
//          checks stacked with the pane held below, nothing beyond the right edge; the window's
//          form again when wide
//   look   the form in the page's faces pixel for pixel the form in the window's subsets, in
//          Chinese and English, the page that is one file drawn as the hosted page, every
//          Chinese text in its subset
// Environment: QUENVAR_WEB_DIR (build/web), QUENVAR_FORM_CONTROLS (the form's controls as JSON,
// written by web_page_tool --controls), QUENVAR_FORM_ENGLISH (the form's English translation
// source), QUENVAR_FORM_FONTS (the window's subsets of the faces), QUENVAR_CLI, QUENVAR_CHROMIUM,
// QUENVAR_FIREFOX, NODE_PATH with puppeteer-core;
// QUENVAR_WEB_SEED and QUENVAR_WEB_SAMPLE set the random sample.
// A part that the browser cannot give (in Firefox: Chromium's own protocol, the requests of a
// page opened from disk) is skipped there, named with its reason in a SKIP line and in the
// closing line.
'use strict';

const driver = require('./driver');
const childProcess = require('child_process');
const crypto = require('crypto');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const url = require('url');
const zlib = require('zlib');

const webDir = process.env.QUENVAR_WEB_DIR;
const cli = process.env.QUENVAR_CLI;
const formControlsFile = process.env.QUENVAR_FORM_CONTROLS;
const englishFile = process.env.QUENVAR_FORM_ENGLISH;

const kFieldOrder = ['ACVmin', 'ACVmax', 'Vo', 'Io', 'efficiency', 'f', 'Vf', 'Dmax', 'Bm', 'Ae',
    'DCVmin', 'DCVmax', 'n', 'Pin', 'T', 'Np', 'Dp', 'Ns', 'Ds', 'Lp', 'X1', 'D1', 'X2', 'D2'];
const kEditable = ['ACVmin', 'ACVmax', 'Vo', 'Io', 'efficiency', 'f', 'Vf', 'Dmax', 'Bm', 'Ae',
    'X1', 'D1', 'X2'];

// ---- checks ----------------------------------------------------------------------------------

let failures = 0;
let checks = 0;
function check(ok, what, detail) {
    ++checks;
    if (!ok) {
        ++failures;
        console.log(`FAIL ${what}${detail ? `\n     ${detail}` : ''}`);
    }
}
function checkEqual(actual, expected, what) {
    const a = JSON.stringify(actual);
    const e = JSON.stringify(expected);
    check(a === e, what, `got      ${a}\n     expected ${e}`);
}

// Runs a part of a group that needs what only some browsers give; in the others it is skipped,
// and said so with the driver's reason.
const skipped = [];
async function where(part) {
    try {
        await part();
    } catch (error) {
        if (!(error instanceof driver.Unsupported)) throw error;
        skipped.push(error.message);
        console.log(`SKIP ${error.message}`);
    }
}

// ---- the static server -----------------------------------------------------------------------

const kTypes = {
    '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
    '.woff2': 'font/woff2', '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
    '.png': 'image/png',
};

function serve(dir) {
    const server = http.createServer((request, response) => {
        let file = decodeURIComponent(new URL(request.url, 'http://x').pathname);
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
    return new Promise((resolve) => {
        server.listen(0, '127.0.0.1', () => {
            resolve({
                url: `http://127.0.0.1:${server.address().port}/`,
                close: () => {
                    server.close();
                    server.closeAllConnections();  // kept-alive ones too: the host is gone
                },
            });
        });
    });
}

// ---- the page --------------------------------------------------------------------------------

let browser;
let site;

async function openPage(options = {}) {
    const page = await browser.openPage({ locale: options.locale, notFound: options.notFound,
        viewport: options.viewport });
    if (!options.failingStart) {
        page.on('pageerror', (error) => check(false, 'no error in the page', String(error)));
    }
    if (options.route) await options.route(page);
    await page.goto((options.url || site.url) + (options.query || ''));
    if (options.ready !== false) await page.evaluate(() => window.quenvarPage.ready);
    return page;
}

// The texts of the 24 fields by name, in the window's order, whatever the order of the elements.
function ordered(texts) {
    const out = Object.fromEntries(kFieldOrder.map((name) => [name, texts[name]]));
    for (const name of Object.keys(texts)) if (!(name in out)) out[name] = texts[name];
    return out;
}

async function readFields(page) {
    return ordered(await page.evaluate(() => Object.fromEntries(
        Array.from(document.querySelectorAll('.form input')).map((field) => [field.id, field.value]))));
}

async function setTexts(page, texts) {
    for (const [name, text] of Object.entries(texts)) await page.fill(`#${name}`, text);
}

// Presses a button with the mouse (or a key on the focused button) and answers every box that
// the press shows with OK, noting its caption, its text and the fields while it is open.
async function pressAndAnswer(page, button, how = 'click') {
    const boxes = [];
    if (how === 'click') {
        await page.click(`#${button}`);
    } else {
        await page.focus(`#${button}`);
        await page.keyboard.press(how);
    }
    for (;;) {
        const state = await page.evaluate(() => Promise.race([
            window.quenvarPage.settled().then(() => 'done'),
            new Promise((resolve) => {
                const look = () => (document.getElementById('box').open ? resolve('box')
                    : requestAnimationFrame(look));
                look();
            }),
        ]));
        if (state === 'done') break;
        boxes.push({
            caption: await page.textContent('#boxCaption'),
            text: await page.textContent('#boxText'),
            fields: await readFields(page),
        });
        await page.click('#boxOk');
    }
    return boxes;
}

// ---- quenvar-cli -----------------------------------------------------------------------------

function runCli(texts, command, separator = '.') {
    const args = ['--json', '--decimal-separator', separator];
    for (const [name, text] of Object.entries(texts)) args.push(`${name}=${text}`);
    args.push(command);
    const run = childProcess.spawnSync(cli, args, { encoding: 'utf8' });
    if (run.status !== 0 && run.status !== 1) throw new Error(`quenvar-cli failed: ${run.stderr}`);
    return {
        fields: ordered(JSON.parse(run.stdout)),
        domainErrors: (run.stderr.match(/sqrt: DOMAIN error/g) || []).length,
    };
}

// ---- texts -----------------------------------------------------------------------------------

// A seeded generator, so that a failing sample can be run again (QUENVAR_WEB_SEED).
function generator(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6D2B79F5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    const below = (n) => Math.floor(next() * n);
    const digits = (n) => Array.from({ length: n }, () => String(below(10))).join('');
    // Number texts of every form that fields meet, and a few that are no numbers.
    const text = () => {
        const kind = below(20);
        if (kind === 0) return ['', 'abc', ' 12 ', '1e400', '-0', '.', '1,5', '0'][below(8)];
        const sign = below(6) === 0 ? '-' : '';
        const whole = digits(1 + below(4)).replace(/^0+(?=\d)/, '');
        const fraction = below(2) ? `.${digits(1 + below(8))}` : '';
        const exponent = below(5) === 0 ? `E${below(2) ? '-' : ''}${below(40)}` : '';
        return `${sign}${whole}${fraction}${exponent}`;
    };
    return { text, below };
}

async function testTexts() {
    const cases = [
        { name: 'worked example', texts: {}, button: 'count' },
        { name: 'chained reading', button: 'count', texts: { ACVmin: '110', ACVmax: '264', Vo: '5',
            Io: '6.5', efficiency: '0.88', f: '40', Vf: '0.4', Dmax: '0.45', Bm: '0.3', Ae: '1.4' } },
        { name: 'Vf empty: ends in step 3', texts: { Vf: '' }, button: 'count' },
        { name: 'Ae not a number: ends in step 6', texts: { Ae: 'abc' }, button: 'count' },
        { name: 'f 0: 1 / 0 in step 5', texts: { f: '0' }, button: 'count' },
        { name: 'Dmax 1: division by zero in step 3', texts: { Dmax: '1' }, button: 'count' },
        { name: 'Vo 0: 0 / 0 in step 10', texts: { Vo: '0' }, button: 'count' },
        { name: 'ACVmin 1.7E308: overflow in step 1', texts: { ACVmin: '1.7E308' }, button: 'count' },
        { name: 'ACVmin 1E308: step 10 overflows', texts: { ACVmin: '1E308' }, button: 'count' },
        { name: 'Io -5: two domain errors', texts: { Io: '-5' }, button: 'count' },
        { name: 'Dmax 2: negative results', texts: { Dmax: '2' }, button: 'count' },
        { name: 'strands, initial texts', texts: {}, button: 'count2' },
        { name: 'strands 2.5 0.65 1', texts: { X1: '2.5' }, button: 'count2' },
        { name: 'strands X2 0: division by zero', texts: { X2: '0' }, button: 'count2' },
        { name: 'strands 1 1e-170 1: underflow to 0', texts: { X1: '1', D1: '1e-170' }, button: 'count2' },
        { name: 'strands -2: a domain error', texts: { X1: '-2' }, button: 'count2' },
        { name: 'clear', texts: { ACVmin: 'abc', Vf: '' }, button: 'zero' },
        { name: 'texts beyond ASCII stay as typed', texts: { ACVmin: '八十五', Vo: '１２' }, button: 'count' },
        { name: 'long texts: 3000 leading zeros, then a number beyond the extended range',
            texts: { ACVmin: `${'0'.repeat(3000)}85`, ACVmax: `1${'0'.repeat(5000)}` }, button: 'count' },
        { name: 'a Chinese text before a long one', texts: { X1: '二', D1: `0.${'6'.repeat(4000)}` }, button: 'count2' },
        { name: 'long texts that are numbers', texts: { X1: `${'0'.repeat(4000)}2`, D1: `0.${'6'.repeat(4000)}` }, button: 'count2' },
    ];
    const seed = Number(process.env.QUENVAR_WEB_SEED || 20261214);
    const sample = Number(process.env.QUENVAR_WEB_SAMPLE || 40);
    const random = generator(seed);
    for (let i = 0; i < sample; ++i) {
        const button = random.below(3) === 0 ? 'count2' : 'count';
        const names = button === 'count' ? kEditable.slice(0, 10) : ['X1', 'D1', 'X2'];
        const texts = {};
        for (const name of names) if (random.below(3) !== 0) texts[name] = random.text();
        cases.push({ name: `sample ${i} (seed ${seed})`, texts, button });
    }

    const page = await openPage();
    for (const testCase of cases) {
        await page.goto(site.url);
        await page.evaluate(() => window.quenvarPage.ready);
        // The first case types key by key; the others fill each field as one input.
        if (testCase.name === 'chained reading') {
            for (const [name, text] of Object.entries(testCase.texts)) {
                await page.click(`#${name}`, { clickCount: 3 });
                await page.keyboard.press('Delete');
                await page.keyboard.type(text);
            }
        } else {
            await setTexts(page, testCase.texts);
        }
        const boxes = await pressAndAnswer(page, testCase.button);
        const expected = runCli(testCase.texts, testCase.button);
        checkEqual(await readFields(page), expected.fields, `${testCase.name}: the 24 texts`);
        checkEqual(boxes.length, expected.domainErrors, `${testCase.name}: domain-error boxes`);
        for (const box of boxes) {
            checkEqual([box.caption, box.text], ['quenvar.wasm', 'sqrt: DOMAIN error'],
                `${testCase.name}: the domain-error box`);
        }
    }
    console.log(`${cases.length} cases, seed ${seed}`);
    await page.done();

    await testPressesInTurn(generator(seed + 1));
}

// Presses one after the other on one page, each after texts typed over what the last one left:
// a text typed anew, the text that a field shows already, and the text that a field showed before
// the last press set or cleared it. The page hands the core only the texts that it does not hold
// already, which these put to the test: each press must leave the 24 texts that a page just
// opened leaves when all 24 texts that stood in the form are typed into it and the same button is
// pressed (its first press hands in every text; such pages are held to quenvar-cli above), with
// as many domain-error boxes. One page at a time: a page behind another draws no frames.
async function testPressesInTurn(random) {
    const page = await openPage();
    const steps = [];
    let before = await readFields(page);
    for (let step = 0; step < 20; ++step) {
        const shown = await readFields(page);
        const typed = {};
        for (let i = random.below(4); i > 0; --i) {
            const name = kEditable[random.below(kEditable.length)];
            const choice = random.below(3);
            typed[name] = choice === 0 ? random.text() : choice === 1 ? shown[name] : before[name];
        }
        await setTexts(page, typed);
        const command = ['count', 'count', 'count2', 'zero'][random.below(4)];
        const texts = await readFields(page);
        before = shown;
        const boxes = (await pressAndAnswer(page, command)).length;
        steps.push({ typed, command, texts, boxes, after: await readFields(page) });
    }
    await page.done();

    const fresh = await openPage();
    for (const [index, { typed, command, texts, boxes, after }] of steps.entries()) {
        await fresh.goto(site.url);
        await fresh.evaluate(() => window.quenvarPage.ready);
        await setTexts(fresh, texts);
        const freshBoxes = (await pressAndAnswer(fresh, command)).length;
        const what = `press ${index + 1} in turn (${command} after ${JSON.stringify(typed)})`;
        checkEqual(after, await readFields(fresh), `${what}: the 24 texts`);
        checkEqual(boxes, freshBoxes, `${what}: domain-error boxes`);
    }
    console.log(`${steps.length} presses in turn on one page`);
    await fresh.done();
}

// ---- boxes -----------------------------------------------------------------------------------

async function testBoxes() {
    // The domain-error box comes at its place in the press: the fields set before it show their
    // new texts, the later ones their old texts, until OK is pressed.
    {
        const page = await openPage();
        await page.fill('#Io', '-5');
        const boxes = await pressAndAnswer(page, 'count');
        checkEqual(boxes.map((box) => [box.fields.Pin, box.fields.Dp, box.fields.Ns, box.fields.Ds]),
            [['-69.7674418604651', '0.4909178', '49.280988', '1.263378'],
                ['-69.7674418604651', 'NAN', '7.95121833184117', '1.263378']],
            'Io -5: Pin, Dp, Ns, Ds while each domain-error box is open');
        await page.fill('#X1', '-2');
        const strandBoxes = await pressAndAnswer(page, 'count2');
        checkEqual(strandBoxes.map((box) => box.fields.D2), ['0.91923'],
            'X1 -2: D2 keeps its text while the box is open');
        checkEqual(await page.inputValue('#D2'), 'NAN', 'X1 -2: D2 after OK');
        await page.done();
    }

    // The box is modal, takes Enter on OK, and hands the focus back.
    {
        const page = await openPage();
        await page.fill('#Io', '-5');
        await page.focus('#count');
        await page.keyboard.press('Enter');
        await page.waitForSelector('#box[open]');
        check(await page.evaluate(() => document.getElementById('box').matches(':modal')),
            'the domain-error box is modal');
        check(await page.evaluate(() => document.activeElement.id === 'boxOk'), 'OK has the focus');
        const zero = await page.boundingBox('#zero');
        await page.mouse.click(zero.x + 5, zero.y + 5);  // reaches nothing while the box is open
        check((await page.inputValue('#ACVmin')) === '85', 'a click on zero under the box clears nothing');
        await page.keyboard.press('Enter');  // OK: the calculation goes on to the second box
        await page.waitForFunction(() => document.getElementById('boxText').textContent !== '' &&
            document.getElementById('box').open);
        await page.keyboard.press('Enter');
        await page.evaluate(() => window.quenvarPage.settled());
        checkEqual(await page.evaluate(() => document.activeElement.id), 'count',
            'the focus is back on count after the boxes');
        checkEqual(await page.inputValue('#Ds'), 'NAN', 'the press ran to its end');
        await page.done();
    }

    // The error box: the title as caption (the program's file name up to its first period, as
    // the desktop program's title comes from its executable), the text closed by a period where the rule says.
    const table = [
        ['Floating point overflow', 'Floating point overflow.'],
        ["'abc' is not a valid floating point value", "'abc' is not a valid floating point value."],
        ['Ends in a digit 7', 'Ends in a digit 7.'],
        ['Already closed.', 'Already closed.'],
        ['Exclaimed!', 'Exclaimed!'],
        ['(bracketed)', '(bracketed)'],
        ['trailing blank ', 'trailing blank '],
        ['a question?', 'a question?.'],
        ['a slash/', 'a slash/.'],
        ['comma,', 'comma,'],
        ['minus-', 'minus-'],
        ['中文', '中文.'],
        ['', ''],
    ];
    const page = await openPage();
    await page.focus('#Vo');
    for (const [message, text] of table) {
        await page.evaluate((m) => { window.boxClosed = window.quenvarPage.showException(m); }, message);
        await page.waitForSelector('#box[open]');
        checkEqual([await page.textContent('#boxCaption'), await page.textContent('#boxText')],
            ['quenvar', text], `error box for ${JSON.stringify(message)}`);
        check(await page.evaluate(() => document.getElementById('box').matches(':modal')),
            `error box for ${JSON.stringify(message)} is modal`);
        await page.click('#boxOk');
        await page.evaluate(() => window.boxClosed);
    }
    checkEqual(await page.evaluate(() => document.activeElement.id), 'Vo',
        'the focus is back in Vo after the error boxes');
    await page.done();

    // A core that cannot start: one error box, and the form takes no input.
    const broken = await openPage({
        ready: false,
        failingStart: true,
        notFound: 'quenvar.wasm',
    });
    await broken.waitForSelector('#box[open]');
    const text = await broken.textContent('#boxText');
    checkEqual(await broken.textContent('#boxCaption'), 'quenvar', 'start failure: caption');
    check(text.length > 1 && (text.endsWith('.') || text.charCodeAt(text.length - 2) <= 0x2E),
        'start failure: a message closed by the rule', text);
    await broken.click('#boxOk');
    check(await broken.evaluate(() => document.querySelector('.form').inert),
        'start failure: the form takes no input');
    await broken.done();
}

// ---- keys ------------------------------------------------------------------------------------

const kTabOrder = ['ACVmin', 'ACVmax', 'Vo', 'Io', 'efficiency', 'f', 'Vf', 'Dmax', 'Bm', 'Ae',
    'zero', 'count', 'DCVmin', 'DCVmax', 'n', 'Pin', 'T', 'Np', 'Dp', 'Ns', 'Ds', 'Lp', 'X1', 'D1',
    'count2', 'X2', 'D2'];

function focusState(page) {
    return page.evaluate(() => {
        const e = document.activeElement;
        return e instanceof HTMLInputElement
            ? [e.id, e.value.slice(e.selectionStart, e.selectionEnd)] : [e.id, null];
    });
}

async function testKeys() {
    const page = await openPage();
    checkEqual(await focusState(page), ['ACVmin', '85'], 'start: ACVmin has the focus, "85" selected');

    // Tab and Shift+Tab go round in the form's order; a field reached so shows its text selected.
    const forward = [];
    for (let i = 0; i < kTabOrder.length; ++i) {
        await page.keyboard.press('Tab');
        forward.push((await focusState(page))[0]);
    }
    checkEqual(forward, [...kTabOrder.slice(1), kTabOrder[0]], 'Tab from ACVmin round the form');
    const backward = [];
    for (let i = 0; i < kTabOrder.length; ++i) {
        await page.keyboard.press('Shift+Tab');
        backward.push((await focusState(page))[0]);
    }
    checkEqual(backward, [...kTabOrder].reverse(), 'Shift+Tab from ACVmin round the form');
    await page.keyboard.press('Shift+Tab');
    checkEqual(await focusState(page), ['D2', '0.91923'], 'a field reached by Shift+Tab selects its text');

    // Read-only fields take the focus and keep their text; an editable one has no length limit.
    const before = await readFields(page);
    await page.focus('#DCVmin');
    await page.keyboard.type('123');
    await page.keyboard.press('Backspace');
    checkEqual(await page.inputValue('#DCVmin'), before.DCVmin, 'typing into DCVmin changes nothing');
    checkEqual(await page.evaluate(() => Array.from(document.querySelectorAll('.form input'))
        .filter((f) => f.readOnly).map((f) => f.id)),
    ['DCVmin', 'DCVmax', 'n', 'Pin', 'T', 'Np', 'Dp', 'Ns', 'Ds', 'Lp', 'D2'], 'the read-only fields');
    const long = '1'.repeat(100000);
    await page.fill('#ACVmin', long);
    checkEqual((await page.inputValue('#ACVmin')).length, long.length, 'a text of 100000 characters stays whole');
    await page.fill('#ACVmin', '85');

    // Enter and Esc in a field press nothing.
    await page.focus('#Vo');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await page.evaluate(() => window.quenvarPage.settled());
    checkEqual(await readFields(page), before, 'Enter and Esc in a field change no text');

    // Space and Enter on a focused button press it.
    const keyCases = [
        ['Space', 'count', { ACVmin: '90' }],
        ['Enter', 'count', { Io: '3' }],
        ['Space', 'count2', { X1: '3' }],
        ['Enter', 'count2', { X2: '4' }],
        ['Space', 'zero', {}],
    ];
    for (const [key, button, texts] of keyCases) {
        await page.goto(site.url);
        await page.evaluate(() => window.quenvarPage.ready);
        await setTexts(page, texts);
        await pressAndAnswer(page, button, key);
        checkEqual(await readFields(page), runCli(texts, button).fields, `${key} on ${button}`);
    }
    await page.done();

    // The decimal separator: the locale's decimal symbol when it is one character, else ".".
    const locales = [
        ['en-US', '.', { D1: '0.65' }],
        ['de-DE', ',', { D1: '0,65' }],
        ['de-DE', ',', { D1: '0.65' }],
        ['fr-FR', ',', { D1: '1,5', X1: '3' }],
        ['ar-EG', '.', { D1: '0.65' }],  // "٫", two bytes: no single character
    ];
    for (const [locale, separator, texts] of locales) {
        const localPage = await openPage({ locale });
        await setTexts(localPage, texts);
        await pressAndAnswer(localPage, 'count2');
        await setTexts(localPage, { ACVmin: '85' });
        await pressAndAnswer(localPage, 'count');
        const expected = runCli(texts, 'count2', separator).fields;
        const expectedBoth = runCli({ ...texts, ACVmin: '85' }, 'count', separator).fields;
        expectedBoth.D2 = expected.D2;
        checkEqual(await readFields(localPage), expectedBoth,
            `${locale} ${JSON.stringify(texts)}: texts with "${separator}"`);
        await localPage.done();
    }

    // A change of the browser's language takes the separator afresh for the next press; the
    // texts already in the fields stay as they are.
    const changing = await openPage({ locale: 'en-US' });
    await changing.setLocale('de-DE');
    const unchanged = await readFields(changing);
    await changing.evaluate(() => window.dispatchEvent(new Event('languagechange')));
    checkEqual(await readFields(changing), unchanged, 'a change of language rewrites no text');
    await setTexts(changing, { D1: '0,65' });
    await pressAndAnswer(changing, 'count2');
    checkEqual(await changing.inputValue('#D2'), runCli({ D1: '0,65' }, 'count2', ',').fields.D2,
        'after a change to de-DE, count2 reads and writes with ","');
    await changing.done();
}

// ---- page ------------------------------------------------------------------------------------

// Every control of the form description with its place in the client area, its size, class and
// read-only flag, in the order of the description, from the form as the page tool reads it
// (QUENVAR_FORM_CONTROLS): the page must agree with it.
function formControls() {
    const top = JSON.parse(fs.readFileSync(formControlsFile, 'utf8'));
    const controls = [];
    // A place in the description is relative to the control that holds it (origin).
    const visit = (control, origin) => {
        const rect = { x: origin.x + control.x, y: origin.y + control.y, width: control.width,
            height: control.height };
        controls.push({ cls: control.class, name: control.name, readOnly: control.readOnly, rect });
        for (const child of control.children) visit(child, rect);
    };
    // The form's own place is its frame's on the screen; the page is its client area.
    visit({ ...top, x: 0, y: 0 }, { x: 0, y: 0 });
    return controls;
}

async function testPage() {
    const page = await openPage();
    checkEqual(await page.evaluate(() => document.querySelector('title').textContent),
        'Quenvar  V1.0', 'the title element holds the caption');

    const controls = formControls();
    const top = controls[0];
    const children = controls.slice(1);
    checkEqual(children.length, 79, 'the form description has 79 controls');
    const kElements = { QLabel: 'SPAN', QLineEdit: 'INPUT', QPushButton: 'BUTTON', TPanel: 'DIV' };
    const seen = await page.evaluate((names) => names.map((name) => {
        const element = document.getElementById(name);
        if (!element) return null;
        const form = document.getElementById('TForm1').getBoundingClientRect();
        const r = element.getBoundingClientRect();
        return { tag: element.tagName, x: r.x - form.x, y: r.y - form.y, width: r.width,
            height: r.height, readOnly: element.readOnly === true };
    }), children.map((c) => c.name));
    const form = await page.evaluate(() => {
        const r = document.getElementById('TForm1').getBoundingClientRect();
        return { x: r.x, y: r.y, width: r.width, height: r.height };
    });
    checkEqual(form, { x: 0, y: 0, width: top.rect.width, height: top.rect.height },
        'the client area is 761 x 505 at the top left');
    children.forEach((control, i) => {
        const element = seen[i];
        if (!element) {
            check(false, `${control.name} is an element`);
            return;
        }
        checkEqual(element.tag, kElements[control.cls], `${control.name} is a ${kElements[control.cls]}`);
        checkEqual([element.x, element.y, element.height], [control.rect.x, control.rect.y, control.rect.height],
            `${control.name} at its place`);
        // Labels size themselves to their texts and are never smaller than the form makes them.
        check(control.cls === 'QLabel' ? element.width >= control.rect.width : element.width === control.rect.width,
            `${control.name} width`, `${element.width} for ${control.rect.width}`);
        checkEqual(element.readOnly, control.readOnly, `${control.name} read-only flag`);
    });
    checkEqual(await page.evaluate(() => Array.from(document.querySelectorAll('.form input'))
        .filter((f) => f.maxLength !== -1).map((f) => f.id)), [], 'no field has a length limit');
    checkEqual(await readFields(page), {
        ACVmin: '85', ACVmax: '265', Vo: '12', Io: '5', efficiency: '0.86', f: '65', Vf: '0.4',
        Dmax: '0.5', Bm: '0.2', Ae: '1.19', DCVmin: '93.5', DCVmax: '371', n: '7.540322580',
        Pin: '70.58829', T: '0.00001538461538461', Np: '371.59455128', Dp: '0.4909178',
        Ns: '49.280988', Ds: '1.263378', Lp: '1.19', X1: '2', D1: '0.65', X2: '1', D2: '0.91923',
    }, 'the initial texts');

    // The Chinese texts are drawn with the form's subsets, which the page carries: WOFF2 faces in
    // data blocks, made the document's faces by the one inline script, which the policy allows
    // by its hash as it allows no other.
    const carried = await page.evaluate(() => ({
        blocks: Array.from(document.querySelectorAll('script[type="font/woff2"]'),
            (block) => [block.dataset.family, block.dataset.weight, block.textContent]),
        inline: Array.from(document.scripts).filter((script) => script.type === '' && !script.src)
            .map((script) => script.textContent),
        policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
    }));
    checkEqual(carried.blocks.map(([family, weight, bytes]) => [family, weight,
        Buffer.from(bytes, 'base64').subarray(0, 4).toString('latin1')]),
    [['Quenvar Sans CJK', '400', 'wOF2'], ['Quenvar Sans CJK', '700', 'wOF2'], ['Quenvar Serif CJK', '700', 'wOF2']],
    'the page carries the three subsets as WOFF2');
    checkEqual(carried.inline.length, 1, 'one inline script: the faces\'');
    const scriptSources = carried.policy.match(/script-src ([^;]*)/)[1].split(' ').sort();
    checkEqual(scriptSources, ["'self'", `'sha256-${crypto.createHash('sha256').update(carried.inline[0], 'utf8')
        .digest('base64')}'`, "'wasm-unsafe-eval'"].sort(), 'the policy allows the faces\' script by its hash');
    await page.evaluate(() => document.fonts.ready);
    const faces = await page.evaluate(() => Array.from(document.fonts)
        .filter((face) => face.status === 'loaded')
        .map((face) => `${face.family.replace(/"/g, '')} ${face.weight}`).sort());
    checkEqual(faces, ['Quenvar Sans CJK 400', 'Quenvar Sans CJK 700', 'Quenvar Serif CJK 700'],
        'the three subsets are loaded');
    await where(async () => {
        const cdp = await page.cdp('which faces draw Label1, Label3 and zero (CSS.getPlatformFontsForNode)',
            'WebDriver BiDi has no command that tells which font faces draw an element');
        await cdp.send('DOM.enable');
        await cdp.send('CSS.enable');
        const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
        for (const [id, face] of [['Label1', 'Quenvar Serif CJK'], ['Label3', 'Quenvar Sans CJK'], ['zero', 'Quenvar Sans CJK']]) {
            const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: `#${id}` });
            const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
            check(fonts.some((f) => f.familyName === face), `${id} is drawn with ${face}`,
                JSON.stringify(fonts));
        }
    });

    // One folder on one host: every request goes to the server of the page.
    await pressAndAnswer(page, 'count');
    const foreign = page.requests.filter((url) => !url.startsWith(site.url));
    checkEqual(foreign, [], 'no request to another host');
    checkEqual([...new Set(page.requests.map((url) => url.slice(site.url.length)))].sort(),
        ['', 'icons/quenvar-32.png', 'page.js', 'quenvar.js', 'quenvar.wasm'], 'the page loads its own files');
    await page.done();

    // The size of what a browser fetches, compressed as a server compresses it: the folder
    // without the page that is one file, which the hosted page never loads.
    let raw = 0;
    let compressed = 0;
    const walk = (dir) => {
        for (const entry of fs.readdirSync(dir, { withFileTypes: true })) {
            const full = path.join(dir, entry.name);
            if (entry.isDirectory()) {
                walk(full);
            } else if (full !== path.join(webDir, 'quenvar.html')) {
                const bytes = fs.readFileSync(full);
                raw += bytes.length;
                compressed += zlib.gzipSync(bytes, { level: 9 }).length;
            }
        }
    };
    walk(webDir);
    console.log(`build/web: ${raw} bytes, ${compressed} bytes gzip-compressed`);
    check(compressed <= 1.5e6, 'build/web is at most 1.5 MB gzip-compressed', `${compressed} bytes`);
}

// ---- checks ----------------------------------------------------------------------------------

// The panel's Tab chain, which F6 enters: the file buttons, the language switch, the parameters,
// the checks table (one stop, at its first row before any is selected) and the notation's
// summary.
const kPanelChain = ['saveDesign', 'openDesign', 'printDesign', 'language-zh', 'language-en',
    'parameter-core', 'parameter-material',
    'parameter-Bsat', 'parameter-Tcore', 'parameter-Ilim', 'parameter-Jmax', 'parameter-Tcu',
    'parameter-kspike', 'parameter-BVdss', 'parameter-VRRM', 'parameter-AL0', 'parameter-Aw',
    'parameter-MLT', 'parameter-le', 'parameter-Ve', 'parameter-bw', 'parameter-G',
    'parameter-Rth', 'parameter-KRP', 'parameter-Vds_on', 'parameter-kVRRM', 'parameter-Tmax',
    'parameter-Tambient', 'parameter-margin', 'parameter-S1', 'check-in_efficiency',
    'checksNotationSummary'];

// The design results in the order of the steps that set them: step k sets the k-th.
const kDesignResults = kFieldOrder.slice(10, 20);

// The command line's JSON with every number kept as the text it wrote, for the page must show
// exactly those digits.
function parseKeepingNumberTexts(json) {
    return JSON.parse(json.replace(/"(?:[^"\\]|\\.)*"|-?\d[\d.eE+-]*/g,
        (token) => (token.startsWith('"') ? token : `"${token}"`)));
}

// What the page should show after a press of command on texts with parameters: quenvar-cli's
// checks, the numbers written in the separator, and how the press ended. The JSON writes the
// numbers of a limit with "." as its own; the page writes them in its separator, as the command
// line's table of checks does. Before any press the page checks its initial texts as a run
// without count does, which count2 stands for here.
function cliChecks(texts, parameters, command, separator = '.') {
    const args = ['--json', '--checks', '--decimal-separator', separator];
    for (const [name, text] of Object.entries({ ...texts, ...parameters })) args.push(`${name}=${text}`);
    args.push(command || 'count2');
    const run = childProcess.spawnSync(cli, args, { encoding: 'utf8' });
    if (run.status !== 0 && run.status !== 1) throw new Error(`quenvar-cli failed: ${run.stderr}`);
    const document = parseKeepingNumberTexts(run.stdout);
    if (!Array.isArray(document.checks)) throw new Error('quenvar-cli wrote no "checks"');
    const rows = document.checks.map((check) => ({
        name: check.name,
        meaning: check.meaning,
        value: check.value === null ? '' : check.value.replace('.', separator),
        unit: check.unit,
        verdict: check.verdict,
        limit: (check.limit || '').replace(/(\d)\.(\d)/g, `$1${separator}$2`),
        reason: check.reason || '',
        about: [check.formula, check.source],
    }));
    const stopped = /^quenvar-cli: (count stopped at step (\d+) \(.*)$/m.exec(run.stderr);
    return { rows, stopped: stopped && { line: stopped[1], step: Number(stopped[2]) } };
}

// The line that tells how a press of count that stopped ended: the command line's words without
// its advice on the option that the page does not have, and the results that the press left
// as they were, those of the step that failed and every later one.
function stoppedLine({ line, step }) {
    const left = kDesignResults.slice(step - 1);
    const names = left.length === 1 ? left[0]
        : `${left.slice(0, -1).join(', ')} and ${left[left.length - 1]}`;
    return `${line.replace(/, so set them or use --decimal-separator \S+$/, '')} — ${names} ${
        left.length === 1 ? 'still shows its text' : 'still show their texts'} from before`;
}

async function readChecks(page) {
    await page.evaluate(() => window.quenvarPage.checksShown());
    return page.evaluate(() => {
        const status = document.getElementById('checksStatus');
        // The rows of the facts below the checks, which the page makes for print only: as the
        // browser's print dialog tells it before it prints, and after.
        window.dispatchEvent(new Event('beforeprint'));
        const shown = {
            status: status.textContent,
            outcome: status.dataset.outcome,
            // In the order of the core's table, whatever the order of the groups that show them.
            rows: Array.from(document.querySelectorAll('#checksTable tr.check'))
                .sort((a, b) => Number(a.dataset.index) - Number(b.dataset.index)).map((row) => {
                const cells = row.cells;
                // The meaning, the limit, the formula, the verdict rule and the source stand in
                // the row below, which print shows.
                const fact = (name) => row.nextElementSibling.querySelector(`dd[data-fact="${name}"]`).textContent;
                // The value's full digits and the check's own unit stand behind the four digits
                // and the prefixed unit that the row shows.
                return {
                    name: cells[0].textContent, meaning: fact('meaning'),
                    value: cells[1].dataset.value, unit: cells[2].dataset.unit,
                    verdict: cells[3].textContent, limit: fact('limit'),
                    reason: cells[4].textContent, about: ['formula', 'rule', 'source'].map(fact).join(' '),
                    shown: [cells[1].textContent, cells[2].textContent], title: cells[1].title,
                };
            }),
        };
        window.dispatchEvent(new Event('afterprint'));
        return shown;
    });
}

// The separator in which a number's text is written: ',' when it holds one, else '.'.
function separatorOf(text) {
    return text.includes(',') ? ',' : '.';
}

// The facts that the pane of the selected check shows, each after its label, in their order;
// none while no check is selected.
async function readDetail(page) {
    await page.evaluate(() => window.quenvarPage.checksShown());
    return page.evaluate(() => {
        const facts = document.getElementById('checkDetailFacts');
        return facts.hidden ? [] : Array.from(facts.querySelectorAll('dd')).filter((dd) => !dd.hidden)
            .map((dd) => [dd.previousElementSibling.textContent, dd.textContent]);
    });
}

// What the pane shows of a check of quenvar-cli's: its facts under their English labels, its
// value in full digits and its own unit, the empty ones left out. The command line writes no
// verdict rule; a rule given stands in its place.
function cliDetail(row, rule = '') {
    return [['check', row.name], ['meaning', row.meaning], ['verdict', row.verdict],
        ['value', row.value === '' ? '' : `${row.value} ${row.unit}`], ['limit', row.limit],
        ['reason', row.reason], ['formula', row.about[0]], ['verdict rule', rule],
        ['source', row.about[1]]].filter(([, text]) => text !== '');
}

// Selects a check as a click on its row does.
async function selectCheck(page, name) {
    await page.click(`#check-${name}`);
    await page.evaluate(() => window.quenvarPage.checksShown());
}

async function setParameters(page, parameters) {
    for (const [name, text] of Object.entries(parameters)) await page.fill(`#parameter-${name}`, text);
}

// The panel against the command line: every check's texts, and the line above the table.
function checkPanel(shown, expected, what) {
    const texts = (rows) => rows.map(({ about, shown, title, ...row }) => row);
    checkEqual(texts(shown.rows), texts(expected.rows), `${what}: the checks`);
    // Four significant digits in the unit with a prefix where one helps, the full digits on hover.
    const prefixes = { p: 1e-12, n: 1e-9, µ: 1e-6, m: 1e-3, '': 1, k: 1e3, M: 1e6, G: 1e9 };
    const misread = shown.rows.filter((row, i) => {
        const wanted = expected.rows[i];
        if (!wanted) return true;
        if (wanted.value === '') return row.shown[0] !== '' || row.title !== '';
        if (/^\d+$/.test(wanted.value) && wanted.unit === 'AWG') return row.shown[0] !== wanted.value;
        if (row.title !== `${wanted.value} ${wanted.unit}`) return true;
        if (row.shown[0].includes('×')) return false;  // beyond the prefixes: a power of ten
        const prefix = row.shown[1] === wanted.unit ? '' : row.shown[1].slice(0, -wanted.unit.length || undefined);
        if (!(prefix in prefixes) || (prefix !== '' && row.shown[1] !== prefix + wanted.unit)) return true;
        const scaled = Number(wanted.value.replace(',', '.')) / prefixes[prefix];
        return row.shown[0] !== String(Number(scaled.toPrecision(4))).replace('.', separatorOf(wanted.value));
    });
    checkEqual(misread.map((row) => [row.name, ...row.shown, row.title]), [],
        `${what}: values in four digits with their units, full digits on hover`);
    // The formula and the source of each check stand in the row below it, for print.
    const missing = shown.rows.filter((row, i) => !expected.rows[i]
        || !expected.rows[i].about.every((text) => row.about.includes(text)));
    checkEqual(missing.map((row) => row.name), [], `${what}: formulas and sources`);
    if (expected.stopped) {
        checkEqual([shown.outcome, shown.status], ['stopped', stoppedLine(expected.stopped)],
            `${what}: the line above the table`);
    } else {
        check(shown.outcome !== 'stopped' && !shown.status.includes('stopped'),
            `${what}: the line above the table tells of no stop`, shown.status);
    }
}

async function testChecks() {
    // The panel's texts follow the page's language; the command line writes English.
    // The panel is made after the form's first frame: each part starts once it stands.
    const openEnglish = async (options = {}) => {
        const page = await openPage({ query: '?lang=en', ...options });
        await page.evaluate(() => window.quenvarPage.checksShown());
        return page;
    };
    // Presses one after the other in one page, each set against the command line's run of the
    // last count or zero on the texts typed until then (zero leaves every text "0"). A stopped
    // press reads only results that it computed, so its checks do not depend on the texts that
    // earlier presses left; count2 changes nothing that is checked.
    const designs = [
        { name: 'before any press', locale: 'en-US', steps: [{ press: null }] },
        { name: 'the worked example, then Vf empty, then Ae not a number', locale: 'en-US', steps: [
            { press: 'count' },
            { texts: { Vf: '' }, press: 'count' },
            { texts: { Vf: '0.4', Ae: 'abc' }, press: 'count' },
            { texts: { Ae: '1.19', Vo: '0' }, press: 'count' },
        ] },
        { name: 'parameters', locale: 'en-US', steps: [
            { parameters: { BVdss: '600', Aw: '0.5', MLT: '5', Bsat: '0.3' }, press: 'count' },
            { parameters: { BVdss: '500', VRRM: '60', Bsat: '0.05', Jmax: '8', AL0: '70' }, press: null },
            { parameters: { Ilim: '6', kspike: '0.3', Tcu: '20', AL0: '' }, press: null },
            { texts: { ACVmin: '300', f: '65000', Bm: '200' }, press: 'count2' },
            { press: 'count' },
        ] },
        { name: 'zero, then count on zeros', locale: 'en-US', steps: [
            { parameters: { Aw: '1' }, press: 'zero' },
            { press: 'count' },
        ] },
        { name: 'de-DE', locale: 'de-DE', steps: [
            { press: null },
            { press: 'count' },
            { texts: { efficiency: '0,86', Vf: '0,4', Dmax: '0,5', Bm: '0,2', Ae: '1,19' },
                parameters: { Jmax: '6,5', BVdss: '560,5', Aw: '1,5' }, press: 'count' },
        ] },
    ];
    // Before each step one check is selected, whose pane shows its facts after the step: each
    // kind of verdict and of value in turn (a fraction, a gauge, strands, words of a band).
    const kSelected = ['Jp', 'Vds', 'in_efficiency', 'Dp_AWG', 'gap', 'Ku', 'D', 'litz_s', 'Tcore_est',
        'core_Ae', 'mode_low', 'Bpk'];
    let selections = 0;
    for (const design of designs) {
        const page = await openEnglish({ locale: design.locale });
        const separator = design.locale === 'de-DE' ? ',' : '.';
        const texts = {};  // the texts typed so far
        const parameters = {};
        let pressed = null;  // the last count or zero: what the panel checks
        for (const [index, step] of design.steps.entries()) {
            const selected = kSelected[selections++ % kSelected.length];
            await selectCheck(page, selected);
            Object.assign(texts, step.texts);
            Object.assign(parameters, step.parameters);
            await setTexts(page, step.texts || {});
            await setParameters(page, step.parameters || {});
            if (step.press) await pressAndAnswer(page, step.press);
            if (step.press === 'count' || step.press === 'zero') pressed = { texts: { ...texts }, command: step.press };
            if (step.press === 'zero') for (const name of kEditable) texts[name] = '0';
            const given = Object.fromEntries(Object.entries(parameters).filter(([, text]) => text !== ''));
            const expected = cliChecks(pressed ? pressed.texts : {}, given, pressed && pressed.command,
                separator);
            const what = `${design.name}, step ${index + 1} (${step.press || 'no press'})`;
            checkPanel(await readChecks(page), expected, what);
            checkEqual((await readDetail(page)).filter(([label]) => label !== 'verdict rule'),
                cliDetail(expected.rows.find((row) => row.name === selected)),
                `${what}: the pane shows the facts of ${selected}`);
        }
        await page.done();
    }

    // A parameter that is not a number: its input says so, and the checks take the default.
    {
        const page = await openEnglish();
        await setParameters(page, { Bsat: '0.39 T', Jmax: '7' });
        await pressAndAnswer(page, 'count');
        const shown = await readChecks(page);
        checkPanel(shown, cliChecks({}, { Jmax: '7' }, 'count'), 'Bsat "0.39 T"');
        const state = () => page.evaluate(() => ['Bsat', 'Jmax'].map((name) => {
            const input = document.getElementById(`parameter-${name}`);
            const invalid = document.getElementById(`parameter-${name}-invalid`);
            return [input.getAttribute('aria-invalid'), !invalid.hidden && invalid.offsetHeight > 0];
        }));
        checkEqual(await state(), [['true', true], ['false', false]], 'Bsat "0.39 T" is marked invalid');
        await setParameters(page, { Bsat: '' });
        await readChecks(page);
        checkEqual(await state(), [['false', false], ['false', false]], 'an empty Bsat is valid again');
        await page.done();
    }

    // Each parameter with its default as the input's placeholder, written in the page's
    // separator; "none" where the parameter table gives none.
    {
        const page = await openEnglish({ locale: 'de-DE' });
        await readChecks(page);
        const shown = await page.evaluate(() => Array.from(document.querySelectorAll('#checksParameters input'))
            .map((input) => [input.id, input.placeholder, input.labels[0].textContent]));
        checkEqual(shown, [
            ['parameter-core', 'none', 'core'], ['parameter-material', 'none', 'material'],
            ['parameter-Bsat', '0,39', 'Bsat'], ['parameter-Tcore', '100', 'Tcore'],
            ['parameter-Ilim', 'Ipk', 'Ilim'], ['parameter-Jmax', '6', 'Jmax'],
            ['parameter-Tcu', '100', 'Tcu'], ['parameter-kspike', '0,5', 'kspike'],
            ['parameter-BVdss', 'none', 'BVdss'], ['parameter-VRRM', 'none', 'VRRM'],
            ['parameter-AL0', 'none', 'AL0'], ['parameter-Aw', 'none', 'Aw'],
            ['parameter-MLT', 'none', 'MLT'], ['parameter-le', 'none', 'le'],
            ['parameter-Ve', 'none', 'Ve'], ['parameter-bw', 'none', 'bw'],
            ['parameter-G', 'none', 'G'], ['parameter-Rth', 'Rth_Ve', 'Rth'],
            ['parameter-KRP', '1', 'KRP'], ['parameter-Vds_on', '0', 'Vds_on'],
            ['parameter-kVRRM', '0,8', 'kVRRM'], ['parameter-Tmax', '100', 'Tmax'],
            ['parameter-Tambient', '40', 'Tambient'], ['parameter-margin', '0', 'margin'],
            ['parameter-S1', '0,855', 'S1'],
        ], 'the parameters with their defaults in the separator of de-DE');
        await page.done();
    }

    // A core and a material picked by name: the inputs offer the catalogue's names, the core's
    // facts stand in for the parameters, the next press gives Ae the core's area, and the checks
    // are the command line's for the same names; a name that the catalogue lacks is marked with
    // the nearest ones.
    {
        const page = await openEnglish();
        const offered = await page.evaluate(() => ['core', 'material'].map((name) => {
            const input = document.getElementById(`parameter-${name}`);
            return Array.from(input.list.options).map((option) => option.value).slice(0, 3);
        }));
        checkEqual(offered, [['E12.6/6.4/3.6', 'E 12.6/6.4/3.6', 'EE 12.6'], ['3C94', '3C95', '3C96']],
            'the names that the core and material inputs offer');
        await setParameters(page, { core: 'etd 29', material: '3C95' });
        await readChecks(page);
        const placeholders = () => page.evaluate(() => ['Aw', 'MLT', 'Bsat', 'AL0']
            .map((name) => document.getElementById(`parameter-${name}`).placeholder));
        checkEqual(await placeholders(), ['0.9120000000000001', '5.277875658030853', '0.41000000000000003', '2860'],
            'ETD29/16/10 in 3C95 stands in for Aw, MLT, Bsat and AL0');
        await pressAndAnswer(page, 'count');
        checkEqual(await page.evaluate(() => document.getElementById('Ae').value), '0.7646746197140061',
            'count gives Ae the area of ETD29/16/10 in cm²');
        checkPanel(await readChecks(page), cliChecks({}, { core: 'etd 29', material: '3C95' }, 'count'),
            'core etd 29 and material 3C95');
        await setParameters(page, { core: 'ETD92' });
        await readChecks(page);
        checkEqual(await page.evaluate(() => {
            const invalid = document.getElementById('parameter-core-invalid');
            return [document.getElementById('parameter-core').getAttribute('aria-invalid'),
                invalid.hidden ? '' : invalid.textContent];
        }), ['true', 'no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?: none is used'],
        'a core that the catalogue lacks is marked with the nearest names');
        await page.done();
    }

    // Warnings and failures stand out by more than their colour: in bold, after a mark of their
    // own, on a coloured row.
    {
        const page = await openEnglish();
        await setParameters(page, { BVdss: '500' });
        await pressAndAnswer(page, 'count');
        await readChecks(page);
        const looks = await page.evaluate(() => Object.fromEntries(['in_f', 'Jp', 'Vds', 'Ku'].map((name) => {
            const row = document.querySelector(`#checksTable tr[data-check="${name}"]`);
            const cell = row.cells[3];
            return [name, {
                verdict: cell.textContent,
                mark: getComputedStyle(cell, '::before').content,
                weight: getComputedStyle(cell).fontWeight,
                background: getComputedStyle(row).backgroundColor,
            }];
        })));
        checkEqual(Object.values(looks).map((look) => look.verdict), ['ok', 'warn', 'fail', 'n/a'],
            'the rows looked at: ok, warn, fail, n/a');
        for (const name of ['Jp', 'Vds']) {
            check(looks[name].mark !== 'none' && looks[name].mark !== looks.in_f.mark
                && looks[name].weight === '700' && looks[name].background !== looks.in_f.background,
            `${name} (${looks[name].verdict}) stands out by a mark, bold text and colour`, JSON.stringify(looks));
        }
        check(looks.Jp.mark !== looks.Vds.mark && looks.Jp.background !== looks.Vds.background,
            'a warning and a failure differ in mark and colour', JSON.stringify(looks));
        // The pane marks the selected check's verdict as its row does.
        for (const name of ['Jp', 'Vds', 'in_f']) {
            await selectCheck(page, name);
            const pane = await page.evaluate(() => {
                const verdict = document.getElementById('checkDetail-verdict');
                return { verdict: verdict.textContent, mark: getComputedStyle(verdict, '::before').content,
                    weight: getComputedStyle(verdict).fontWeight };
            });
            checkEqual(pane, { verdict: looks[name].verdict, mark: looks[name].mark,
                weight: name === 'in_f' ? '400' : '700' }, `${name}: the pane's verdict marked as its row's`);
        }
        await page.done();
    }

    // Keys: the form keeps its own Tab chain; F6 goes to what stands outside the form (the language
    // switch, then the panel), whose controls have a chain of their own, and back to the control
    // that had the focus in the form. The checks table is one stop of that chain, at its selected
    // row (its first before any): Up, Down, Home and End move the selection, which the pane shows.
    {
        const page = await openEnglish();
        await readChecks(page);
        const focused = () => page.evaluate(() => document.activeElement.id);
        checkEqual([await readDetail(page), await page.evaluate(() => {
            const hint = document.getElementById('checkDetailHint');
            return hint.hidden ? '' : hint.textContent;
        })], [[], 'Select a check to read its meaning, formula, source and limit.'],
        'before any selection the pane says how to select');
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        checkEqual(await focused(), 'Vo', 'Tab twice from ACVmin: Vo');
        await page.keyboard.press('F6');
        const chain = [await focused()];
        for (let i = 0; i < kPanelChain.length; ++i) {
            await page.keyboard.press('Tab');
            chain.push(await focused());
        }
        checkEqual(chain, [...kPanelChain, kPanelChain[0]],
            'F6, then Tab round the file buttons, the switch and the panel');
        await page.keyboard.press('Shift+Tab');
        checkEqual(await focused(), 'checksNotationSummary', 'Shift+Tab from the first control of the panel');
        const notationShown = () => page.evaluate(() => document.getElementById('checksNotation').checkVisibility());
        check(!await notationShown(), 'the notation of the formulas is folded at first');
        await page.keyboard.press('Enter');
        check(await notationShown(), 'Enter on its summary unfolds the notation of the formulas');

        // In the order that the rows stand, in their groups.
        const names = await page.evaluate(() => Array.from(document.querySelectorAll('#checksTable tr.check'),
            (row) => row.dataset.check));
        const last = names[names.length - 1];
        const moves = [
            ['Shift+Tab', names[0]], ['ArrowDown', names[1]], ['ArrowDown', names[2]],
            ['ArrowUp', names[1]], ['End', last], ['ArrowDown', last], ['Home', names[0]],
            ['ArrowUp', names[0]], ['ArrowDown', names[1]], ['Tab', null], ['Shift+Tab', names[1]],
        ];
        const tableState = () => page.evaluate(() => ({
            focused: document.activeElement.id,
            selected: Array.from(document.querySelectorAll('#checksTable [aria-selected="true"]'), (row) => row.id),
            stops: Array.from(document.querySelectorAll('#checksTable [tabindex="0"]'), (row) => row.id),
            pane: document.getElementById('checkDetail-name').textContent,
        }));
        for (const [key, name] of moves) {
            await page.keyboard.press(key);
            const state = await tableState();
            if (name === null) {
                checkEqual(state.focused, 'checksNotationSummary', `${key} from the table: the next stop`);
            } else {
                const row = `check-${name}`;
                checkEqual(state, { focused: row, selected: [row], stops: [row], pane: name },
                    `${key}: ${name} selected, the table's one stop, in the pane`);
            }
        }
        await page.keyboard.press('Shift+F6');
        checkEqual(await focused(), 'Vo', 'Shift+F6: back to Vo');
        await page.keyboard.press('F6');
        checkEqual(await focused(), `check-${names[1]}`, 'F6 again: back to the row that had the focus');
        await selectCheck(page, 'Jp');
        const clicked = await tableState();
        checkEqual(clicked, { focused: 'check-Jp', selected: ['check-Jp'], stops: ['check-Jp'], pane: 'Jp' },
            'a click on a row selects its check');
        await page.done();
    }

    // The worked example as an engineer's sheet reads it, worked out by hand from quenvar-cli's
    // full digits; and a copy of rows takes the full digits in the checks' own units.
    {
        const page = await openEnglish();
        await pressAndAnswer(page, 'count');
        const rows = Object.fromEntries((await readChecks(page)).rows.map((row) => [row.name, row]));
        const kSheet = [
            ['D', '0.4918', ''], ['Ipk', '3.034', 'A'], ['Ispk', '22.88', 'A'], ['Vor', '93.5', 'V'],
            ['Vds', '515', 'V'], ['Bpk', '99.16', 'mT'], ['AL', '64.86', 'nH'], ['gap', '2.306', 'mm'],
            ['delta', '0.2972', 'mm'], ['Jp', '6.567', 'A/mm²'], ['litz_s', '26', 'strands'],
            ['Dp_AWG', '24', 'AWG'], ['ton_min', '1.888', 'µs'], ['Ku', '', ''],
        ];
        checkEqual(kSheet.map(([name]) => [name, ...(rows[name] ? rows[name].shown : [])]), kSheet,
            'the worked example in four digits with prefixed units');

        // The line that reads first, and the checks in their groups, in English and, after the
        // switch, in Chinese (the lines as written by hand from quenvar-cli --checks).
        const panelTexts = () => page.evaluate(async () => {
            await window.quenvarPage.checksShown();
            const groupOf = (name) => {
                let row = document.querySelector(`#checksTable tr[data-check="${name}"]`);
                return row.parentElement.querySelector('tr.group th').textContent;
            };
            return {
                summary: document.getElementById('checksSummary').textContent,
                groups: Array.from(document.querySelectorAll('#checksTable tr.group th')).map((th) => th.textContent),
                members: ['in_Vf', 'Dhigh', 'Vds', 'Np_min', 'Ku', 'Pcore', 'Lp_prop'].map(groupOf),
                jp: document.querySelector('#checksTable tr[data-check="Jp"] td.verdict').textContent,
                lang: document.getElementById('checksSummary').closest('[lang]').lang,
            };
        });
        checkEqual(await panelTexts(), {
            summary: '3 warnings: Ds_delta use litz or thinner strands; Jp, Js above Jmax. 16 ok, 48 info, 20 n/a.',
            groups: ['given conditions', 'currents and duty cycle', 'voltage stresses', 'core and gap',
                'winding and wire', 'losses and temperature', 'proposed design'],
            members: ['given conditions', 'currents and duty cycle', 'voltage stresses', 'core and gap',
                'winding and wire', 'losses and temperature', 'proposed design'],
            jp: 'warn',
            lang: 'en',
        }, 'the summary first, and the checks in their groups');
        await page.click('#language-zh');
        const chinese = await panelTexts();
        checkEqual([chinese.summary, chinese.jp, chinese.lang],
            ['3 项警告：Ds_delta 应改用利兹线或更细的股线；Jp、Js 高于 Jmax。16 项通过，48 项信息，20 项不适用。',
                '警告', 'zh-CN'], 'in Chinese: the summary and the verdict words from the catalogue');
        check(chinese.groups.length === 7 && chinese.groups.every((name) => /[\u4e00-\u9fff]/.test(name)),
            'in Chinese: the groups\' names', JSON.stringify(chinese.groups));
        // The pane in Chinese: the labels, meaning, verdict, limit, reason and verdict rule as the
        // catalogue words them (written by hand from check_catalogue.cpp: the rule tests/checks_test.cpp
        // holds, "warn > Jmax; else ok", in the catalogue's "警告", "；" and "否则为{}" with "通过"),
        // the full digits, and the formula and source as they are.
        await selectCheck(page, 'Jp');
        const kJpSource = 'Infineon DN 2013-01, step 7 (wire size from the RMS current and a current density); '
            + 'Power Integrations AN-18, Wire Sizes';
        checkEqual(await readDetail(page), [['校核项', 'Jp'], ['含义', '初级电流密度'], ['结论', '警告'],
            ['数值', '6.56730038942576 A/mm²'], ['限值', '警告 > 6 (Jmax)'], ['原因', '高于 Jmax'],
            ['公式', 'Iprms / (π·Dp²/4)'], ['判定规则', '警告 > Jmax；否则为通过'], ['出处', kJpSource]],
        'in Chinese: the pane of Jp');
        await page.click('#language-en');
        checkEqual(await readDetail(page), cliDetail(cliChecks({}, {}, 'count').rows
            .find((row) => row.name === 'Jp'), 'warn > Jmax; else ok'), 'in English again: the pane of Jp');
        await page.click('#language-zh');
        await page.click('#language-en');
        checkEqual((await panelTexts()).summary,
            '3 warnings: Ds_delta use litz or thinner strands; Jp, Js above Jmax. 16 ok, 48 info, 20 n/a.',
            'back in English');
        const copied = await page.evaluate(() => {
            const table = document.getElementById('checksTable');
            const range = document.createRange();
            range.setStartBefore(table.querySelector('tr[data-check="Bpk"]'));
            range.setEndAfter(table.querySelector('tr[data-check="gap"]'));
            document.getSelection().removeAllRanges();
            document.getSelection().addRange(range);
            const event = new ClipboardEvent('copy', { clipboardData: new DataTransfer(), bubbles: true,
                cancelable: true });
            table.querySelector('tr[data-check="Bpk"] td').dispatchEvent(event);
            return event.clipboardData.getData('text/plain');
        });
        const cli = cliChecks({}, {}, 'count');
        const names = cli.rows.map((row) => row.name);
        const wanted = cli.rows.slice(names.indexOf('Bpk'), names.indexOf('gap') + 1)
            .map((row) => [row.name, row.value, row.unit, row.verdict, row.reason].join('\t'));
        // The rows that only print shows, between them, are left out.
        checkEqual(copied.split('\n'), wanted, 'a copy of rows: the full digits in the checks\' own units');

        // The switching period in the mode that mode_low gives, anew with each press. The worked
        // example by hand: count designs Lp for the boundary at D = Vo/(2·Vo + Vf) = 30/61, so the
        // switch conducts for Dd = 30/61 of T = 15.38 µs (7.566 µs), the peak is 2·(Pin/DCVmin)/Dd
        // = 3.034 A, and the reset, V'·Dd·T/Vor with Vor = DCVmin, takes as long: KDP = 31/30,
        // the reset ends at 60/61 of T. Dd·T is 149·30/61 = 73.3 of the 149 units of a period, the
        // primary's trace 60 high from its base at 110.
        const drawing = () => page.evaluate(async () => {
            await window.quenvarPage.checksShown();
            const figure = document.getElementById('checksPeriodDrawing');
            const svg = figure.querySelector('svg');
            return svg ? { title: svg.querySelector('title').textContent,
                primary: svg.querySelector('path.primary').getAttribute('d'),
                texts: Array.from(svg.querySelectorAll('text')).map((text) => text.textContent),
                label: svg.getAttribute('aria-labelledby') } : { text: figure.textContent };
        });
        checkEqual(await drawing(), {
            title: 'Discontinuous conduction at DCVmin, KDP = 1.033: the primary current rises from 0 to '
                + '3.034 A while the switch conducts, for Dd·T = 7.566 µs; the secondary current then falls '
                + 'from 22.88 A to 0 over the reset time, 7.566 µs, and no current flows from 15.13 µs to the '
                + 'end of the period, T = 15.38 µs.',
            primary: 'M146.0,110.0 L146.0,110.0 L219.3,50.0 L219.3,110.0 L295.0,110.0 L295.0,110.0 '
                + 'L295.0,110.0 L368.3,50.0 L368.3,110.0 L444.0,110.0',
            texts: ['at DCVmin: discontinuous conduction, KDP = 1.033', 'ip', 'ip peak = 3.034 A', '0',
                'is', 'is peak = 22.88 A', '0', '0', 'Dd·T = 7.566 µs', 'reset ends at 15.13 µs', 'T = 15.38 µs'],
            label: 'checksPeriodTitle',
        }, 'the worked example\'s switching period: discontinuous');
        checkEqual(await overlappingPeriodTexts(page), [], 'the worked example: no text over another');
        await setTexts(page, { Io: '2.5' });
        await pressAndAnswer(page, 'count');
        checkEqual((await drawing()).title, 'Discontinuous conduction at DCVmin, KDP = 1.033: the primary '
            + 'current rises from 0 to 1.517 A while the switch conducts, for Dd·T = 7.566 µs; the secondary '
            + 'current then falls from 11.44 A to 0 over the reset time, 7.566 µs, and no current flows from '
            + '15.13 µs to the end of the period, T = 15.38 µs.',
        'half the current: the period drawn again with half the peaks');
        // Vf = 30 V: Dd = 12/54 = 2/9, n·(Vo + Vf) = DCVmin again, so the reset takes 2/9 of T too
        // and ends at 4/9 of it (6.838 µs); KDP = 7/2; the peak 9·Pin/DCVmin = 6.716 A, n = 93.5/42.
        await setTexts(page, { Io: '5', Vf: '30' });
        await pressAndAnswer(page, 'count');
        checkEqual((await drawing()).texts, ['at DCVmin: discontinuous conduction, KDP = 3.5', 'ip',
            'ip peak = 6.716 A', '0', 'is', 'is peak = 14.95 A', '0', '0', 'Dd·T = 3.419 µs',
            'reset ends at 6.838 µs', 'T = 15.38 µs'], 'a long dead time: the reset ends at 4/9 of T');
        checkEqual(await overlappingPeriodTexts(page), [], 'a long dead time: no text over another');
        // Lp = 0.5 mH, opened with the worked example's other results: D_ccm = 1/2, and the current
        // rises by ΔI = V'·D_ccm·T/Lp = 93.5/65 = 1.438 A about its mean over the on time,
        // 2·Pin/DCVmin = 1.492 A: from 773.1 mA to 2.212 A, KRP = ΔI/peak = 0.6504; the secondary
        // n = 7.540 times that. D_ccm·T is 74.5 of 149 units, the valley 60·0.7731/2.212 = 21.0
        // above the base.
        const continuous = fs.readFileSync(path.join(__dirname, '../../tests/data/continuous_design.json'));
        checkEqual(await openFile(page, 'continuous_design.json', continuous), null, 'a continuous design opens');
        const opened = await drawing();
        checkEqual([opened.title, opened.primary, opened.texts], [
            'Continuous conduction at DCVmin, KRP = 0.6504: the primary current rises from 773.1 mA to '
                + '2.212 A while the switch conducts, for D_ccm·T = 7.692 µs; the secondary current then falls '
                + 'from 16.68 A to 5.83 A by the end of the period, T = 15.38 µs.',
            'M146.0,110.0 L146.0,89.0 L220.5,50.0 L220.5,110.0 L295.0,110.0 L295.0,110.0 L295.0,89.0 '
                + 'L369.5,50.0 L369.5,110.0 L444.0,110.0',
            ['at DCVmin: continuous conduction, KRP = 0.6504', 'ip', 'ip peak = 2.212 A', 'ip valley = 773.1 mA',
                '0', 'is', 'is peak = 16.68 A', 'is valley = 5.83 A', '0', '0', 'D_ccm·T = 7.692 µs',
                'T = 15.38 µs'],
        ], 'a larger Lp: continuous, from a valley to the peak');
        checkEqual(await overlappingPeriodTexts(page), [], 'continuous: no text over another');
        // count stops at Np, before Lp: mode_low has no value, and the boundary that the checks D,
        // Ipk and Ispk assume is drawn.
        await setTexts(page, { Vf: '0.4', Bm: 'x' });
        await pressAndAnswer(page, 'count');
        checkEqual((await drawing()).title, 'mode_low has no value (not computed), so the period is drawn at '
            + 'the boundary of the modes that D, Ipk and Ispk assume: the primary current rises from 0 to '
            + '3.034 A while the switch conducts, for D·T = 7.566 µs; the secondary current then falls from '
            + '22.88 A to 0 by the end of the period, T = 15.38 µs.', 'no mode_low: the boundary');
        await setTexts(page, { Bm: '0.2', Vf: '' });
        await pressAndAnswer(page, 'count');
        const stopped = cliChecks({ Vf: '' }, {}, 'count').rows.find((row) => row.name === 'D');
        checkEqual(await drawing(), { text: `Not drawn: D has no value (${stopped.reason})` },
            'a stopped count: why the period is not drawn');
        // In Chinese, in the catalogue's words: why a stopped count's period is not drawn, and the
        // periods of each mode.
        await page.click('#language-zh');
        checkEqual(await drawing(), { text: '未绘制：D 没有数值（未计算）' }, 'in Chinese: why the period is not drawn');
        await setTexts(page, { Vf: '0.4' });
        await pressAndAnswer(page, 'count');
        const chineseDiscontinuous = await drawing();
        checkEqual([chineseDiscontinuous.title, chineseDiscontinuous.texts[0], chineseDiscontinuous.texts[2],
            chineseDiscontinuous.texts[9]], [
            'DCVmin 下为断续导通模式，KDP = 1.033：开关管导通期间，初级电流从 0 上升到 3.034 A，导通时间 Dd·T = '
                + '7.566 µs；随后次级电流从 22.88 A 下降，经复位时间 7.566 µs 降到 0，从 15.13 µs 起直到周期结束均'
                + '无电流，周期 T = 15.38 µs。',
            'DCVmin 下：断续导通模式，KDP = 1.033', 'ip 峰值 = 3.034 A', '复位结束于 15.13 µs',
        ], 'in Chinese: the discontinuous period in words and its labels');
        checkEqual(await overlappingPeriodTexts(page), [], 'in Chinese: no text over another');
        await openFile(page, 'continuous_design.json', continuous);
        const chineseContinuous = await drawing();
        checkEqual([chineseContinuous.title, chineseContinuous.texts[0], chineseContinuous.texts[3]], [
            'DCVmin 下为连续导通模式，KRP = 0.6504：开关管导通期间，初级电流从 773.1 mA 上升到 2.212 A，导通时间 '
                + 'D_ccm·T = 7.692 µs；随后次级电流从 16.68 A 下降到 5.83 A，直到周期结束，周期 T = 15.38 µs。',
            'DCVmin 下：连续导通模式，KRP = 0.6504', 'ip 谷值 = 773.1 mA',
        ], 'in Chinese: the continuous period in words and its labels');
        await setTexts(page, { Bm: 'x' });
        await pressAndAnswer(page, 'count');
        const chineseBoundary = await drawing();
        checkEqual([chineseBoundary.title, chineseBoundary.texts[0]], [
            'mode_low 没有数值（未计算），故按 D、Ipk 与 Ispk 所假定的两种模式边界绘制：开关管导通期间，初级电流从 '
                + '0 上升到 3.034 A，导通时间 D·T = 7.566 µs；随后次级电流从 22.88 A 下降，到周期结束时降为 0，'
                + '周期 T = 15.38 µs。',
            '两种模式的边界：mode_low 没有数值',
        ], 'in Chinese: no mode_low, the boundary');
        checkEqual(await overlappingPeriodTexts(page), [], 'in Chinese, the boundary: no text over another');
        await page.done();
    }

    // For assistive technology: a table with header cells for its columns and rows, the line
    // above it in a live region, and each parameter input named and described (unit, meaning,
    // and the note while its text is no number) as Chromium's accessibility tree gives them.
    {
        const page = await openEnglish();
        await readChecks(page);
        const structure = await page.evaluate(() => {
            const table = document.getElementById('checksTable');
            const status = document.getElementById('checksStatus');
            return {
                columns: Array.from(table.tHead.rows[0].cells).map((c) => `${c.tagName} ${c.scope} ${c.textContent}`),
                rowHeaders: Array.from(table.querySelectorAll('tr.check')).every((row) =>
                    row.cells[0].tagName === 'TH' && row.cells[0].scope === 'row'),
                live: [status.getAttribute('role'), status.getAttribute('aria-live')],
                heading: document.getElementById('checks').getAttribute('aria-labelledby'),
            };
        });
        checkEqual(structure, {
            columns: ['TH col check', 'TH col value', 'TH col unit', 'TH col verdict', 'TH col reason'],
            rowHeaders: true,
            live: ['status', 'polite'],
            heading: 'checksHeading',
        }, 'the table and the line above it for assistive technology');

        // Each parameter input is the one text box (a combo box where it offers the catalogue's
        // names) that the accessibility tree names by its label.
        const inputs = await page.evaluate(() => Array.from(document.querySelectorAll('#checksParameters input'))
            .map((input) => [input.labels[0].textContent, input.id, input.list ? 'combobox' : 'textbox']));
        const named = [];
        for (const [label, , role] of inputs) named.push([label, ...await page.accessibleNamed(label, role), role]);
        checkEqual(named, inputs, 'the parameter inputs named by their labels in the accessibility tree');

        // Their descriptions, which only Chromium's protocol reads.
        await where(async () => {
            const announced = await axAnnouncer(page, 'the description of Bsat\'s input');
            const kBsat = ['Bsat', 'T saturation flux density of the core at its hot temperature'];
            checkEqual((await announced('#parameter-Bsat')).slice(1, 3), kBsat, 'Bsat: its name and description');
            await setParameters(page, { Bsat: 'x' });
            await readChecks(page);
            checkEqual((await announced('#parameter-Bsat')).slice(1, 3),
                [kBsat[0], `${kBsat[1]} not a number: the default is used`], 'Bsat "x": the note described');
        });
        await page.done();
    }

    // In either language, every control of the panel's chain named and described in that
    // language, the checks a grid whose selected row says that it is, and the pane a region
    // named and described by the selected check. The names and roles as the browser's
    // accessibility tree gives them; the descriptions as Chromium's (Firefox's locator matches
    // names and roles only). The Chinese is written by hand from check_catalogue.cpp.
    const kAnnounced = [
        // id, role, [name, description] in English, the same in Chinese
        ['files', 'navigation', ['Design file', ''], ['设计文件', '']],
        ['saveDesign', 'button', ['Save design', ''], ['保存设计', '']],
        ['openDesign', 'button', ['Open design…', ''], ['打开设计…', '']],
        ['printDesign', 'button', ['Print', ''], ['打印', '']],
        ['parameter-core', 'combobox', ['core', 'core shape, by name (quenvar-cli --cores)'],
            ['core', '磁芯型号，按名称（quenvar-cli --cores）']],
        ['parameter-Bsat', 'textbox', ['Bsat', 'T saturation flux density of the core at its hot temperature'],
            ['Bsat', 'T 磁芯在高温下的饱和磁通密度']],
        ['checksTable', 'grid', ['Design checks', 'Up, Down, Home and End select a check.'],
            ['设计校核', '用 ↑、↓、Home 与 End 键选择校核项。']],
        ['checkDetail', 'region', ['The selected check', 'Jp primary current density warn'],
            ['所选校核项', 'Jp 初级电流密度 警告']],
        ['checksNotationSummary', null, ['notation of the formulas', ''], ['公式中的记号', '']],
    ];
    for (const [query, language] of [['?lang=en', 1], ['', 2]]) {
        const what = language === 1 ? 'in English' : 'in Chinese';
        const page = await openPage({ query });
        await pressAndAnswer(page, 'count');
        await selectCheck(page, 'Jp');
        // By name and role in either browser, where the language changes the name.
        for (const [id, role, ...texts] of kAnnounced) {
            if (!role || texts[0][0] === texts[1][0]) continue;
            checkEqual(await page.accessibleNamed(texts[language - 1][0], role), [id],
                `${what}: the ${role} named "${texts[language - 1][0]}"`);
        }
        await where(async () => {
            const announced = await axAnnouncer(page, `the names and descriptions of the panel's controls ${what}`);
            for (const [id, , ...texts] of kAnnounced) {
                checkEqual((await announced(`#${id}`)).slice(1, 3), texts[language - 1], `${what}: ${id} announced`);
            }
            const [role, , , selected] = await announced('#check-Jp');
            checkEqual([role, selected], ['row', true], `${what}: Jp's row is announced as selected`);
            // Every control of the chain (the table at its selected row) has a name, and says what
            // it says in the page's language: a parameter, named by its name, in its description.
            const chinese = /[\u4e00-\u9fff]/;
            const wrong = [];
            for (const stop of kPanelChain.filter((id) => !id.startsWith('language-'))) {
                const id = stop === 'check-in_efficiency' ? 'check-Jp' : stop;
                const [, name, description] = await announced(`#${id}`);
                const says = id.startsWith('parameter-') ? description : name;
                if (name === '' || chinese.test(says) !== (language === 2)) wrong.push([id, name, description]);
            }
            checkEqual(wrong, [], `${what}: every control of the panel named and described in the page's language`);
        });
        await page.done();
    }
}

// A reader of what Chromium's accessibility tree says of an element: its role, name, description
// and whether it is selected; for what (a part of a test), which Firefox cannot give.
async function axAnnouncer(page, what) {
    const cdp = await page.cdp(`${what} in the accessibility tree (Accessibility.getPartialAXTree)`,
        'WebDriver BiDi reads no accessible descriptions; its accessibility locator matches names and roles only');
    await cdp.send('DOM.enable');
    await cdp.send('Accessibility.enable');
    return async (selector) => {
        const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
        const { nodes } = await cdp.send('Accessibility.getPartialAXTree', { nodeId, fetchRelatives: false });
        const text = (property) => (property ? property.value : '');
        const selected = (nodes[0].properties || []).find((property) => property.name === 'selected');
        return [text(nodes[0].role), text(nodes[0].name), text(nodes[0].description),
            selected ? selected.value.value : null];
    };
}

// ---- one file --------------------------------------------------------------------------------

// The faces of the page that are loaded, by family and weight.
function loadedFaces(page) {
    return page.evaluate(() => document.fonts.ready.then(() => Array.from(document.fonts)
        .filter((face) => face.status === 'loaded')
        .map((face) => `${face.family.replace(/"/g, '')} ${face.weight}`).sort()));
}
const kFaces = ['Quenvar Sans CJK 400', 'Quenvar Sans CJK 700', 'Quenvar Serif CJK 700'];

// Notes every refusal of the page's Content-Security-Policy, from before the page's own scripts.
function noteRefusals(page) {
    return page.addInitScript(() => {
        window.refusals = [];
        document.addEventListener('securitypolicyviolation', (event) => {
            window.refusals.push(`${event.effectiveDirective} ${event.blockedURI}`);
        });
    });
}

// The page opened as a file of its own in an otherwise empty folder, as it is when mailed or
// carried on a stick: nothing beside it to fetch.
async function testOneFile() {
    const alone = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvar-one-file-'));
    const html = fs.readFileSync(path.join(webDir, 'quenvar.html'), 'utf8');
    const openAlone = async (name, text, options = {}) => {
        fs.writeFileSync(path.join(alone, name), text);
        const address = url.pathToFileURL(path.join(alone, name)).href;
        const page = await openPage({ ...options, url: address, route: noteRefusals });
        page.address = address;
        return page;
    };
    try {
        const page = await openAlone('quenvar.html', html);
        checkEqual(await loadedFaces(page), kFaces, 'one file: the three subsets are loaded');
        const boxes = await pressAndAnswer(page, 'count');
        checkEqual(boxes, [], 'one file: the worked example shows no box');
        checkEqual(await readFields(page), runCli({}, 'count').fields, 'one file: the worked example');
        await setTexts(page, { X1: '2.5' });
        await pressAndAnswer(page, 'count2');
        checkEqual(await page.inputValue('#D2'), runCli({ X1: '2.5' }, 'count2').fields.D2,
            'one file: strands 2.5 0.65 1');
        await page.evaluate(() => window.quenvarPage.checksShown());
        check(await page.evaluate(() => document.querySelectorAll('#checksTable tr.check').length > 0),
            'one file: the checks panel is shown');

        // Nothing is fetched but the page and the data: addresses inside it.
        await where(async () => {
            const requests = page.fileRequests('the list of the requests of the page opened from disk');
            checkEqual(requests.filter((address) => address !== page.address && !address.startsWith('data:')),
                [], 'one file: no request for another file');
        });
        checkEqual(await page.evaluate(() => window.refusals), [], 'one file: the policy refuses nothing');
        check(await page.evaluate(() => !navigator.serviceWorker || !navigator.serviceWorker.controller),
            'one file: no service worker');

        // The policy: nothing from anywhere, each inline script by the hash of its text as the
        // browser reads it, fonts and pictures as data: addresses, and no inline script else.
        const { policy, scripts } = await page.evaluate(() => ({
            policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]').content,
            scripts: Array.from(document.scripts).map((script) => [script.type, script.src, script.textContent]),
        }));
        const directives = Object.fromEntries(policy.split(';').map((directive) => {
            const [name, ...sources] = directive.trim().split(/\s+/);
            return [name, sources.sort()];
        }));
        const hashes = scripts.filter(([type]) => type === '').map(([, , text]) =>
            `'sha256-${crypto.createHash('sha256').update(text, 'utf8').digest('base64')}'`);
        checkEqual(scripts.map(([type, src]) => [type, src]), [['font/woff2', ''], ['font/woff2', ''],
            ['font/woff2', ''], ['', ''], ['application/wasm', ''], ['', ''], ['', '']],
        'one file: the three faces in data blocks and their script, the WebAssembly in a data block, then two scripts, all inline');
        // The faces' blocks and their script are the hosted page's, and the WebAssembly's block
        // holds quenvar.wasm compressed as its encoding says.
        const blocks = await page.evaluate(() => Array.from(document.scripts).filter((script) => script.type !== '')
            .map((script) => ({ ...script.dataset, bytes: script.textContent })));
        const hosted = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
        const hostedFaces = Array.from(hosted.matchAll(/<script type="font\/woff2" data-family="([^"]+)" data-weight="(\d+)">([^<]*)<\/script>/g),
            ([, family, weight, bytes]) => ({ family, weight, bytes }));
        checkEqual(blocks.slice(0, 3), hostedFaces, 'one file: the faces of the hosted page');
        check(hosted.includes(`<script>${scripts[3][2]}</script>`), 'one file: the faces\' script of the hosted page');
        checkEqual([blocks[3].name, blocks[3].encoding], ['quenvar.wasm', 'deflate'],
            'one file: the WebAssembly\'s block names its file and encoding');
        check(zlib.inflateSync(Buffer.from(blocks[3].bytes, 'base64')).equals(fs.readFileSync(path.join(webDir, 'quenvar.wasm'))),
            'one file: the WebAssembly\'s block holds quenvar.wasm, deflated');
        // No face is loaded from an address, not even a data: one: default-src refuses them all.
        checkEqual(directives, {
            'default-src': ["'none'"],
            'script-src': [...hashes, "'wasm-unsafe-eval'"].sort(),
            'style-src': ["'unsafe-inline'"],
            'img-src': ['data:'],
        }, 'one file: the Content-Security-Policy');
        await page.done();

        // A script changed by one character is no longer the one whose hash the policy names: the
        // browser refuses it, and the form never starts.
        const start = html.indexOf("'use strict';\n\n(() => {", html.indexOf("// The page's behaviour"));
        check(start > html.indexOf("// The page's behaviour") && html.indexOf("// The page's behaviour") > 0,
            'one file: page.js stands in the page');
        const changed = `${html.slice(0, start)}'use strict'; \n\n(() => {${html.slice(start + 23)}`;
        // A start meant to fail: Firefox reports the refusal as an error of the page too. goto has
        // waited for the load event, after every script of the page has run or been refused.
        const refused = await openAlone('changed.html', changed, { ready: false, failingStart: true });
        checkEqual(await refused.evaluate(() => [typeof window.quenvarPage, window.refusals]),
            ['undefined', ['script-src-elem inline']], 'one file: a changed script is refused');
        await refused.done();
    } finally {
        fs.rmSync(alone, { recursive: true, force: true });
    }

    const bytes = fs.readFileSync(path.join(webDir, 'quenvar.html'));
    console.log(`quenvar.html: ${bytes.length} bytes, ${zlib.gzipSync(bytes, { level: 9 }).length} bytes gzip-compressed`);
}

// ---- offline ---------------------------------------------------------------------------------

// The hosted page on a server of its own, which goes away after the first visit.
async function testOffline() {
    const own = await serve(path.resolve(webDir));
    const page = await openPage({ url: own.url });

    // The manifest and its icons, as the browser reads them to install the page.
    const manifest = await page.evaluate(async () => {
        const link = document.querySelector('link[rel="manifest"]');
        const body = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of body.icons) {
            const picture = new Image();
            picture.src = new URL(icon.src, link.href).href;
            await picture.decode();
            icons.push([icon.src, icon.sizes, icon.type, `${picture.naturalWidth}x${picture.naturalHeight}`]);
        }
        return { name: body.name, start: body.start_url, scope: body.scope, display: body.display, icons };
    });
    const desktopName = fs.readFileSync(path.join(__dirname, '../../packaging/io.github.quenvar.Quenvar.desktop'),
        'utf8').match(/^Name=(.*)$/m)[1];
    checkEqual(manifest, {
        name: desktopName, start: './', scope: './', display: 'standalone',
        icons: [['icons/quenvar.svg', 'any', 'image/svg+xml', '32x32'],
            ['icons/quenvar-256.png', '256x256', 'image/png', '256x256']],
    }, 'offline: the manifest and its icons');
    const kInstalling = 'WebDriver BiDi has no command that reads a page\'s manifest as the browser parsed it'
        + ' or tells whether the browser would install the page';
    await where(async () => {
        const cdp = await page.cdp('the manifest as the browser parsed it (Page.getAppManifest)', kInstalling);
        const { url: manifestUrl, errors } = await cdp.send('Page.getAppManifest');
        checkEqual([manifestUrl, errors], [`${own.url}quenvar.webmanifest`, []], 'offline: Chromium reads the manifest');
        await cdp.detach();
    });

    // The worker has kept the files once it controls the page. A page without one would wait
    // for ever: half a minute is far more than the worker takes.
    const controlled = await page.evaluate(() => Promise.race([
        navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller || new Promise(
            (resolve) => navigator.serviceWorker.addEventListener('controllerchange', resolve, { once: true })))
            .then(() => true),
        new Promise((resolve) => setTimeout(() => resolve(false), 30000)),
    ]));
    check(controlled, 'offline: a service worker controls the page');
    // Everything that the first visit loaded is kept (the folder's address as its index.html).
    const kept = await page.evaluate((addresses) => Promise.all(addresses.map(async (address) =>
        [address, Boolean(await caches.match(address.endsWith('/') ? `${address}index.html` : address))])),
    [...new Set(page.requests), `${own.url}quenvar.webmanifest`, `${own.url}icons/quenvar-256.png`]);
    checkEqual(kept.filter(([, found]) => !found), [], 'offline: the worker keeps every file of the page');
    check(kept.length >= 10, 'offline: the page loaded its files', JSON.stringify(kept));
    await where(async () => {
        const cdp = await page.cdp('whether the page is installable (Page.getInstallabilityErrors)', kInstalling);
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        checkEqual(installabilityErrors.map((error) => error.errorId).filter((id) => id !== 'in-incognito'), [],
            'offline: Chromium finds the page installable');
        await cdp.detach();
    });

    // Offline, and the host gone: a reload opens the page from the worker, whose core computes.
    await page.setOffline(true);
    own.close();
    await page.reload();
    await page.evaluate(() => window.quenvarPage.ready);
    check(await page.evaluate(() => navigator.serviceWorker.controller !== null),
        'offline: the reloaded page came from the worker');
    checkEqual(await loadedFaces(page), kFaces, 'offline: the three subsets are loaded');
    checkEqual(await readFields(page), ordered({
        ACVmin: '85', ACVmax: '265', Vo: '12', Io: '5', efficiency: '0.86', f: '65', Vf: '0.4',
        Dmax: '0.5', Bm: '0.2', Ae: '1.19', DCVmin: '93.5', DCVmax: '371', n: '7.540322580',
        Pin: '70.58829', T: '0.00001538461538461', Np: '371.59455128', Dp: '0.4909178',
        Ns: '49.280988', Ds: '1.263378', Lp: '1.19', X1: '2', D1: '0.65', X2: '1', D2: '0.91923',
    }), 'offline: the initial texts');
    checkEqual(await pressAndAnswer(page, 'count'), [], 'offline: the worked example shows no box');
    checkEqual(await readFields(page), runCli({}, 'count').fields, 'offline: the worked example');
    await page.done();

    // The host is really gone: a browser that never saw the page cannot open it.
    const stranger = await browser.openPage();
    const failed = await stranger.goto(own.url).then(() => null, (error) => String(error.message));
    check(failed !== null, 'offline: the host is gone, and a browser without the worker cannot open the page',
        'it opened');
    await stranger.done();
}

// ---- language ----------------------------------------------------------------------------------

// The finished translations of the form's context (TForm1) in the translation source: the form's
// text, blanks and all, to its English.
function formTranslations() {
    const unescape = (text) => text.replace(/&(lt|gt|quot|apos|amp);/g,
        (_, name) => ({ lt: '<', gt: '>', quot: '"', apos: "'", amp: '&' })[name]);
    const translations = {};
    for (const context of fs.readFileSync(englishFile, 'utf8').split('<context>').slice(1)) {
        if (!/^\s*<name>TForm1<\/name>/.test(context)) continue;
        const message = /<source>([^<]*)<\/source>\s*<translation( type="[^"]*")?>([^<]*)<\/translation>/g;
        for (const [, source, type, translation] of context.matchAll(message)) {
            if (!type && translation) translations[unescape(source)] = unescape(translation);
        }
    }
    return translations;
}

// The texts that a language changes: each label's, button's and heading's, by its control's name.
function readFormTexts(page) {
    return page.evaluate(() => Object.fromEntries(
        Array.from(document.querySelectorAll('.form .label, .form .button, .form .panel'))
            .map((control) => [control.id,
                (control.classList.contains('panel') ? control.querySelector('.caption') : control).textContent])));
}

// Each text of the switching period's drawing that covers another in part or reaches out of the
// drawing, as the browser lays them out.
function overlappingPeriodTexts(page) {
    return page.evaluate(() => {
        const svg = document.querySelector('#checksPeriodDrawing svg');
        if (!svg) return ['no drawing'];
        const view = svg.viewBox.baseVal;
        const texts = Array.from(svg.querySelectorAll('text'));
        const boxes = texts.map((text) => text.getBBox());
        const overlaps = [];
        boxes.forEach((a, i) => {
            if (a.x < view.x || a.y < view.y || a.x + a.width > view.x + view.width
                || a.y + a.height > view.y + view.height) overlaps.push(`${texts[i].textContent} out of the drawing`);
            boxes.forEach((b, j) => {
                if (j > i && a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height) {
                    overlaps.push(`${texts[i].textContent} over ${texts[j].textContent}`);
                }
            });
        });
        return overlaps;
    });
}

// Each label that covers another control in part: labels, fields and buttons, not the panels
// that hold them.
function overlappingLabels(page) {
    return page.evaluate(() => {
        const rect = (element) => element.getBoundingClientRect();
        const controls = Array.from(document.querySelectorAll('.form .label, .form .field, .form .button'));
        const overlaps = [];
        for (const label of controls.filter((control) => control.classList.contains('label'))) {
            const a = rect(label);
            for (const other of controls) {
                if (other === label) continue;
                const b = rect(other);
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom) {
                    overlaps.push(`${label.id} over ${other.id}`);
                }
            }
            // and none reaches out of the panel that holds it
            const holder = rect(label.parentElement);
            if (a.right > holder.right || a.bottom > holder.bottom) overlaps.push(`${label.id} out of ${label.parentElement.id}`);
        }
        return overlaps;
    });
}

// The words of the panel and of the file buttons in both languages, as the page tool writes them
// from the catalogue (the Chinese written by hand from check_catalogue.cpp), and those that the
// core writes as the checks change: [what, selector, attribute or null, English, Chinese], the
// texts of every element that the selector finds joined by "|".
const kPanelWords = [
    ['heading', '#checksHeading', null, 'Design checks', '设计校核'],
    ['parameters', '#checksParameters legend', null, 'Parameters: an empty input takes the default',
        '参数：输入框留空时取默认值'],
    ['period', '#checksPeriod figcaption', null, 'Switching period', '开关周期'],
    ['keys', '#checksOptions span', null,
        '(F6 moves between the form and this panel)|Up, Down, Home and End select a check.',
        '（F6 在窗体与本面板之间切换）|用 ↑、↓、Home 与 End 键选择校核项。'],
    ['columns', '#checksTable thead th', null, 'check|value|unit|verdict|reason', '校核项|数值|单位|结论|原因'],
    ['pane', '#checkDetailHeading, #checkDetailHint', null,
        'The selected check|Select a check to read its meaning, formula, source and limit.',
        '所选校核项|选择一项校核，查看其含义、公式、出处与限值。'],
    ['labels', '#checkDetailFacts dt', null, 'check|meaning|verdict|value|limit|reason|formula|verdict rule|source',
        '校核项|含义|结论|数值|限值|原因|公式|判定规则|出处'],
    ['notation', '#checksNotationSummary', null, 'notation of the formulas', '公式中的记号'],
    ['file buttons', '#files button', null, 'Save design|Open design…|Print', '保存设计|打开设计…|打印'],
    ['file buttons\' name', '#files', 'aria-label', 'Design file', '设计文件'],
    ['placeholders', '#parameter-core, #parameter-Bsat', 'placeholder', 'none|0.39', '无|0.39'],
    ['notes', '#parameter-core-invalid, #parameter-Bsat-invalid', null,
        'no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?: none is used|not a number: the default is used',
        'no core ETD92; did you mean ETD29/16/10 or ETD19/14/8?：不予采用|不是数字：使用默认值'],
    ['not drawn', '#checksPeriodDrawing', null, 'Not drawn: D has no value (not computed)', '未绘制：D 没有数值（未计算）'],
    ['the box\'s button', '#boxOk', null, 'OK', 'OK'],
];

function readPanelWords(page) {
    return page.evaluate(async (words) => {
        await window.quenvarPage.checksShown();
        return words.map(([, selector, attribute]) => Array.from(document.querySelectorAll(selector),
            (shown) => (attribute ? shown.getAttribute(attribute) : shown.textContent)).join('|'));
    }, kPanelWords);
}

// Each text of the panel and of the buttons above it that is cut (reaching out of a box that
// clips it, or past the page's right edge) or that lies over another text, as it shows now.
function panelTextFaults(page) {
    return page.evaluate(async () => {
        await window.quenvarPage.checksShown();
        const named = (shown) => shown.id || `${shown.parentElement.id || shown.parentElement.tagName} ${shown.tagName}`;
        const inside = (a, b) => a.left >= b.left - 0.5 && a.right <= b.right + 0.5 && a.top >= b.top - 0.5
            && a.bottom <= b.bottom + 0.5;
        const faults = [];
        const lines = [];  // [element, box] for each line of each text
        for (const root of document.querySelectorAll('#files, #language, #checks')) {
            const texts = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
            for (let text = texts.nextNode(); text; text = texts.nextNode()) {
                const holder = text.parentElement;
                if (text.textContent.trim() === '' || !holder.checkVisibility()) continue;
                const range = document.createRange();
                range.selectNodeContents(text);
                for (const box of Array.from(range.getClientRects()).filter((r) => r.width > 0 && r.height > 0)) {
                    for (let clip = holder; clip !== document.body; clip = clip.parentElement) {
                        const style = getComputedStyle(clip);
                        if ((style.overflowX !== 'visible' || style.overflowY !== 'visible')
                            && !inside(box, clip.getBoundingClientRect())) faults.push(`${named(holder)} cut by ${named(clip)}`);
                    }
                    if (box.right > document.documentElement.clientWidth + 0.5) faults.push(`${named(holder)} past the right edge`);
                    lines.push([holder, box]);
                }
            }
        }
        for (let i = 0; i < lines.length; ++i) {
            for (let j = i + 1; j < lines.length; ++j) {
                const [a, b] = [lines[i][1], lines[j][1]];
                if (lines[i][0] !== lines[j][0] && a.left < b.right - 0.5 && b.left < a.right - 0.5
                    && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5) {
                    faults.push(`${named(lines[i][0])} over ${named(lines[j][0])}`);
                }
            }
        }
        return [...new Set(faults)];
    });
}

async function testLanguage() {
    const translations = formTranslations();
    check(Object.keys(translations).length > 0, 'the translation source translates texts of the form');

    const page = await openPage();
    const chinese = await readFormTexts(page);
    checkEqual(await page.evaluate(() => document.documentElement.lang), 'zh-CN', 'the page starts in Chinese');
    const shown = new Set(Object.values(chinese));
    checkEqual(Object.keys(translations).filter((source) => !shown.has(source)), [],
        'every translation is of a text that the page shows');

    // English: each translated text in English, every other one as it was.
    await page.click('#language button[data-language="en"]');
    const english = Object.fromEntries(Object.entries(chinese)
        .map(([name, text]) => [name, translations[text] ?? text]));
    checkEqual(await readFormTexts(page), english, 'the English texts');
    checkEqual(await page.evaluate(() => [document.documentElement.lang, new URL(location.href).search,
        Array.from(document.querySelectorAll('#language button')).map((b) => b.getAttribute('aria-pressed'))]),
    ['en', '?lang=en', ['false', 'true']], 'the page says it is English, in its address too');
    checkEqual(await overlappingLabels(page), [], 'no English label covers another control');
    checkEqual(await page.evaluate(() => document.querySelector('title').textContent), 'Quenvar  V1.0',
        'the caption stays');

    // The computation does not care: 计算 in English gives what it gives in Chinese.
    await pressAndAnswer(page, 'count');
    const computedInEnglish = await readFields(page);
    await page.click('#language button[data-language="zh-CN"]');
    checkEqual(await readFormTexts(page), chinese, 'back in Chinese');
    checkEqual(await page.evaluate(() => [document.documentElement.lang, new URL(location.href).search]),
        ['zh-CN', ''], 'the address no longer asks for English');
    await page.done();

    const chinesePage = await openPage();
    await pressAndAnswer(chinesePage, 'count');
    checkEqual(await readFields(chinesePage), computedInEnglish, '计算 gives the same texts in either language');
    await chinesePage.done();

    const asked = await openPage({ query: '?lang=en' });
    checkEqual(await readFormTexts(asked), english, '?lang=en opens the page in English');
    await asked.done();

    // The panel's words: in Chinese from the start, in English on the switch, ?lang=en and back.
    for (const [query, first] of [['', 4], ['?lang=en', 3]]) {
        const panel = await openPage({ query });
        await panel.evaluate(() => window.quenvarPage.checksShown());
        await setParameters(panel, { Bsat: 'x', core: 'ETD92' });
        const expected = (column) => kPanelWords.map((words) => words[column]);
        const second = 7 - first;
        const name = (column) => (column === 3 ? 'English' : 'Chinese');
        checkEqual(await readPanelWords(panel), expected(first), `${query || 'no query'}: the panel in ${name(first)}`);
        await panel.click(`#language-${second === 3 ? 'en' : 'zh'}`);
        checkEqual(await readPanelWords(panel), expected(second), `${query || 'no query'}: switched to ${name(second)}`);
        await panel.click(`#language-${first === 3 ? 'en' : 'zh'}`);
        checkEqual(await readPanelWords(panel), expected(first), `${query || 'no query'}: back in ${name(first)}`);
        await panel.done();
    }

    // At the default size no text of the panel is cut or lies over another, in either language:
    // before any selection, and with the pane of the check whose texts are longest, the notation
    // of the formulas unfolded.
    const longest = cliChecks({}, {}, 'count').rows.reduce((a, b) =>
        (a.about.join('').length + a.meaning.length >= b.about.join('').length + b.meaning.length ? a : b));
    for (const query of ['', '?lang=en']) {
        const what = query ? 'in English' : 'in Chinese';
        const panel = await openPage({ query });
        checkEqual(await panelTextFaults(panel), [], `${what}: no text of the panel cut or overlapping`);
        await pressAndAnswer(panel, 'count');
        await selectCheck(panel, longest.name);
        await panel.click('#checksNotationSummary');
        checkEqual(await panelTextFaults(panel), [],
            `${what}: with the pane of ${longest.name}, no text of the panel cut or overlapping`);
        await panel.done();
    }
}

// ---- files -----------------------------------------------------------------------------------

// quenvar-cli --json's bytes for arguments, run in a folder, and its messages.
function cliRun(args, cwd) {
    const run = childProcess.spawnSync(cli, args, { cwd });
    return { status: run.status, stdout: run.stdout, stderr: run.stderr.toString('utf8') };
}

// Catches what the page hands the browser to download: the blob of each object address made and
// the name under which a link saves it, instead of saving it.
function catchDownloads() {
    window.quenvarDownloads = [];
    const blobs = new Map();
    const make = URL.createObjectURL;
    URL.createObjectURL = (blob) => {
        const address = make.call(URL, blob);
        blobs.set(address, blob);
        return address;
    };
    HTMLAnchorElement.prototype.click = function click() {
        if (this.download) window.quenvarDownloads.push({ name: this.download, blob: blobs.get(this.href) });
    };
    window.print = () => { window.quenvarPrinted = (window.quenvarPrinted || 0) + 1; };
}

async function openFilesPage(options) {
    return openPage({ ...options, route: (page) => page.addInitScript(catchDownloads) });
}

// Gives the file picker a file of those bytes, as choosing it does, and answers the box that the
// open shows, if any: its text, or null.
async function openFile(page, name, bytes) {
    await page.evaluate(({ name, bytes }) => {
        const transfer = new DataTransfer();
        transfer.items.add(new File([new Uint8Array(bytes)], name, { type: 'application/json' }));
        const input = document.getElementById('designFile');
        input.files = transfer.files;
        input.dispatchEvent(new Event('change', { bubbles: true }));
    }, { name, bytes: Array.from(bytes) });
    return answerBox(page);
}

// The error box's text for a message, by the window's rule: a period after a last character that
// sorts after ".".
function boxText(message) {
    return message !== '' && message.codePointAt(message.length - 1) > 0x2E ? `${message}.` : message;
}

async function answerBox(page) {
    const state = await page.evaluate(() => Promise.race([
        window.quenvarPage.settled().then(() => 'done'),
        new Promise((resolve) => {
            const look = () => (document.getElementById('box').open ? resolve('box')
                : requestAnimationFrame(look));
            look();
        }),
    ]));
    if (state === 'done') return null;
    const text = await page.textContent('#boxText');
    await page.click('#boxOk');
    await page.evaluate(() => window.quenvarPage.settled());
    return text;
}

async function savedBytes(page) {
    await page.click('#saveDesign');
    const downloads = await page.evaluate(async () => {
        await window.quenvarPage.settled();
        return Promise.all(window.quenvarDownloads.splice(0).map(async ({ name, blob }) => ({
            name, type: blob.type, bytes: Array.from(new Uint8Array(await blob.arrayBuffer())) })));
    });
    check(downloads.length === 1, 'Save downloads one file', JSON.stringify(downloads.map((d) => d.name)));
    return downloads[0] ? { ...downloads[0], bytes: Buffer.from(downloads[0].bytes) } : { bytes: Buffer.alloc(0) };
}

async function readParameters(page) {
    return page.evaluate(() => Object.fromEntries(Array.from(
        document.querySelectorAll('#checksParameters input')).map((input) => [input.id.replace(/^parameter-/, ''), input.value])));
}

async function testFiles() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvar-files-'));
    try {
        // Save: the page's download against quenvar-cli --json for the same texts, parameters and
        // presses, byte for byte.
        const saves = [
            { name: 'the worked example', texts: {}, parameters: {}, presses: ['count'] },
            { name: 'texts beyond ASCII and a parameter, then count2',
                texts: { Vo: '１２', ACVmin: '110' }, parameters: { Bsat: '0.35' }, presses: ['count2'] },
            { name: 'a stopped count', texts: { Vf: '' }, parameters: {}, presses: ['count'] },
            { name: 'zero, then texts typed and no press since',
                texts: {}, parameters: { core: 'E25/13/7' }, presses: ['zero'], after: { Io: '2' } },
        ];
        for (const saveCase of saves) {
            const page = await openFilesPage();
            await page.evaluate(() => window.quenvarPage.checksShown());
            await setTexts(page, saveCase.texts);
            await setParameters(page, saveCase.parameters);
            for (const button of saveCase.presses) await pressAndAnswer(page, button);
            await setTexts(page, saveCase.after || {});
            const saved = await savedBytes(page);
            const args = ['--json'];
            for (const [name, text] of Object.entries({ ...saveCase.texts, ...saveCase.parameters })) {
                args.push(`${name}=${text}`);
            }
            args.push(...saveCase.presses);
            for (const [name, text] of Object.entries(saveCase.after || {})) args.push(`${name}=${text}`);
            const expected = cliRun(args, folder);
            checkEqual([saved.name, saved.type, saved.bytes.toString('latin1')],
                ['design.json', 'application/json', expected.stdout.toString('latin1')],
                `${saveCase.name}: Save gives quenvar-cli's bytes`);
            await page.done();
        }

        // Open: a file that quenvar-cli wrote restores its texts and parameters, and saves again
        // as the same bytes, title and notes too; a file of some fields leaves the others.
        {
            const written = cliRun(['--json', '--title', 'Bench supply', '--notes', '第二版', 'Vo=24',
                'Io=1.5', 'Bsat=0.32', 'count'], folder).stdout;
            const page = await openFilesPage();
            await page.evaluate(() => window.quenvarPage.checksShown());
            await setTexts(page, { ACVmin: '100' });
            checkEqual(await openFile(page, 'bench.json', written), null, 'a design file opens without a box');
            const writtenFields = Object.entries(JSON.parse(written.toString('utf8')))
                .filter(([name]) => kFieldOrder.includes(name));
            checkEqual(await readFields(page), ordered(Object.fromEntries(writtenFields)),
            'the file\'s 24 texts stand in the form');
            checkEqual((await readParameters(page)).Bsat, '0.32', 'the file\'s parameter stands in the panel');
            checkEqual((await savedBytes(page)).bytes.toString('latin1'), written.toString('latin1'),
                'saved again, the same bytes');

            checkEqual(await openFile(page, 'some.json', Buffer.from('{"Vo": 5, "ACVmin": "90"}')), null,
                'a file of some fields opens');
            const fields = await readFields(page);
            checkEqual([fields.Vo, fields.ACVmin, fields.Io], ['5', '90', '1.5'],
                'its fields take its texts, a JSON number as written; the others stay');
            await page.done();
        }

        // Refused files: the box gives quenvar-cli --input's message for the same file, and the form
        // stays as it was.
        const refused = [
            { name: 'cut.json', text: '{"Vo": "5"' },
            { name: 'result.json', text: '{\n"Vo": "5",\n"Pin": "3"\n}' },
            { name: 'true.json', text: '{"Io": true}' },
            { name: 'unknown.json', text: '{"Volts": "5"}' },
            { name: 'parameter.json', text: '{"Bsat": "0,3x"}' },
            { name: 'bytes.json', bytes: Buffer.from([0x7B, 0x22, 0x56, 0x6F, 0x22, 0x3A, 0x22, 0xFF, 0x22, 0x7D]) },
            { name: 'it\'s.json', text: '[]' },
        ];
        {
            const page = await openFilesPage();
            await page.evaluate(() => window.quenvarPage.checksShown());
            await setTexts(page, { Vo: '7' });
            const before = await readFields(page);
            for (const file of refused) {
                const bytes = file.bytes || Buffer.from(file.text, 'utf8');
                fs.writeFileSync(path.join(folder, file.name), bytes);
                const expected = cliRun(['--input', file.name, '--json'], folder);
                const message = expected.stderr.split('\n')[0].replace(/^quenvar-cli: /, '');
                check(expected.status !== 0 && message !== '', `${file.name}: quenvar-cli refuses it`, expected.stderr);
                checkEqual(await openFile(page, file.name, bytes), boxText(message),
                    `${file.name}: the box gives the reason`);
                checkEqual(await readFields(page), before, `${file.name}: the form stays as it was`);
            }
            // Larger than any design file: refused before it is read, as quenvar-cli refuses it.
            const big = path.join(folder, 'big.json');
            fs.writeFileSync(big, '');
            fs.truncateSync(big, 64 * 1024 * 1024 + 1);
            const expected = cliRun(['--input', 'big.json', '--json'], folder);
            const text = await page.evaluate(() => {
                const transfer = new DataTransfer();
                transfer.items.add(new File([new Uint8Array(64 * 1024 * 1024 + 1)], 'big.json'));
                const input = document.getElementById('designFile');
                input.files = transfer.files;
                input.dispatchEvent(new Event('change'));
            }).then(() => answerBox(page));
            checkEqual(text, boxText(expected.stderr.split('\n')[0].replace(/^quenvar-cli: /, '')),
                'a file larger than any design: the box gives the reason');
            await page.done();
        }

        // Print: the button opens the browser's print dialog once the checks stand; the print rules
        // leave out what only a screen uses (the pane of the selected check among it), show below
        // each check its meaning, limit, formula, verdict rule and source under their labels, and
        // the notation of the formulas, folded on the screen; and they ask for nothing that the
        // page does not hold already (it prints offline).
        {
            const page = await openFilesPage();
            await page.evaluate(() => window.quenvarPage.checksShown());
            await page.click('#printDesign');
            await page.waitForFunction(() => window.quenvarPrinted === 1);
            const rules = await page.evaluate(() => Array.from(document.styleSheets)
                .flatMap((sheet) => Array.from(sheet.cssRules))
                .filter((rule) => rule.media && Array.from(rule.media).includes('print')).length);
            check(rules > 0, 'the page has print rules');
            const requests = page.requests.length;
            await where(async () => {
                await page.emulateMedia('print');
                // The media's change reaches the page's listeners with the next frame.
                await page.evaluate(() => new Promise((shown) => requestAnimationFrame(() => shown())));
                // In the page's Chinese; a check without a limit has no limit to print.
                const kPrintedLabels = ['含义', '限值', '公式', '判定规则', '出处'];
                const shown = await page.evaluate((labels) => ({
                    print: matchMedia('print').matches,
                    printed: document.querySelectorAll('#checksTable tr.about').length,
                    hidden: ['files', 'language', 'checksOptions', 'checkDetail', 'checksNotationSummary'].map((id) =>
                        getComputedStyle(document.getElementById(id)).display),
                    about: Array.from(document.querySelectorAll('#checksTable tr.about')).filter((row) => {
                        const limit = row.querySelector('dd[data-fact="limit"]').textContent;
                        const wanted = labels.filter((label) => limit !== '' || label !== labels[1]);
                        return !row.checkVisibility() || Array.from(row.querySelectorAll('dt'))
                            .filter((label) => label.checkVisibility()).map((label) => label.textContent)
                            .join(' ') !== wanted.join(' ');
                    }).length,
                    notation: document.getElementById('checksNotation').checkVisibility(),
                    form: document.getElementById('TForm1').getBoundingClientRect().width,
                    colours: getComputedStyle(document.getElementById('TForm1')).printColorAdjust,
                }), kPrintedLabels);
                checkEqual(shown, { print: true, printed: cliChecks({}, {}, null).rows.length,
                    hidden: ['none', 'none', 'none', 'none', 'none'], about: 0,
                    notation: true, form: formControls()[0].rect.width, colours: 'exact' },
                'printed: the form at its size in its colours, each check with its facts, no buttons');
                await page.emulateMedia(null);
                await page.evaluate(() => new Promise((shown) => requestAnimationFrame(() => shown())));
                checkEqual(await page.evaluate(() => [getComputedStyle(document.getElementById('files')).display,
                    document.querySelectorAll('#checksTable tr.about').length,
                    document.getElementById('checksNotation').checkVisibility()]),
                ['block', 0, false], 'on the screen again the buttons show, the facts below the rows and the notation do not');
            });
            checkEqual(page.requests.slice(requests), [], 'printing asks for nothing');
            await page.done();
        }
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// ---- phone -----------------------------------------------------------------------------------

// What a phone's screen shows: the fields' boxes and text sizes, the rightmost edge of any element
// that shows, and the form's controls in their tab order.
async function phoneLayout(page) {
    await page.evaluate(() => window.quenvarPage.checksShown());
    await page.evaluate(() => new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown))));
    return page.evaluate(() => {
        const shows = (element) => element.getClientRects().length > 0;
        const fields = Array.from(document.querySelectorAll('input:not([type="checkbox"]):not([type="file"])'))
            .filter(shows).map((field) => ({ id: field.id, height: field.getBoundingClientRect().height,
                font: parseFloat(getComputedStyle(field).fontSize) }));
        const beyond = Array.from(document.body.querySelectorAll('*')).filter(shows)
            .filter((element) => element.getBoundingClientRect().right > document.documentElement.clientWidth + 0.5)
            .map((element) => element.id || element.tagName);
        const controls = Array.from(document.querySelectorAll('.form [tabindex]'))
            .filter((control) => control.tabIndex > 0).sort((a, b) => a.tabIndex - b.tabIndex)
            .map((control) => control.getBoundingClientRect());
        const stacked = controls.every((box, i) => i === 0 || box.top >= controls[i - 1].bottom - 0.5);
        return { fields, beyond, stacked, scrollWidth: document.documentElement.scrollWidth,
            width: document.documentElement.clientWidth };
    });
}

async function testPhone() {
    const form = formControls()[0].rect;
    for (const query of ['', '?lang=en']) {
        const what = query ? 'in English' : 'in Chinese';
        const page = await openPage({ viewport: { width: 360, height: 800 }, query });
        const shown = await phoneLayout(page);
        check(shown.fields.length > 24, `${what}: the form's and the panel's fields show`, String(shown.fields.length));
        checkEqual(shown.fields.filter((field) => field.height < 32 || field.font < 16), [],
            `${what}: every field at least 32 px tall with 16 px text`);
        checkEqual(shown.beyond, [], `${what}: nothing beyond the screen's right edge`);
        check(shown.scrollWidth <= shown.width, `${what}: the page does not scroll sideways`,
            JSON.stringify([shown.scrollWidth, shown.width]));
        check(shown.stacked, `${what}: the form in one column, its controls in their tab order`);
        // A label above its field names it; a unit follows it on its line.
        const places = await page.evaluate(() => ['Label3', 'ACVmin', 'Label4', 'Label43', 'X1', 'Label46']
            .map((id) => document.getElementById(id).getBoundingClientRect())
            .map((box) => ({ top: box.top, bottom: box.bottom, left: box.left, right: box.right })));
        check(places[0].bottom <= places[1].top + 0.5 && places[2].left >= places[1].right
            && places[2].top < places[1].bottom && places[3].bottom <= places[4].top + 0.5
            && places[5].left >= places[4].right,
        `${what}: a label above its field, the unit after it`, JSON.stringify(places));
        await page.done();
    }

    // The checks in rows stacked on a phone, each cell on a line of its own, named by its column.
    const page = await openPage({ viewport: { width: 360, height: 800 } });
    await phoneLayout(page);
    const cells = await page.evaluate(() => {
        const row = document.querySelector('#checksTable tr.check');
        return Array.from(row.cells).filter((cell) => cell.getClientRects().length)
            .map((cell) => [getComputedStyle(cell).display, cell.dataset.heading || null]);
    });
    check(cells.length >= 3 && cells.every(([display], i) => display === 'block' && (i === 0 || cells[i][1])),
        'a check\'s cells stacked, each named by its column', JSON.stringify(cells));
    // A tap on a check holds its pane at the foot of the screen, within its width, while the
    // table scrolls behind it; a row that the keys reach stands above the pane.
    await selectCheck(page, 'Jp');
    for (let i = 0; i < 12; ++i) await page.keyboard.press('ArrowDown');
    const held = await page.evaluate(() => {
        const pane = document.getElementById('checksSide').getBoundingClientRect();
        const row = document.activeElement.getBoundingClientRect();
        return { within: pane.top >= 0 && pane.bottom <= window.innerHeight + 0.5,
            above: row.bottom <= pane.top + 0.5, shows: document.getElementById('checkDetail-name').textContent,
            focused: document.activeElement.id };
    });
    const names = await page.evaluate(() => Array.from(document.querySelectorAll('#checksTable tr.check'),
        (row) => row.dataset.check));
    const reached = names[names.indexOf('Jp') + 12];
    checkEqual(held, { within: true, above: true, shows: reached, focused: `check-${reached}` },
        'the pane of the selected check held on the screen, below the row that the keys reached');
    checkEqual((await phoneLayout(page)).beyond, [], 'with the pane: nothing beyond the screen\'s right edge');
    // The form works as on a wide screen.
    await setTexts(page, { Vo: '5' });
    await pressAndAnswer(page, 'count');
    const phone = await readFields(page);
    checkEqual([phone.Vo, phone.Ns], ['5', runCli({ Vo: '5' }, 'count').fields.Ns],
        'the phone\'s form takes a text and computes');
    // On a wide screen again the form is the window's.
    await page.setViewportSize({ width: 1000, height: 700 });
    await page.evaluate(() => new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown))));
    const wide = await page.evaluate(() => ['TForm1', 'ACVmin', 'X1', 'count2'].map((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [box.x + window.scrollX, box.y + window.scrollY, box.width, box.height];
    }));
    const byName = Object.fromEntries(formControls().map((control) => [control.name, control.rect]));
    checkEqual(wide, ['TForm1', 'ACVmin', 'X1', 'count2'].map((name) => {
        const rect = name === 'TForm1' ? form : byName[name];
        return [rect.x, rect.y, rect.width, rect.height];
    }), 'on a wide screen the form and its controls at their places again');
    await page.done();
}

// ---- look ------------------------------------------------------------------------------------

// The pixels of a PNG picture as the browsers' screenshots write it (8 bits a channel, RGB or
// RGBA, not interlaced): rows of width x channels bytes, one after the other.
function pngPixels(png) {
    const kSignature = 8;
    const idat = [];
    let header = null;
    for (let at = kSignature; at < png.length;) {
        const length = png.readUInt32BE(at);
        const type = png.toString('latin1', at + 4, at + 8);
        const data = png.subarray(at + 8, at + 8 + length);
        if (type === 'IHDR') {
            header = { width: data.readUInt32BE(0), height: data.readUInt32BE(4), depth: data[8],
                colour: data[9], interlace: data[12] };
        } else if (type === 'IDAT') {
            idat.push(data);
        }
        at += 12 + length;  // length, type, data, CRC
    }
    if (!header || header.depth !== 8 || ![2, 6].includes(header.colour) || header.interlace !== 0) {
        throw new Error(`a PNG picture of a kind that the test does not read: ${JSON.stringify(header)}`);
    }
    const { width, height } = header;
    const channels = header.colour === 6 ? 4 : 3;
    const stride = width * channels;
    const filtered = zlib.inflateSync(Buffer.concat(idat));
    const pixels = Buffer.alloc(height * stride);
    for (let y = 0; y < height; ++y) {
        const filter = filtered[y * (stride + 1)];
        const row = filtered.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
        for (let x = 0; x < stride; ++x) {
            const left = x >= channels ? pixels[y * stride + x - channels] : 0;
            const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
            const upLeft = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
            let predicted = 0;
            if (filter === 1) predicted = left;
            else if (filter === 2) predicted = up;
            else if (filter === 3) predicted = (left + up) >> 1;
            else if (filter === 4) {
                const estimate = left + up - upLeft;
                const [a, b, c] = [Math.abs(estimate - left), Math.abs(estimate - up), Math.abs(estimate - upLeft)];
                predicted = a <= b && a <= c ? left : b <= c ? up : upLeft;
            }
            pixels[y * stride + x] = (row[x] + predicted) & 0xFF;
        }
    }
    return { width, height, channels, pixels };
}

// How many pixels of two pictures of the same size differ, and where the first one is.
function differingPixels(a, b) {
    if (a.width !== b.width || a.height !== b.height) return { count: Infinity, first: 'the sizes differ' };
    let count = 0;
    let first = null;
    for (let y = 0; y < a.height; ++y) {
        for (let x = 0; x < a.width; ++x) {
            const [pa, pb] = [y * a.width * a.channels + x * a.channels, y * b.width * b.channels + x * b.channels];
            let same = true;
            for (let c = 0; c < 3; ++c) same = same && a.pixels[pa + c] === b.pixels[pb + c];
            if (!same) {
                ++count;
                if (!first) first = `x ${x}, y ${y}`;
            }
        }
    }
    return { count, first };
}

// The form as the page draws it, once it has started and its faces are in, with the focus
// nowhere (a caret blinks), as a picture of the form's area.
async function formPicture(page, address) {
    await page.goto(address);
    await page.evaluate(() => window.quenvarPage.ready);
    await page.evaluate(async () => {
        await document.fonts.ready;
        document.activeElement.blur();
        await new Promise((shown) => requestAnimationFrame(() => requestAnimationFrame(shown)));
    });
    const form = await page.boundingBox('#TForm1');
    return pngPixels(await page.page.screenshot({ clip: form }));
}

// Which faces draw each text of the form that holds a Chinese character, by Chromium's account,
// with the subset that the element's style names first: every such text in the form's subset.
async function facesOfTexts(page, what) {
    const cdp = await page.cdp(`${what}: which faces draw each Chinese text of the form (CSS.getPlatformFontsForNode)`,
        'WebDriver BiDi has no command that tells which font faces draw an element');
    await cdp.send('DOM.enable');
    await cdp.send('CSS.enable');
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const texts = await page.evaluate(() => Array.from(document.querySelectorAll('.form span, .form button'))
        .filter((element) => /[\u3000-\u9FFF\uFF00-\uFFEF]/.test(element.textContent))
        .map((element) => ({ id: element.id || `${element.parentElement.id} caption`,
            selector: element.id ? `#${element.id}` : `#${element.parentElement.id} > .caption`,
            face: getComputedStyle(element).fontFamily.match(/"(Quenvar [^"]+)"/)[1] })));
    const wrong = [];
    for (const { id, selector, face } of texts) {
        const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector });
        const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
        const families = fonts.map((font) => font.familyName);
        if (!families.includes(face) || families.some((family) => /CJK/.test(family) && family !== face)) {
            wrong.push(`${id} in ${families.join(', ')}, not ${face}`);
        }
    }
    const found = texts.map(({ id }) => id);
    check(['Label1', 'Label3', 'zero', 'count', 'count2'].every((id) => found.includes(id)),
        `${what}: the form's Chinese texts are found, headings, labels and buttons`, found.join(' '));
    checkEqual(wrong, [], `${what}: every Chinese text of the form is drawn in its subset`);
    await cdp.detach();
}

// The form's look: drawn in the page's faces (cut again for the page, web/CMakeLists.txt) it is
// pixel for pixel the form drawn in the window's own subsets of the same faces, in Chinese and in
// English; the page that is one file, whose faces come from its data blocks, draws it as the
// hosted page does. QUENVAR_FORM_FONTS names the folder of the window's subsets (OpenType).
async function testLook() {
    const formFonts = process.env.QUENVAR_FORM_FONTS;
    check(Boolean(formFonts) && fs.existsSync(formFonts), 'QUENVAR_FORM_FONTS names the window\'s subsets');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'quenvar-look-'));
    try {
        // The hosted page beside itself with the window's subsets in place of its faces: a
        // subset's file is named after its family without blanks and its style.
        fs.cpSync(webDir, folder, { recursive: true });
        const hosted = fs.readFileSync(path.join(webDir, 'index.html'), 'utf8');
        let replaced = 0;
        const windowFaces = hosted.replace(/(<script type="font\/woff2" data-family="([^"]+)" data-weight="(\d+)">)[^<]*/g,
            (_, start, family, weight) => {
                ++replaced;
                const file = `${family.replace(/ /g, '')}-${weight === '700' ? 'Bold' : 'Regular'}.otf`;
                return start + fs.readFileSync(path.join(formFonts, file)).toString('base64');
            });
        checkEqual(replaced, 3, 'the three faces of the page take the window\'s subsets');
        fs.writeFileSync(path.join(folder, 'window-faces.html'), windowFaces);
        fs.writeFileSync(path.join(folder, 'alone.html'), fs.readFileSync(path.join(webDir, 'quenvar.html')));
        const own = await serve(folder);
        const page = await openPage({ url: own.url });
        try {
            for (const [language, query] of [['Chinese', ''], ['English', '?lang=en']]) {
                const drawn = await formPicture(page, `${own.url}${query}`);
                const inWindowFaces = await formPicture(page, `${own.url}window-faces.html${query}`);
                const oneFile = await formPicture(page, `${url.pathToFileURL(path.join(folder, 'alone.html')).href}${query}`);
                checkEqual(differingPixels(drawn, inWindowFaces), { count: 0, first: null },
                    `${language}: the form in the page's faces is the form in the window's subsets, pixel for pixel`);
                checkEqual(differingPixels(oneFile, drawn), { count: 0, first: null },
                    `${language}: the page that is one file draws the form as the hosted page`);
                if (language === 'Chinese') page.chinese = drawn;
                else check(differingPixels(drawn, page.chinese).count > 1000,
                    'the pictures show the form\'s texts: in English the form differs from the Chinese');
            }
            for (const [what, address] of [['hosted page', own.url],
                ['one file', url.pathToFileURL(path.join(folder, 'alone.html')).href]]) {
                await page.goto(address);
                await page.evaluate(() => window.quenvarPage.ready);
                await where(() => facesOfTexts(page, what));
            }
        } finally {
            await page.done();
            own.close();
        }
    } finally {
        fs.rmSync(folder, { recursive: true, force: true });
    }
}

// ---- run -------------------------------------------------------------------------------------

const kGroups = {
    texts: testTexts, boxes: testBoxes, keys: testKeys, page: testPage, checks: testChecks,
    onefile: testOneFile, offline: testOffline, language: testLanguage, files: testFiles,
    phone: testPhone, look: testLook,
};

(async () => {
    const group = kGroups[process.argv[2]];
    const browserName = process.argv[3] || 'chromium';
    if (!group || !driver.kBrowsers.includes(browserName) || !webDir || !cli || !formControlsFile) {
        console.error('usage: QUENVAR_WEB_DIR=... QUENVAR_FORM_CONTROLS=... QUENVAR_CLI=... '
            + `node browser_test.js ${Object.keys(kGroups).join('|')} [${driver.kBrowsers.join('|')}]`);
        process.exit(2);
    }
    site = await serve(path.resolve(webDir));
    browser = await driver.launch(browserName);
    console.log(`${browserName} ${await browser.version()}`);
    try {
        await group();
    } catch (error) {
        check(false, 'the group ran to its end', error.stack);
    } finally {
        await browser.close();
        site.close();
    }
    const skips = skipped.length ? `, skipped in ${browserName}: ${skipped.join('; ')}` : '';
    console.log(`${checks} checks, ${failures} failed${skips}`);
    process.exit(failures === 0 ? 0 : 1);
})();
