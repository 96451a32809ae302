// The page's behaviour, as in the desktop window: the start focus, Tab and Shift+Tab in the form's
// tab order, the three buttons and their commands, and the error boxes. The controls, their texts
// and their tab order are the page's markup, made from the form description; the calculations
// run in the core (quenvar.wasm), which takes the field texts in and hands back what a press
// set, in order, with the square root's domain errors in their places. Below the form, outside
// the window, the "Design checks" panel shows what the core checks in the design that the last
// press left.
'use strict';

(() => {
    // The bytes of a base64 text, as the browser decodes it where it can (Uint8Array.fromBase64),
    // else through atob.
    function bytesOfBase64(text) {
        if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
    }

    const form = document.querySelector('.form');
    const box = document.getElementById('box');
    const boxCaption = document.getElementById('boxCaption');
    const boxText = document.getElementById('boxText');
    const boxOk = document.getElementById('boxOk');
    const checksTable = document.getElementById('checksTable');

    // Every control that takes the focus, in the order of the form's tab stops.
    const tabOrder = Array.from(form.querySelectorAll('[tabindex]'))
        .filter((control) => control.tabIndex > 0)
        .sort((a, b) => a.tabIndex - b.tabIndex);

    // A control reached from the keyboard: a field shows its whole text selected; the checks
    // table, its row that holds the table's place in the panel's chain.
    function focusFromKeyboard(control) {
        if (control === checksTable) control = tableStop;
        control.focus();
        if (control instanceof HTMLInputElement) control.select();
    }

    // The language switch: the form in its own Chinese, or in English.
    const languageButtons = Array.from(document.querySelectorAll('#language button'));

    // The design file's buttons: save, open and print.
    const fileButtons = Array.from(document.querySelectorAll('#files button'));

    // The controls outside the form in the order they stand: the file buttons, the language
    // switch, then the checks panel's, once it is made. The form is a window and these are not
    // part of it, so each has a chain of its own. The checks table is one stop of it, whichever
    // of its rows has the focus (its keys move among them).
    const panelChain = [...fileButtons, ...languageButtons];
    function stopOf(control) {
        return control instanceof Element && checksTable.contains(control) ? checksTable : control;
    }
    // The control that last had the focus in the form and in the panel.
    const lastFocused = { form: null, panel: null };
    document.addEventListener('focusin', (event) => {
        const stop = stopOf(event.target);
        if (tabOrder.includes(stop)) lastFocused.form = stop;
        else if (panelChain.includes(stop)) lastFocused.panel = stop;
    });

    // Tab and Shift+Tab go round the form (or round the panel, when the focus is there), from
    // the last control back to the first, and never leave it for the browser's own bar.
    function tabFrom(control, backwards) {
        const stop = stopOf(control);
        const chain = panelChain.includes(stop) ? panelChain : tabOrder;
        const at = chain.indexOf(stop);
        const next = at < 0 ? (backwards ? chain.length - 1 : 0)
                            : (at + (backwards ? -1 : 1) + chain.length) % chain.length;
        focusFromKeyboard(chain[next]);
    }

    // F6 and Shift+F6 move between the form and the panel, to the control that had the focus
    // there last, as between the panes of a desktop program.
    function switchPane() {
        if (panelChain.includes(stopOf(document.activeElement))) {
            focusFromKeyboard(lastFocused.form || tabOrder[0]);
        } else {
            focusFromKeyboard(lastFocused.panel || panelChain[0]);
        }
    }

    document.addEventListener('keydown', (event) => {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        if (event.key !== 'Tab' && event.key !== 'F6') return;
        if (box.open) return;  // the box keeps the focus among its own controls
        event.preventDefault();
        if (event.key === 'Tab') tabFrom(document.activeElement, event.shiftKey);
        else switchPane();
    });

    // A click on a label, a panel or the form takes the focus from nobody, as in the window.
    form.addEventListener('mousedown', (event) => {
        if (!event.target.closest('input, button')) event.preventDefault();
    });

    // The message box of the desktop program: a caption, the error icon, the text and OK, modal
    // for the whole page. Resolves when it is closed; the control that had the focus gets it
    // back.
    function showBox(caption, text) {
        return new Promise((resolve) => {
            const focused = document.activeElement;
            boxCaption.textContent = caption;
            boxText.textContent = text;
            box.addEventListener('close', () => {
                if (focused instanceof HTMLElement && focused !== document.body) focused.focus();
                resolve();
            }, { once: true });
            box.showModal();
            boxOk.focus();
        });
    }
    boxOk.addEventListener('click', () => box.close());
    // A click beside the open box reaches nothing and leaves the focus in the box, as a click on
    // a window that a message box has disabled.
    document.addEventListener('mousedown', (event) => {
        if (box.open && (event.target === box || !box.contains(event.target))) event.preventDefault();
    }, true);

    // A table of names that the core gives, by the number that the core uses for each.
    function namesOf(core, session, count, nameAt) {
        const numbers = {};
        for (let i = 0; i < count; ++i) numbers[core.UTF8ToString(nameAt(session, i))] = i;
        return numbers;
    }

    // Text in and out of the core's memory, as UTF-8.
    function withText(core, text, use) {
        const size = core.lengthBytesUTF8(text) + 1;
        const pointer = core._malloc(size);
        try {
            core.stringToUTF8(text, pointer, size);
            return use(pointer);
        } finally {
            core._free(pointer);
        }
    }

    // The decimal separator from the browser's locale, by the desktop program's rule: the
    // locale's decimal symbol when it is one character that can stand in a number, else ".".
    function takeDecimalSymbol(core, session) {
        let symbol = '';
        try {
            const locale = (navigator.languages && navigator.languages[0]) || navigator.language;
            const decimal = new Intl.NumberFormat(locale).formatToParts(1.5)
                .find((part) => part.type === 'decimal');
            if (decimal) symbol = decimal.value;
        } catch (error) {
            symbol = '';  // a locale that the browser does not know has no symbol
        }
        withText(core, symbol, (pointer) => core._quenvar_take_decimal_symbol(session, pointer));
    }

    // The start of the next frame. A page that is hidden (a tab in the background) draws no
    // frame: there the start waits for none, or it would wait until the page is shown.
    function nextShownFrame() {
        return new Promise((resolve) => {
            const done = () => {
                document.removeEventListener('visibilitychange', done);
                resolve();
            };
            if (document.visibilityState === 'hidden') {
                done();
                return;
            }
            requestAnimationFrame(done);
            document.addEventListener('visibilitychange', done);
        });
    }
    // A task of its own after the next frame has been drawn.
    function afterNextFrame() {
        return nextShownFrame().then(() => new Promise((resolve) => setTimeout(resolve)));
    }

    // The first frame shows the form in its faces, and nothing else is needed for it: the rest
    // of the start waits until that frame and the one after it, in which the page answers what
    // the user does first, have been drawn, and then takes one piece a frame, each in a task of
    // its own after a frame, so that no frame waits for more than one piece. A frame's callbacks
    // run before it is drawn: the first frame's callbacks after the faces are in come before the
    // form's frame is drawn, the next frame's after it, the third's after the frame after it.
    const formShown = document.fonts.ready.then(nextShownFrame).then(nextShownFrame)
        .then(afterNextFrame);

    // The core's module, started once the form has been shown: the press, the checks and the
    // design files need it, the first frame does not, and compiling it, starting it and learning
    // the locale's decimal symbol would only take the processor from that frame. The hosted
    // page's module fetches quenvar.wasm from beside its script and compiles it as it arrives.
    // The page that is one file carries the WebAssembly in a data block, compressed (its
    // data-encoding, as DecompressionStream names it) and as base64, and hands the module its
    // bytes, so that it fetches nothing.
    function startCore() {
        const carried = document.querySelector('script[type="application/wasm"]');
        return formShown.then(async () => {
            if (!carried) return createQuenvarCore();
            const packed = new Blob([bytesOfBase64(carried.textContent)]).stream();
            const wasmBinary = new Uint8Array(await new Response(
                packed.pipeThrough(new DecompressionStream(carried.dataset.encoding))).arrayBuffer());
            return createQuenvarCore({ wasmBinary });
        });
    }

    const started = startCore().then(async (core) => {
        const session = core._quenvar_start();
        const fields = [];
        for (let i = 0; i < core._quenvar_field_count(); ++i) {
            const name = core.UTF8ToString(core._quenvar_field_name(session, i));
            const field = document.getElementById(name);
            if (!(field instanceof HTMLInputElement)) throw new Error(`No edit field named ${name}`);
            fields.push(field);
        }
        // The browser's first use of its locale data (Intl) can take as long as a frame.
        await afterNextFrame();
        takeDecimalSymbol(core, session);
        return {
            core,
            session,
            fields,
            // The text that the core holds for each field, as the page last handed it in or the
            // core set it; null until the first hand-in. A text that stands in its field as the
            // core holds it is not handed in again, and a text that a press sets is compared
            // with it, not read back from the field.
            coreTexts: fields.map(() => null),
            commands: namesOf(core, session, core._quenvar_command_count(),
                core._quenvar_command_name),
            entryKinds: namesOf(core, session, core._quenvar_entry_kind_count(),
                core._quenvar_entry_kind_name),
            title: core.UTF8ToString(core._quenvar_application_title(session)),
            programFile: core.UTF8ToString(core._quenvar_program_file(session)),
        };
    });
    // The settings of the browser changed: the next press reads and writes numbers with the
    // separator of the new locale. The texts in the fields stay as they are.
    window.addEventListener('languagechange', () => {
        started.then(({ core, session }) => {
            takeDecimalSymbol(core, session);
            refreshChecks();
        }, () => {});
    });

    // The error box for a message: the title of the program as its caption, the message closed
    // with a period where the desktop program closes it.
    async function showException(message) {
        const { core, session, title } = await started;
        const text = withText(core, message,
            (pointer) => core.UTF8ToString(core._quenvar_error_box_text(session, pointer)));
        await showBox(title, text);
    }

    // A new text is shown from its start, as a freshly set field in the window shows it. A field
    // whose text stays is left as it is, but for its caret: the browser lays out only what changed.
    function setFieldText(field, text) {
        if (field.value !== text) field.value = text;
        if (field.selectionStart !== 0 || field.selectionEnd !== 0) field.setSelectionRange(0, 0);
        caretsAtStart.delete(field);
    }

    // A text that the core set, shown in its field, from its start. Before a press the page has
    // handed in every field's text, so the field shows what the core held until then. The fields
    // whose carets the page has put at the start and which have not had the focus since keep them
    // there (a caret moves by the user's hand only in a field that has the focus, or by a script),
    // and their carets are not read again.
    const caretsAtStart = new Set();
    form.addEventListener('focusin', (event) => caretsAtStart.delete(event.target));
    function showCoreText({ fields, coreTexts }, index, text) {
        const field = fields[index];
        if (coreTexts[index] !== text) {
            coreTexts[index] = text;
            field.value = text;
            caretsAtStart.delete(field);
        }
        if (caretsAtStart.has(field)) return;
        if (field.selectionStart !== 0 || field.selectionEnd !== 0) field.setSelectionRange(0, 0);
        if (field !== document.activeElement) caretsAtStart.add(field);
    }

    // The 24 texts into the core's memory in one piece: their lengths, then their UTF-8 bytes one
    // after the other. A text that the core holds already goes as the length -1, with no bytes.
    // The buffer is kept between presses and grows for long texts. (The module's own encoder
    // writes short texts several times faster than a TextEncoder does into views of its memory.)
    const kTextHeld = -1;
    let buffer = { pointer: 0, size: 0 };
    function textsInMemory({ core, fields, coreTexts }) {
        const count = fields.length;
        const texts = new Array(count);
        // A UTF-16 code unit takes at most three bytes of UTF-8; one more for the terminator that
        // the encoder writes after each text and the next one overwrites.
        let needed = 4 * count + 1;
        for (let index = 0; index < count; ++index) {
            const text = fields[index].value;
            texts[index] = text;
            if (text !== coreTexts[index]) needed += 3 * text.length;
        }
        if (needed > buffer.size) {
            core._free(buffer.pointer);
            const size = Math.max(needed, 2 * buffer.size, 4096);
            buffer = { pointer: core._malloc(size), size };
        }
        const lengths = buffer.pointer;  // malloc aligns it for the lengths
        const bytes = lengths + 4 * count;
        const end = buffer.pointer + buffer.size;
        const heap = core.HEAP32;
        let at = bytes;
        for (let index = 0; index < count; ++index) {
            const text = texts[index];
            if (text === coreTexts[index]) {
                heap[(lengths >> 2) + index] = kTextHeld;
            } else {
                const written = core.stringToUTF8(text, at, end - at);
                heap[(lengths >> 2) + index] = written;
                at += written;
                coreTexts[index] = text;
            }
        }
        return { bytes, lengths };
    }

    // The texts as they stand into the design, with no press: before a design file is written or
    // read, as the window takes the typed texts.
    function handTextsIn(state) {
        const { bytes, lengths } = textsInMemory(state);
        state.core._quenvar_set_texts(state.session, bytes, lengths);
    }

    // The journal of a press from the one piece that the core makes of it (quenvar_press_texts):
    // texts that are all ASCII are decoded at once and cut by their lengths, a character a byte.
    const utf8 = new TextDecoder();
    function journalAt(core, pointer) {
        const heap = core.HEAP32;
        const first = pointer >> 2;
        const count = heap[first];
        const ascii = heap[first + 1] === 1;
        const start = pointer + 4 * (2 + 3 * count);
        let textBytes = 0;
        for (let i = 0; i < count; ++i) textBytes += heap[first + 4 + 3 * i];
        const all = ascii ? utf8.decode(core.HEAPU8.subarray(start, start + textBytes)) : '';
        const entries = [];
        let at = 0;
        for (let i = 0; i < count; ++i) {
            const length = heap[first + 4 + 3 * i];
            entries.push({
                kind: heap[first + 2 + 3 * i],
                field: heap[first + 3 + 3 * i],
                text: ascii ? all.slice(at, at + length)
                    : utf8.decode(core.HEAPU8.subarray(start + at, start + at + length)),
            });
            at += length;
        }
        return entries;
    }

    // One press: the texts go in, the command runs to its end, and what it did is shown in its
    // order, each domain-error box waiting for OK before the texts that followed it appear.
    // Returns, when the press shows a box, the promise of the rest of it; else nothing, the press
    // having run to its end.
    function runPress(state, commandName) {
        const { core, session, commands } = state;
        if (!Object.hasOwn(commands, commandName)) throw new Error(`No command ${commandName}`);
        const { bytes, lengths } = textsInMemory(state);
        const entries = journalAt(core,
            core._quenvar_press_texts(session, commands[commandName], bytes, lengths));
        return showJournal(state, entries, 0);
    }

    // The journal from an entry on: its texts at once, up to a box, after whose OK the rest
    // follows. The checks follow once every text of the press stands in the form; the core
    // knows which commands change what they check.
    function showJournal(state, entries, from) {
        const { entryKinds, programFile } = state;
        for (let at = from; at < entries.length; ++at) {
            const { kind, field, text } = entries[at];
            let box = null;
            if (kind === entryKinds.setText) showCoreText(state, field, text);
            else if (kind === entryKinds.domainError) box = showBox(programFile, text);
            else if (kind === entryKinds.escapedError) box = showException(text);
            if (box) return box.then(() => showJournal(state, entries, at + 1));
        }
        refreshChecks();
        return undefined;
    }

    // Presses run one after the other, each to its end, as clicks wait in the window's queue. A
    // design file's save and open wait in the same queue.
    let queue = Promise.resolve();
    let inQueue = 0;  // the tasks in the queue, the running one among them
    let running = null;  // the state of the core once it has started
    started.then((state) => {
        running = state;
    }, () => {});
    function inTurn(task) {
        ++inQueue;
        queue = queue.then(task)
            .catch((error) => showException(String(error && error.message || error)))
            .then(() => {
                --inQueue;
            });
        return queue;
    }
    // A press that finds the core started and nothing in the queue runs at once, in the click's
    // own task: most presses show no box and are over before the click's handler returns, and
    // none waits for the promise reactions that a queued task goes through.
    function press(commandName) {
        if (running === null || inQueue > 0) {
            return inTurn(() => started.then((state) => runPress(state, commandName)));
        }
        let rest;
        try {
            rest = runPress(running, commandName);
        } catch (error) {
            return inTurn(() => Promise.reject(error));
        }
        return rest === undefined ? queue : inTurn(() => rest);
    }
    // Each command's button has the command's name as its id. The buttons take clicks before the
    // core has started, and the press waits for it.
    for (const button of form.querySelectorAll('button')) {
        button.addEventListener('click', () => press(button.id));
    }

    // ---- design files ---------------------------------------------------------------------
    // The page saves and opens the design files of the window and the command line: the core
    // writes and reads them, so that the bytes are theirs. A save is a download; an open, the
    // browser's file picker. Both wait their turn behind the presses before them.
    const designFile = document.getElementById('designFile');

    // The text that a core's call left in its memory, as the bytes that it wrote: a design file
    // keeps every byte of a text, which a round trip through a JavaScript string would not.
    function bytesAt(core, pointer) {
        return core.HEAPU8.slice(pointer, core.HEAPU8.indexOf(0, pointer));
    }

    function saveDesign() {
        return started.then((state) => {
            const { core, session } = state;
            handTextsIn(state);
            const bytes = bytesAt(core, core._quenvar_design_document(session));
            const address = URL.createObjectURL(new Blob([bytes], { type: 'application/json' }));
            const link = element('a', { href: address, download: 'design.json' });
            link.click();
            // The download has taken its bytes once the click's task is over.
            setTimeout(() => URL.revokeObjectURL(address), 0);
        });
    }

    // A design file from the file picker, opened as the window opens one: a file that is no
    // design changes nothing and says why in the error box, with the core's words.
    async function openDesign(file) {
        const state = await started;
        const { core, session, fields, coreTexts } = state;
        let message;
        if (file.size > core._quenvar_max_design_file_bytes()) {
            message = withText(core, file.name, (name) =>
                core.UTF8ToString(core._quenvar_design_file_too_large(session, name)));
        } else {
            const bytes = new Uint8Array(await file.arrayBuffer());
            // The texts typed until now are the session's, so that a file that names only some
            // fields leaves the others as they stand.
            handTextsIn(state);
            const pointer = core._malloc(bytes.length + 1);
            try {
                core.HEAPU8.set(bytes, pointer);
                message = withText(core, file.name, (name) =>
                    core.UTF8ToString(core._quenvar_open_design(session, pointer, bytes.length, name)));
            } finally {
                core._free(pointer);
            }
        }
        if (message !== '') {
            await showException(message);
            return;
        }
        fields.forEach((field, index) => {
            const text = core.UTF8ToString(core._quenvar_field_text(session, index));
            if (field.value !== text) setFieldText(field, text);
            coreTexts[index] = text;
        });
        const panel = await checksPanel;
        panel.parameters.forEach(({ input }, index) => {
            input.value = core.UTF8ToString(core._quenvar_parameter_text(session, index));
        });
        refreshChecks();
    }

    document.getElementById('saveDesign').addEventListener('click', () => inTurn(saveDesign));
    document.getElementById('openDesign').addEventListener('click', () => designFile.click());
    designFile.addEventListener('change', () => {
        const file = designFile.files[0];
        designFile.value = '';  // the same file chosen again is opened again
        if (file) inTurn(() => openDesign(file));
    });
    // The browser's print dialog prints the page as its print rules lay it out: the form as the
    // window shows it, and the checks with their formulas and sources, without the controls that
    // only a screen uses.
    document.getElementById('printDesign').addEventListener('click', () => {
        inTurn(() => refreshChecks()).then(() => window.print());
    });

    // When the core cannot start, the program cannot run: one box says why, and the form then
    // takes no input. The core is not there to give the title or to close the sentence, so the
    // page does both by the same rules: the title that "quenvar.wasm" gives, and a period after
    // a last character that sorts after ".".
    started.catch((error) => {
        let text = String(error && error.message || error || '');
        if (text !== '' && text.codePointAt(text.length - 1) > 0x2E) text += '.';
        form.inert = true;
        return showBox('quenvar', text);
    });

    // ---- the design checks ------------------------------------------------------------------
    // The panel below the form: the parameters, how the last press of count ended, and the
    // checks of the design that it left, all worked out in the core, whose JSON texts the page
    // only shows. It is made after the frame that shows the form in its faces, so that the form
    // waits for nothing of it. Every text of it is in the page's language: its own words are in
    // the page in both (data-en), the rest come from the core in the language that it was told.
    const checksSection = document.getElementById('checks');
    const checksParameters = document.getElementById('checksParameters');
    const checksStatus = document.getElementById('checksStatus');
    const checksSummary = document.getElementById('checksSummary');
    const checksNotation = document.getElementById('checksNotation');
    const checksNotationSummary = document.getElementById('checksNotationSummary');
    const checksPeriodDrawing = document.getElementById('checksPeriodDrawing');
    const checksSide = document.getElementById('checksSide');
    const checkDetail = document.getElementById('checkDetail');
    const checkDetailHint = document.getElementById('checkDetailHint');
    const checkDetailFacts = document.getElementById('checkDetailFacts');
    let periodShown = null;

    // The facts of the selected check in its pane, each a value after its label.
    const kDetailFacts = ['name', 'meaning', 'verdict', 'value', 'limit', 'reason', 'formula', 'rule',
        'source'];
    const detail = Object.fromEntries(kDetailFacts.map((name) => {
        const value = document.getElementById(`checkDetail-${name}`);
        return [name, { label: value.previousElementSibling, value }];
    }));
    // What the pane names the selected check by, for assistive technology.
    const kDetailDescribedBy = ['name', 'meaning', 'verdict'].map((name) => `checkDetail-${name}`).join(' ');
    // The facts that print shows below each check's row, which on a screen its pane shows.
    const kPrintedFacts = ['meaning', 'limit', 'formula', 'rule', 'source'];
    // The facts that are notation and titles, in English whatever the page's language.
    const kEnglishFacts = ['formula', 'rule', 'source'];

    function nextFrame() {
        return new Promise((resolve) => requestAnimationFrame(() => resolve()));
    }

    function element(tag, properties, ...children) {
        const made = document.createElement(tag);
        Object.assign(made, properties);
        made.append(...children);
        return made;
    }

    // A text that changed, and only then: a live region speaks only news, and an unchanged
    // cell costs no layout.
    function showText(target, text) {
        if (target.textContent !== text) target.textContent = text;
    }

    // A fact after its label, both left out while the fact is empty.
    function showFact({ label, value }, text) {
        showText(value, text);
        const empty = text === '';
        if (value.hidden !== empty) label.hidden = value.hidden = empty;
    }

    // A parameter's label, input, unit and meaning, in four cells of the parameters' grid. Its
    // placeholder (its default) and whether its text is a number come with each result.
    // A core or a material is picked from the catalogue's names, by typing any part of one.
    function makeParameter(core, session, parameter, index, names) {
        const id = `parameter-${parameter.name}`;
        const about = element('span', { id: `${id}-about`, className: 'parameter-about' },
            parameter.meaning);
        const invalid = element('span', { id: `${id}-invalid`, className: 'invalid', hidden: true });
        const input = element('input', { id, type: 'text', size: 8, spellcheck: false,
            autocomplete: 'off' });
        if (parameter.kind !== 'number') {
            const list = element('datalist', { id: `${id}-names` },
                ...names[parameter.kind].map((name) => element('option', { value: name })));
            input.setAttribute('list', list.id);
            checksParameters.append(list);
        }
        input.addEventListener('input', () => {
            withText(core, input.value, (pointer) => core._quenvar_set_parameter(session, index, pointer));
            refreshChecks();
        });
        checksParameters.append(element('label', { htmlFor: id }, parameter.name), input,
            element('span', { id: `${id}-unit` }, parameter.unit),
            element('span', {}, about, ' ', invalid));
        // A description names even a hidden element that it refers to, so the note on a text
        // that is no number is named only while it shows.
        const described = `${id}-unit ${about.id}`;
        return { input, invalid, about, described, describedInvalid: `${described} ${invalid.id}` };
    }

    // The checks in their groups, each group a body of the table under a header row, in the
    // order of the groups; within a group, in the order of the table.
    const groupBodies = [];
    // The language of the texts that the core writes for the panel: the page's.
    let checksLanguage = 'zh-CN';
    let checksMade = false;
    function groupBody(check) {
        if (!groupBodies[check.groupIndex]) {
            const header = element('th', { scope: 'rowgroup', colSpan: 5 }, check.group);
            groupBodies[check.groupIndex] = { body: element('tbody', {},
                element('tr', { className: 'group' }, header)), header };
        }
        return groupBodies[check.groupIndex];
    }

    // A check's row, with its name as the row's header and what an engineer scans: value, unit,
    // verdict and reason; a row of the table's grid, which selects a check for the pane.
    function makeCheckRow(check, index) {
        const cell = (className) => element('td', { className });
        const cells = { value: cell('value'), unit: cell('unit'), verdict: cell('verdict'),
            reason: cell('reason') };
        const row = element('tr', { className: 'check', id: `check-${check.name}`, tabIndex: -1 },
            element('th', { scope: 'row' }, check.name),
            cells.value, cells.unit, cells.verdict, cells.reason);
        row.setAttribute('aria-selected', 'false');
        row.dataset.index = String(index);
        // A copy of the value takes the full digits, in the check's own unit.
        cells.unit.dataset.unit = check.unit;
        row.dataset.check = check.name;
        const group = groupBody(check);
        group.body.append(row);
        return { row, cells, group, check, result: null, printed: null };
    }

    // Below each check's row, while the page is printed, a row with the facts that the pane shows
    // of the selected check on a screen, under the pane's own labels in the page's language. The
    // rows are made for print and go after it, so that the screen's table holds none of them.
    function printedFacts({ check, result }) {
        return { meaning: check.meaning, limit: result ? result.limit : '', formula: check.formula,
            rule: check.rule, source: check.source };
    }
    function makePrintedRows(rows) {
        for (const entry of rows) {
            if (entry.printed) continue;
            const facts = element('dl', {});
            entry.printed = { row: element('tr', { className: 'about' }, element('td', { colSpan: 5 }, facts)) };
            const texts = printedFacts(entry);
            for (const name of kPrintedFacts) {
                const fact = { label: detail[name].label.cloneNode(true), value: element('dd', {}) };
                fact.value.dataset.fact = name;
                fact.label.hidden = false;
                if (kEnglishFacts.includes(name)) fact.value.lang = 'en';
                facts.append(fact.label, fact.value);
                showFact(fact, texts[name]);
                entry.printed[name] = fact;
            }
            entry.row.after(entry.printed.row);
        }
    }
    function dropPrintedRows(rows) {
        for (const entry of rows) {
            if (entry.printed) entry.printed.row.remove();
            entry.printed = null;
        }
    }

    // On a phone the rows stack, each cell on a line of its own named by its column, in the
    // page's language.
    function nameCellsByColumn(rows) {
        const headings = Array.from(checksTable.tHead.rows[0].cells).map((cell) => cell.textContent);
        for (const { row } of rows) {
            Array.from(row.cells).forEach((cell, column) => {
                if (column > 0 && cell.dataset.heading !== headings[column]) cell.dataset.heading = headings[column];
            });
        }
    }

    // The selected check, whose facts the pane shows, and the row that holds the table's place in
    // the panel's chain (roving tabindex): the selected one, the first before any. The selection
    // follows the focus, so that a click, Up, Down, Home and End, and Tab into the table each
    // select the row that they reach.
    let selected = null;
    let tableStop = null;
    function select(entry) {
        if (selected === entry) return;
        if (selected) selected.row.setAttribute('aria-selected', 'false');
        tableStop.tabIndex = -1;
        selected = entry;
        tableStop = entry.row;
        tableStop.tabIndex = 0;
        entry.row.setAttribute('aria-selected', 'true');
        checkDetailHint.hidden = true;
        checkDetailFacts.hidden = false;
        checkDetail.setAttribute('aria-describedby', kDetailDescribedBy);
        checksSide.classList.add('holding');
        showDetail();
    }

    // The selected check's facts as the checks window shows them, with its verdict rule: its
    // value in full digits and its own unit, as on hover, and the limit, the reason and the
    // verdict of the last result.
    function showDetail() {
        if (!selected) return;
        const { check, result } = selected;
        const value = result && result.value !== '' ? `${result.value} ${check.unit}` : '';
        const facts = { name: check.name, meaning: check.meaning, verdict: result ? result.verdictWord : '',
            value, limit: result ? result.limit : '', reason: result ? result.reason : '',
            formula: check.formula, rule: check.rule, source: check.source };
        for (const name of kDetailFacts) showFact(detail[name], facts[name]);
        detail.verdict.value.dataset.verdict = result ? result.verdict : '';
    }

    // Up, Down, Home and End move the selection among the checks, in the order that they stand.
    function moveSelection(event, order) {
        if (event.altKey || event.ctrlKey || event.metaKey || event.shiftKey) return;
        const at = order.indexOf(document.activeElement);
        const to = { ArrowUp: at - 1, ArrowDown: at + 1, Home: 0, End: order.length - 1 }[event.key];
        if (at < 0 || to === undefined) return;
        event.preventDefault();
        order[Math.max(0, Math.min(order.length - 1, to))].focus();
    }

    function makeChecksPanel({ core, session }) {
        const table = JSON.parse(core.UTF8ToString(core._quenvar_checks_table(session)));
        const panel = {
            core,
            session,
            parameters: table.parameters.map((parameter, index) =>
                makeParameter(core, session, parameter, index,
                    { core: table.cores, material: table.materials })),
            rows: table.checks.map(makeCheckRow),
        };
        checksTable.append(...groupBodies.filter(Boolean).map(({ body }) => body));
        nameCellsByColumn(panel.rows);
        checksNotation.textContent = table.notation;
        const order = Array.from(checksTable.querySelectorAll('tr.check'));
        tableStop = order[0];
        tableStop.tabIndex = 0;
        checksTable.addEventListener('focusin', (event) => {
            const row = event.target.closest('tr.check');
            if (row) select(panel.rows[Number(row.dataset.index)]);
        });
        checksTable.addEventListener('keydown', (event) => moveSelection(event, order));
        panelChain.push(...panel.parameters.map(({ input }) => input), checksTable, checksNotationSummary);
        // The browser's print dialog tells before and after it prints; a page printed as the
        // print media shows it (an emulation of them) tells by the media's change.
        window.addEventListener('beforeprint', () => makePrintedRows(panel.rows));
        window.addEventListener('afterprint', () => dropPrintedRows(panel.rows));
        matchMedia('print').addEventListener('change', (event) => {
            if (event.matches) makePrintedRows(panel.rows);
            else dropPrintedRows(panel.rows);
        });
        showChecks(panel);
        checksSection.hidden = false;
        checksMade = true;
        return panel;
    }

    // The texts of the panel that are in the page's language, written anew when it changes: the
    // meanings of the checks and the parameters, the groups' names, and the columns' names that
    // the stacked rows of a phone show.
    function showPanelLanguage({ core, session, parameters, rows }) {
        const table = JSON.parse(core.UTF8ToString(core._quenvar_checks_table(session)));
        table.parameters.forEach((parameter, index) => showText(parameters[index].about, parameter.meaning));
        table.checks.forEach((check, index) => {
            rows[index].check = check;
            if (rows[index].printed) showFact(rows[index].printed.meaning, check.meaning);
            showText(rows[index].group.header, check.group);
        });
        nameCellsByColumn(rows);
        showDetail();
    }

    function showChecks({ core, session, parameters, rows }) {
        const results = JSON.parse(core.UTF8ToString(core._quenvar_checks(session)));
        checksStatus.dataset.outcome = results.outcome;
        showText(checksSummary, results.summary);
        showText(checksStatus, results.status);
        results.parameters.forEach((state, index) => {
            const { input, invalid, described, describedInvalid } = parameters[index];
            input.placeholder = state.placeholder;
            input.setAttribute('aria-invalid', String(!state.valid));
            input.setAttribute('aria-describedby', state.valid ? described : describedInvalid);
            if (state.note) showText(invalid, state.note);
            invalid.hidden = state.valid;
        });
        // The switching period drawn anew when it changed, or why it is not drawn.
        const { svg, notDrawn } = results.period;
        if (periodShown !== (svg || notDrawn)) {
            periodShown = svg || notDrawn;
            if (svg) checksPeriodDrawing.innerHTML = svg;
            else checksPeriodDrawing.textContent = notDrawn;
        }
        results.checks.forEach((result, index) => {
            const entry = rows[index];
            const { row, cells } = entry;
            entry.result = result;
            row.dataset.verdict = result.verdict;
            // Four digits and a prefixed unit to read at a glance; the full digits on hover.
            showText(cells.value, result.shown);
            showText(cells.unit, result.shownUnit);
            if (cells.value.dataset.value !== result.value) {
                cells.value.dataset.value = result.value;
                cells.value.title = result.value === '' ? '' : `${result.value} ${cells.unit.dataset.unit}`;
            }
            showText(cells.verdict, result.verdictWord);
            showText(cells.reason, result.reason);
            if (entry.printed) showFact(entry.printed.limit, result.limit);
        });
        showDetail();
    }

    // A copy from the checks takes each value with its full digits and in its check's own unit,
    // as the documents write it: four digits are for reading, not for working on. The rows made
    // for print are not copied.
    checksTable.addEventListener('copy', (event) => {
        const selection = document.getSelection();
        if (!selection || selection.rangeCount === 0) return;
        const copied = selection.getRangeAt(0).cloneContents();
        for (const printed of copied.querySelectorAll('tr.about')) printed.remove();
        const values = copied.querySelectorAll('td.value[data-value]');
        if (values.length === 0) return;
        for (const cell of values) cell.textContent = cell.dataset.value;
        for (const cell of copied.querySelectorAll('td.unit[data-unit]')) cell.textContent = cell.dataset.unit;
        const rows = Array.from(copied.querySelectorAll('tr'));
        const text = rows.length === 0 ? copied.textContent : rows
            .map((row) => Array.from(row.cells).map((cell) => cell.textContent).join('\t')).join('\n');
        event.clipboardData.setData('text/plain', text);
        event.preventDefault();
    });

    const checksPanel = started.then(async (state) => {
        await document.fonts.ready;
        await nextFrame();
        await nextFrame();
        // In a task of its own after that frame's callbacks, so that no frame callback waits for
        // the panel's making (the period's drawing, the groups).
        await new Promise((resolve) => setTimeout(resolve));
        return makeChecksPanel(state);
    });
    checksPanel.catch(() => {});  // a core that cannot start has said so in its box

    // The panel shows the core's checks once a frame at most, however many presses and keys
    // came since the last one.
    let checksFrame = null;
    function refreshChecks() {
        if (!checksFrame) {
            checksFrame = checksPanel.then(async (panel) => {
                await nextFrame();
                checksFrame = null;
                showChecks(panel);
            });
            checksFrame.catch(() => {});
        }
        return checksFrame;
    }

    // The page's texts in a language: the Chinese that the page was made with, or the English
    // beside it (data-en on each label, heading and button of the form and of the panel that has
    // one, data-en-NAME for its attribute NAME). The caption, the units and the fields' texts
    // stay as they are. ?lang=en in the address asks for English. The Chinese is kept (data-zh,
    // data-zh-NAME) when the English first takes its place, so that a page that starts in
    // Chinese writes nothing.
    const kTranslatedAttributes = ['aria-label'];
    const kTranslated = ['[data-en]', ...kTranslatedAttributes.map((name) => `[data-en-${name}]`)].join(',');
    function showLanguageOf(translated, english) {
        if (translated.hasAttribute('data-en')) {
            if (english && !translated.hasAttribute('data-zh')) translated.dataset.zh = translated.textContent;
            const text = translated.dataset[english ? 'en' : 'zh'];
            if (text !== undefined && translated.textContent !== text) translated.textContent = text;
        }
        for (const name of kTranslatedAttributes) {
            if (!translated.hasAttribute(`data-en-${name}`)) continue;
            if (english && !translated.hasAttribute(`data-zh-${name}`)) {
                translated.setAttribute(`data-zh-${name}`, translated.getAttribute(name));
            }
            const text = translated.getAttribute(`data-${english ? 'en' : 'zh'}-${name}`);
            if (text !== null && translated.getAttribute(name) !== text) translated.setAttribute(name, text);
        }
    }
    function showLanguage(language) {
        const english = language === 'en';
        // Every text that has one, those that the panel has made since too.
        for (const translated of document.querySelectorAll(kTranslated)) showLanguageOf(translated, english);
        document.documentElement.lang = english ? 'en' : 'zh-CN';
        // The checks' texts from the core's catalogue, in the same language.
        checksLanguage = document.documentElement.lang;
        started.then(({ core, session }) => {
            withText(core, checksLanguage, (tag) => core._quenvar_set_language(session, tag));
            if (checksMade) checksPanel.then(showPanelLanguage).then(refreshChecks);
        }, () => {});
        for (const button of languageButtons) {
            button.setAttribute('aria-pressed', String(button.dataset.language === document.documentElement.lang));
        }
        // Before the first frame the resize observer fits the page, after that frame's layout.
        if (formWidth !== null) fitToScreen();
    }
    for (const button of languageButtons) {
        button.addEventListener('click', () => {
            showLanguage(button.dataset.language);
            const address = new URL(window.location.href);
            if (button.dataset.language === 'en') address.searchParams.set('lang', 'en');
            else address.searchParams.delete('lang');
            window.history.replaceState(null, '', address);
        });
    }

    // On a screen narrower than the form (a phone), the form stands in one column at a size that
    // a finger can use: each control on a line of its own, its label above it and its unit after
    // it, in the order of the tab stops, each heading above its panel. Which label and unit go
    // with which control is read from the form's own places: the nearest text on the control's
    // line, to its left or to its right. On a screen as wide as the form it is the window's form.
    // The form's width, read when the first frame has laid it out: a layout forced before the
    // faces are in would be done again once they are.
    let formWidth = null;
    let laidOutInColumn = false;
    function layOutInColumn() {
        const box = (element) => ({ left: element.offsetLeft, top: element.offsetTop,
            right: element.offsetLeft + element.offsetWidth,
            bottom: element.offsetTop + element.offsetHeight });
        const stop = (element) => Math.min(...[element, ...element.querySelectorAll('[tabindex]')]
            .map((control) => control.tabIndex).filter((index) => index > 0));
        for (const panel of form.querySelectorAll('.panel')) {
            const children = Array.from(panel.children).filter((child) => !child.matches('.caption'));
            const controls = children.filter((child) => child.matches('input, button'))
                .map((control) => ({ control, at: box(control) }));
            for (const child of children) {
                if (child.matches('input, button')) {
                    child.style.order = String(3 * stop(child) + 1);
                    continue;
                }
                const at = box(child);
                const middle = (at.top + at.bottom) / 2;
                let best = null;
                for (const { control, at: place } of controls) {
                    if (middle < place.top || middle > place.bottom) continue;
                    const left = (at.left + at.right) / 2 < (place.left + place.right) / 2;
                    const distance = Math.max(0, left ? place.left - at.right : at.left - place.right);
                    if (!best || distance < best.distance) best = { control, left, distance };
                }
                if (!best) continue;
                child.dataset.part = best.left ? 'label' : 'unit';
                child.style.order = String(3 * stop(best.control) + (best.left ? 0 : 2));
            }
        }
        for (const child of form.children) {
            if (child.matches('.panel, input, button')) child.style.order = String(2 * stop(child));
        }
        for (const panel of form.querySelectorAll('.panel[aria-labelledby]')) {
            const heading = document.getElementById(panel.getAttribute('aria-labelledby'));
            if (heading) heading.style.order = String(2 * stop(panel) - 1);
        }
        laidOutInColumn = true;
    }
    function fitToScreen() {
        if (formWidth === null) formWidth = form.offsetWidth;
        const narrow = document.documentElement.clientWidth < formWidth;
        if (narrow && !laidOutInColumn) layOutInColumn();
        document.documentElement.classList.toggle('narrow', narrow);
    }
    // The width to fit changes with the window, and with a scroll bar that comes or goes as the
    // page grows (the checks panel) or shrinks. The observer's first call comes with the first
    // frame, after its layout, and a form that does not fit is laid out anew in that frame.
    new ResizeObserver(fitToScreen).observe(document.documentElement);
    showLanguage(new URLSearchParams(window.location.search).get('lang') === 'en' ? 'en' : 'zh-CN');

    // The start focus, in the first frame's callbacks: a field's selection needs the layout,
    // which that frame makes anyway, in the faces if they are in by then.
    requestAnimationFrame(() => focusFromKeyboard(tabOrder[0]));

    // The hosted page, which a manifest makes installable, keeps its files for offline use in
    // its service worker, registered once the core has started, so that neither the first frame
    // nor the core's start waits for the worker's start and its fetches. The page that is one
    // file has no manifest and needs no worker.
    if (document.querySelector('link[rel="manifest"]') && 'serviceWorker' in navigator) {
        started.then(() => navigator.serviceWorker.register('service-worker.js')).catch(() => {
            // Without a worker the page still works, only not offline.
        });
    }

    // For the browser tests and the benchmarks: the same press as a click, the error box, and
    // the checks panel showing what the core holds now.
    window.quenvarPage = {
        ready: started.then(() => true),
        press: (commandName) => press(commandName),
        settled: () => queue,
        core: started.then(({ core, session, commands }) => ({ core, session, commands })),
        showException,
        checksShown: () => checksPanel.then(() => checksFrame),
    };
})();
