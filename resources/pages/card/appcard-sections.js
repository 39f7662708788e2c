// The three views under the meters, and the sections of the last: an option shows the list that has its value.

import "./dropdown.js";
import {card, isSet, parts, watch} from "./appcard-state.js";

const GRID_COLUMNS = ["Protocol", "Address", "Port"];
const ROWS_AT_A_TIME = 100;

const dropDown = parts.actions;
const options = dropDown.querySelector("popup");
const lists = card.querySelector("[FileActions] .details");
const grid = card.querySelector("[type=vgrid]");
const tabs = [...card.querySelectorAll("[role=tab]")];

export function showView(view) {
    card.setAttribute("view", view);
    for (const tab of tabs) tab.ariaSelected = tab.getAttribute("view") === view;
}

function showChosenList() {
    if (dropDown.selectedIndex < 0) dropDown.selectedIndex = 0;
    card.setAttribute("section", dropDown.value);
    for (const list of lists.children) list.toggleAttribute("current", list.getAttribute("value") === dropDown.value);
}

export function showSection(index) {
    dropDown.selectedIndex = index;
    showChosenList();
    showView("activity");
}

// A threat opens on what it touched, and a performance alert on what the program used. The card may say so before
// or after it sends the sections.
function openFirstSection() {
    if (isSet("perfAlert")) showSection(dropDown.options.findIndex((option) => option.getAttribute("item") === "2"));
    else if (isSet("openActions")) showSection(dropDown.options.findIndex((option) => option.value === "1"));
}

// An infection may list thousands of rows, which would take seconds to lay out, and even hidden in the page they
// would be walked at every move of the focus. So most never enter it, and come as the list is scrolled. The lists are
// split while they are still parsed markup outside the page, where nothing observes or styles them.
const waitingRows = new WeakMap();

function revealRowsOnScroll(list) {
    const waiting = [...list.querySelectorAll(":scope > li[fileorpath]")].slice(ROWS_AT_A_TIME);
    for (const row of waiting) row.remove();
    waitingRows.set(list, waiting);
    list.addEventListener("scroll", () => {
        if (list.scrollTop + 2 * list.clientHeight < list.scrollHeight) return;
        list.append(...waiting.splice(0, ROWS_AT_A_TIME));
    });
}

// The rows that wait are in the page while this reads it, and outside it again afterwards.
export function withEveryRow(read) {
    const waiting = [...lists.children].map((list) => [list, waitingRows.get(list) ?? []]);
    for (const [list, rows] of waiting) for (const row of rows) list.appendChild(row);
    try {
        return read();
    } finally {
        for (const [, rows] of waiting) for (const row of rows) row.remove();
    }
}

export function showSections(optionMarkup, listMarkup) {
    options.innerHTML = optionMarkup;
    for (const old of lists.querySelectorAll("[name=category]")) old.remove();
    const parsed = document.createElement("template");
    parsed.innerHTML = listMarkup;
    parsed.content.querySelectorAll("[name=category]").forEach(revealRowsOnScroll);
    lists.prepend(parsed.content);
    openFirstSection();
}

export function appendAndReset(optionMarkup) {
    options.insertAdjacentHTML("afterbegin", optionMarkup);
    dropDown.selectedIndex = 0;
}

function addRow(table, tag, cells) {
    const row = table.insertRow();
    for (const text of cells) row.appendChild(document.createElement(tag)).textContent = text;
}

async function rowsOfCard() {
    const [count] = (await host.call("GetAppcardRowCount")) ?? [0];
    return Promise.all(Array.from({length: count}, (_, index) => host.call("GetAppcardRowData", index)));
}

let connections = [];
Object.assign(grid, {
    storeData: (...rows) => void (connections = rows),
    async refreshGridData() {
        const table = document.createElement("table");
        addRow(table, "th", GRID_COLUMNS);
        for (const row of connections) addRow(table, "td", row.columnlist);
        grid.replaceChildren(table);
        for (const row of await rowsOfCard()) addRow(table, "td", row.columnlist);
    },
});

for (const tab of tabs) tab.addEventListener("click", () => showView(tab.getAttribute("view")));
dropDown.addEventListener("change", showChosenList);
new MutationObserver(showChosenList).observe(options, {childList: true});
new MutationObserver(showChosenList).observe(lists, {childList: true, subtree: true, attributeFilter: ["value"]});

watch(["openActions", "perfAlert"], openFirstSection);
showView("details");
