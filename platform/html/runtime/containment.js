// What the content security policy leaves open to markup from callers.

navigation.addEventListener('navigate', event => event.preventDefault());

addEventListener('click', event => {
    if (event.target.closest('a, area'))
        event.preventDefault();
}, {capture: true});

// A frame could run the page's own scripts again, and a named image or a form shadows members of
// `document`, which would make a confirmation script fail.
function defuse(subtree) {
    const within = selector => [subtree, ...Element.prototype.querySelectorAll.call(subtree, selector)]
        .filter(element => Element.prototype.matches.call(element, selector));

    for (const image of within('img[name]'))
        image.removeAttribute('name');
    for (const element of within('iframe, frame, object, embed, form, meta[http-equiv]'))
        Element.prototype.remove.call(element);
}

new MutationObserver(records => {
    for (const {addedNodes} of records)
        [...addedNodes].filter(node => node instanceof Element).forEach(defuse);
}).observe(document, {childList: true, subtree: true});
