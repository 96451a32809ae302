// The browser under the tests and benchmarks of the web edition: Debian's Chromium over the
// Chrome DevTools Protocol or Debian's Firefox ESR over WebDriver BiDi, both driven by
// puppeteer-core (no browser of its own). Playwright drives only its own patched Firefox, which
// cannot be had here; one library for both keeps every test the same code in each browser, so
// that a difference in the results is the browser's, not the driver's.
//
// A page offers what the tests use, under Playwright's names: goto, reload, addInitScript,
// evaluate, fill, click, focus, keyboard.press ('Shift+Tab' style) and keyboard.type, mouse.click,
// textContent, inputValue, boundingBox, waitForSelector, waitForFunction, setLocale, setOffline,
// emulateMedia, accessibleNamed, requests (every URL the page asked for), fileRequests and done. What only
// Chromium's own protocol gives (page.cdp), and the requests of a page opened from disk, throw
// Unsupported in Firefox, with a message that says why; the tests skip that part there and say so.
// Environment: QUENVAR_CHROMIUM, QUENVAR_FIREFOX (the browsers' programs).
'use strict';

const puppeteer = require('puppeteer-core');

const kBrowsers = ['chromium', 'firefox'];

// Key names of Playwright's that puppeteer spells otherwise (its BiDi keyboard takes only ' ').
const kKeyNames = { Space: ' ' };

// What this browser cannot do for a test; its message names the part and the reason.
class Unsupported extends Error {}

class Page {
    constructor(driver, context, page) {
        this.driver = driver;
        this.context = context;
        this.page = page;
        this.requests = [];
        // The page's own requests: a browser asks for /favicon.ico of its own accord where a page
        // names no icon (Playwright's request event left that out too).
        page.on('request', (request) => {
            if (new URL(request.url()).pathname !== '/favicon.ico') this.requests.push(request.url());
        });
        const raw = page;
        this.keyboard = {
            // A key or a chord such as 'Shift+Tab': the modifiers held down round the last key.
            async press(chord) {
                const keys = chord.split('+');
                const key = kKeyNames[keys[keys.length - 1]] || keys[keys.length - 1];
                keys.pop();
                for (const modifier of keys) await raw.keyboard.down(modifier);
                await raw.keyboard.press(key);
                for (const modifier of keys.reverse()) await raw.keyboard.up(modifier);
            },
            type: (text) => raw.keyboard.type(text),
        };
        this.mouse = { click: (x, y) => raw.mouse.click(x, y) };
    }

    // 'pageerror' hears an exception that the page's scripts did not catch.
    on(event, handler) {
        this.page.on(event, handler);
    }

    // A script that runs in each document of the page before the document's own.
    addInitScript(fn) {
        return this.page.evaluateOnNewDocument(fn);
    }

    goto(url) {
        return this.page.goto(url);
    }

    // Loads the page's document again, as the browser's reload does (a service worker that
    // controls the page answers its requests).
    reload() {
        return this.page.reload();
    }

    evaluate(fn, arg) {
        return this.page.evaluate(fn, arg);
    }

    focus(selector) {
        return this.page.focus(selector);
    }

    // count 3 selects a field's whole text as a triple click does.
    click(selector, { clickCount = 1 } = {}) {
        return this.page.click(selector, { count: clickCount });
    }

    // Gives a field its text at once, as a paste over its whole text does: the field takes the
    // focus, its text is replaced and it hears one input event. Typed key by key a text of
    // 100000 characters would take minutes.
    async fill(selector, text) {
        await this.page.focus(selector);
        await this.page.$eval(selector, (field, value) => {
            field.value = value;
            field.dispatchEvent(new InputEvent('input', {
                bubbles: true, inputType: value === '' ? 'deleteContentBackward' : 'insertFromPaste',
            }));
        }, text);
    }

    textContent(selector) {
        return this.page.$eval(selector, (element) => element.textContent);
    }

    inputValue(selector) {
        return this.page.$eval(selector, (field) => field.value);
    }

    async boundingBox(selector) {
        const element = await this.page.$(selector);
        return element.boundingBox();
    }

    waitForSelector(selector) {
        return this.page.waitForSelector(selector);
    }

    waitForFunction(fn, arg) {
        return this.page.waitForFunction(fn, {}, arg);
    }

    // The browser's language, as its settings give it to pages: navigator.language(s), the
    // Accept-Language header and the default locale of Intl. No languagechange event follows.
    setLocale(locale) {
        return this.driver.setLocale(this, locale);
    }

