// The form's faces, which the page carries in the data blocks before this script (<script
// type="font/woff2" data-family data-weight>, each a WOFF2 face as base64): made the document's
// faces from their bytes while the page is parsed, before the form is, so that the form's first
// layout draws it in them. A face named by an address in the style loads only once a layout asks
// for it (or, preloaded, as it arrives): the form was laid out in other faces first, and again
// when its own were in, and the page waited for their requests. The page tool writes this script
// into the page, allowed by its hash.
'use strict';

(() => {
    // The bytes of a base64 text, as the browser decodes it where it can, else through atob.
    const bytesOfBase64 = (text) => {
        if (typeof Uint8Array.fromBase64 === 'function') return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const bytes = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
        return bytes;
    };
    for (const block of document.querySelectorAll('script[type="font/woff2"]')) {
        document.fonts.add(new FontFace(block.dataset.family, bytesOfBase64(block.textContent),
            { weight: block.dataset.weight }));
    }
})();
