// The choices in the footer, the questions before one counts, and the firewall's countdown.

import "./countdown.js";
import {confirm} from "./confirm.js";
import {isGoodDownload} from "./appcard-ratings.js";
import {card, number, parts} from "./appcard-state.js";

const UNSPECIFIED = -1;
const CLOSE_BIT = 0x8;
const CANCEL_ELEMENT = 13;
const CLOSE_MODE_CONFIRM = 2;

const countdown = card.querySelector("count-down");
const bitOf = (button) => Number(button.getAttribute("bit"));

// A layout of no bits at all leaves the page all of its own.
function isOffered(button) {
    const bits = number("button_layout", 0);
    const row = button.parentElement;
    if (!button.id || row.hidden || row.hasAttribute("absent")) return false;
    if (row.hasAttribute("row") && (row.getAttribute("row") === "good") !== isGoodDownload()) return false;
    return bits === 0 || !button.hasAttribute("bit") || (bits & bitOf(button)) !== 0;
}

const offeredChoices = () => [...card.querySelectorAll(".choices button")].filter(isOffered);
const choiceNamedBy = (variable) => offeredChoices().find((button) => bitOf(button) === number(variable, UNSPECIFIED));

// The page never recommends a risky choice by itself.
function recommendedChoice() {
    if (number("button_default") === CLOSE_BIT) return parts.cancel;
    return choiceNamedBy("button_default") ?? choiceNamedBy("button_fwdefault") ??
        offeredChoices().find((button) => !button.hasAttribute("risky")) ?? parts.cancel;
}

export function showChoices() {
    const recommended = recommendedChoice();
    for (const button of card.querySelectorAll(".footer button")) {
        if (button !== parts.cancel) button.hidden = !isOffered(button);
        button.role = button === recommended ? "default-button" : null;
    }
}

function confirmClosing() {
    const text = (name, fallback) => card.getAttribute(name) ?? fallback;
    return confirm({
        title: text("closeTitle", text("closeQuestion", "Close without choosing?")),
        paragraphs: [text("closeText", "Nothing will be done about this file, and it may still be a risk.")],
        yes: text("closeYes", "Close anyway"),
        no: text("closeNo", "Go back"),
    });
}

export function MakeCertain(element, title, text, advice, yes, no) {
    if (element === CANCEL_ELEMENT) return number("closeMode") !== CLOSE_MODE_CONFIRM || confirmClosing();
    return !title || confirm({title, paragraphs: [text, advice], yes: yes ?? undefined, no: no ?? undefined});
}

export function setupCountdownEx(seconds) {
    if (seconds > 0) countdown.start(seconds);
    else countdown.cancel();
}

countdown.addEventListener("expired", () => {
    const bit = number("button_fwdefault", UNSPECIFIED);
    const choice = [...card.querySelectorAll(".choices:not([absent]) button")].find((button) => bitOf(button) === bit);
    if (choice) choice.click();
    else host.call("CloseWindow");
});

new MutationObserver(showChoices).observe(card, {attributes: true});
