// Turns what the user does into element events and requests to the window.

const BUTTON_CLICK = 0;
const VALUE_CHANGED = 11;
const LINK_CLICK = 128;
const SELECTION_CHANGED = 145;

const LINK = 'a, area, [role=link]';
const CHECK_BOX = 'input:is([type=checkbox], [type=radio]), [role=checkbox]';
const BUTTON = 'button, input[type=button], [role=button]';
const CONTROL = `${LINK}, ${CHECK_BOX}, ${BUTTON}`;
const PRESSED_BY_BROWSER = 'button, input, a[href], summary';

function raise(element, id) {
    if (!element.closest('[disabled]'))
        report('event', {id, element: handleOf(element), elementId: element.id});
}

function onClick(event) {
    const control = event.target.closest(CONTROL);
    if (!control || control.closest('[disabled]'))
        return;
    if (event.detail > 1 && !control.matches(CHECK_BOX))
        return;
    if (control.matches('[role=checkbox]:not(input)'))
        setChecked(control, !isChecked(control));
    raise(control, control.matches(LINK) ? LINK_CLICK : BUTTON_CLICK);
}

function onChange({target}) {
    if (!target.matches(CHECK_BOX))
        raise(target, VALUE_CHANGED);
}

function controlPressedBy({key, target}) {
    if (key === 'Enter' && !target.matches(`${LINK}, ${BUTTON}, textarea, summary`))
        return document.querySelector('[role=default-button]');
    if ((key === 'Enter' || key === ' ') && target.matches(CONTROL) && !target.matches(PRESSED_BY_BROWSER))
        return target;
    return null;
}

const isUsable = element => element.checkVisibility({visibilityProperty: true}) && !element.closest('[inert]');

// Past the last control the browser would move the focus to its own, absent, tool bar.
function keepFocusInPage(event) {
    const stops = [...document.body.querySelectorAll(`${CONTROL}, input, select, textarea, summary, [tabindex]`)]
        .filter(element => element.tabIndex >= 0 && !element.disabled && isUsable(element));
    if (event.shiftKey)
        stops.reverse();
    if (event.target === stops.at(-1)) {
        event.preventDefault();
        stops[0].focus();
    }
}

function onKeyDown(event) {
    if (event.defaultPrevented)
        return;
    if (event.key === 'Escape')
        host.requestClose();
    if (event.key === 'Tab')
        keepFocusInPage(event);

    const control = controlPressedBy(event);
    if (control && isUsable(control)) {
        event.preventDefault();
        control.click();
    }
}

function onMouseDown(event) {
    if (event.target.closest('[data-drag]') && !event.target.closest(CONTROL)) {
        event.preventDefault();
        report('drag');
    }
}

let shownCursor = 'default';

function onMouseOver({target}) {
    const styled = getComputedStyle(target).cursor;
    const cursor = styled === 'auto' && target.closest('a[href]') ? 'pointer' : styled;
    if (cursor !== shownCursor)
        report('cursor', {name: shownCursor = cursor});
}

function onCopy() {
    if (!getSelection().isCollapsed)
        host.copy(getSelection());
}

// Added at `load`, behind the page's own listeners on the window, so that those can keep an event to themselves.
addEventListener('load', () => {
    addEventListener('click', onClick);
    addEventListener('change', onChange);
    addEventListener('keydown', onKeyDown);
    addEventListener('mousedown', onMouseDown);
    addEventListener('mouseover', onMouseOver);
    addEventListener('copy', onCopy);
});

Object.assign(host, {
    VALUE_CHANGED,
    SELECTION_CHANGED,
    raise,
    close: () => report('close'),
    requestClose: () => report('requestClose'),
    copy: text => report('copy', {text: String(text)}),
});