    // The ids of the elements that the browser's accessibility tree gives this name and role
    // (such as 'textbox'), in the document's order.
    async accessibleNamed(name, role) {
        if (this.driver.name === 'firefox') {
            const { result } = await this.driver.bidi('browsingContext.locateNodes', {
                context: this.page.mainFrame()._id,  // the BiDi browsing context of the frame
                locator: { type: 'accessibility', value: { name, role } },
            });
            return result.nodes.map((node) => node.value.attributes.id);
        }
        const session = await this.page.createCDPSession();
        const { root } = await session.send('DOM.getDocument', { depth: 0 });
        const { nodes } = await session.send('Accessibility.queryAXTree',
            { nodeId: root.nodeId, accessibleName: name, role });
        const ids = [];
        for (const node of nodes) {
            const { node: element } = await session.send('DOM.describeNode',
                { backendNodeId: node.backendDOMNodeId });
            const attributes = element.attributes || [];
            ids.push(attributes[attributes.indexOf('id') + 1]);
        }
        await session.detach();
        return ids;
    }

    // The size of the page's view, as a window or a phone's screen gives it.
    setViewportSize(size) {
        return this.page.setViewport(size);
    }

    // The media type that the page's rules see: 'print' as when it is printed, null for the
    // screen again. puppeteer emulates media only over Chromium's DevTools protocol.
    async emulateMedia(type) {
        if (this.driver.name !== 'chromium') {
            throw new Unsupported('the print rules as applied need print media emulated:'
                + ' puppeteer does that only over Chromium\'s DevTools protocol');
        }
        await this.page.emulateMediaType(type);
    }

    // Cuts the page off the network, or lets it back on: requests fail as with no connection.
    setOffline(offline) {
        return this.page.setOfflineMode(offline);
    }

    // The requests of a page opened from disk, for what (a part of a test): Firefox sends no
    // network event over WebDriver BiDi for a file:// address (it does for data: ones), so there
    // the list would miss every file that the page asked for.
    fileRequests(what) {
        if (this.driver.name !== 'chromium') {
            throw new Unsupported(`${what} needs the browser to report requests for file:// addresses:`
                + ' Firefox sends no WebDriver BiDi network event for them');
        }
        return this.requests;
    }

    // A session of the Chrome DevTools Protocol on the page, for what (a part of a test) that
    // WebDriver BiDi cannot do, for the reason why.
    cdp(what, why) {
        if (this.driver.name !== 'chromium') {
            throw new Unsupported(`${what} needs Chromium's DevTools protocol: ${why}`);
        }
        return this.page.createCDPSession();
    }

    done() {
        return this.context.close();
    }
}

async function launch(name) {
    if (!kBrowsers.includes(name)) throw new Error(`no browser "${name}": ${kBrowsers.join(' or ')}`);
    const browser = name === 'chromium'
        ? await puppeteer.launch({
            browser: 'chrome',
            executablePath: process.env.QUENVAR_CHROMIUM || '/usr/bin/chromium',
            headless: true,
            // CI runs as root, which needs no sandbox.
            args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage'],
        })
        : await puppeteer.launch({
            browser: 'firefox',
            executablePath: process.env.QUENVAR_FIREFOX || '/usr/bin/firefox-esr',
            // Headless, in a fresh profile of its own, as root too; it needs no HOME.
            headless: true,
        });

    const driver = {
        name,
        version: () => browser.version(),

        // A page in a context of its own (its own storage and settings), in the given language,
        // 1000 x 700 unless a viewport is given; options.notFound answers the requests for a file
        // of that name with 404.
        async openPage({ locale = 'en-US', notFound, viewport = { width: 1000, height: 700 } } = {}) {
            const context = await browser.createBrowserContext();
            if (name === 'firefox') await firefoxLocale(context, locale);
            const page = new Page(driver, context, await context.newPage());
            await page.page.setViewport(viewport);
            if (name === 'chromium') await chromiumLocale(page, locale);
            if (notFound) {
                await page.page.setRequestInterception(true);
                page.page.on('request', (request) => {
                    if (new URL(request.url()).pathname.endsWith(`/${notFound}`)) {
                        request.respond({ status: 404, body: '' });
                    } else {
                        request.continue();
                    }
                });
            }
            return page;
        },

        setLocale: (page, locale) => (name === 'firefox' ? firefoxLocale(page.context, locale)
            : chromiumLocale(page, locale)),

        close: () => browser.close(),
    };

    // Firefox: WebDriver BiDi's own commands, for what puppeteer has no call for.
    driver.bidi = (method, params) => browser.connection.send(method, params);
    async function firefoxLocale(context, locale) {
        await driver.bidi('emulation.setLocaleOverride', { locale, userContexts: [context.id] });
    }
    return driver;
}

// Chromium: what Playwright does for a context's locale, on the page's own session.
async function chromiumLocale(page, locale) {
    if (!page.session) page.session = await page.page.createCDPSession();
    await page.session.send('Emulation.setLocaleOverride', { locale });
    await page.session.send('Emulation.setUserAgentOverride', {
        userAgent: await page.page.browser().userAgent(), acceptLanguage: locale,
    });
}

module.exports = { launch, Unsupported, kBrowsers };
