// What native page objects do to their elements.

const CHECKED = 0x40;
const DISABLED = 0x80;
const FOCUSED = 0x08;

// Quoted text is matched first so that it is left alone.
const SELECTOR_QUIRKS = /"[^"]*"|'[^']*'|=\s*(-?\d[^\]\s]*)\s*\]|:checked/g;

function standardSelector(selector) {
    return selector.replace(SELECTOR_QUIRKS, (text, number) => {
        if (number)
            return `="${number}"]`;
        return text === ':checked' ? ':is(:checked, [checked]:not(input))' : text;
    });
}

const byId = (scope, id) => id ? scope.querySelector(`#${CSS.escape(id)}`) : null;

function byName(scope, name) {
    const escaped = CSS.escape(name);
    return byId(scope, name) ?? scope.querySelector(`[name="${escaped}"]`) ?? scope.querySelector(escaped);
}

function isChecked(element) {
    return element.matches(':checked, [checked]:not(input)');
}

function setChecked(element, checked) {
    if (element instanceof HTMLInputElement) {
        element.checked = checked;
    } else if (element instanceof HTMLOptionElement) {
        element.selected = checked;
    } else {
        element.toggleAttribute('checked', checked);
        element.ariaChecked = checked;
    }
}

const STATES = [
    {bit: CHECKED, get: isChecked, set: setChecked},
    {bit: DISABLED, get: e => e.hasAttribute('disabled'), set: (e, on) => e.toggleAttribute('disabled', on)},
    {bit: FOCUSED, get: e => e === document.activeElement, set: (e, on) => on ? e.focus() : e.blur()},
];

function changeState(element, set, clear) {
    for (const state of STATES.filter(({bit}) => bit & (set | clear)))
        state.set(element, Boolean(state.bit & set));
}

function setValue(element, value) {
    if (typeof value === 'boolean')
        setChecked(element, value);
    else if ('value' in element)
        element.value = value;
    else
        element.setAttribute('value', value);
}

function intValue(element) {
    const number = parseInt(element.value ?? element.getAttribute('value'), 10);
    return Number.isNaN(number) ? null : number;
}

function createChild(_, tag, text) {
    const child = document.createElement(tag);
    child.textContent = text;
    return handleOf(child);
}

function insertInto(element, parentHandle, position) {
    const parent = elementOf(parentHandle);
    parent.insertBefore(element, parent.children[position] ?? null);
}

function windowRect(element) {
    const {left, top, right, bottom} = element.getBoundingClientRect();
    return [left, top, right, bottom].map(edge => Math.round(edge * devicePixelRatio));
}

Object.assign(operations, {
    byName: (scope, name) => handleOf(byName(scope, name)),
    byId: (scope, id) => handleOf(byId(scope, id)),
    bySelector: (scope, selector) => handleOf(scope.querySelector(standardSelector(selector))),
    getAttribute: (element, name) => element.getAttribute(name),
    setAttribute: (element, name, value) => element.setAttribute(name, value),
    removeAttribute: (element, name) => element.removeAttribute(name),
    getText: element => element.textContent,
    setText: (element, text) => void (element.textContent = text),
    setHtml: (element, markup) => void (element.innerHTML = markup),
    appendHtml: (element, markup) => element.insertAdjacentHTML('beforeend', markup),
    childCount: element => element.childElementCount,
    getState: element => STATES.reduce((bits, {bit, get}) => get(element) ? bits | bit : bits, 0),
    refresh: element => element.dispatchEvent(new Event('refresh', {bubbles: true})),
    changeState,
    setValue,
    intValue,
    createChild,
    insertInto,
    windowRect,
});
