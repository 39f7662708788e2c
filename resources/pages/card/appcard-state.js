// The card's state is the attributes of #appcard, which the library calls page variables.

export const card = document.getElementById("appcard");

// Every element with an id as the page was written. The library gives many of them other ids later.
export const parts = Object.fromEntries([...card.querySelectorAll("[id]")].map((element) => [element.id, element]));

export const NOT_RATED = -1;

export function number(name, fallback = NOT_RATED) {
    return card.hasAttribute(name) ? Number(card.getAttribute(name)) : fallback;
}

export const isSet = (name) => number(name, 0) === 1;
export const layout = () => card.getAttribute("layout");

// Calls back after any of the variables has changed.
export function watch(names, update) {
    new MutationObserver(update).observe(card, {attributeFilter: names.map((name) => name.toLowerCase())});
}
