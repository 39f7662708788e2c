// "composeUI": what each numbered field does on each layout. details/page/PageFields.h names the numbers.
// A field is shown as text unless it is listed as markup here, and the library has escaped those.

import {card, isSet, parts} from "./appcard-state.js";
import {showSections} from "./appcard-sections.js";

const FOOTER_STYLE = 4;
const LAYOUTS = {17: "details", 18: "origin", 1: "download", 21: "remediation", 20: "quarantine", 22: "generic", 19: "firewall"};
const CAPTIONS = {origin: "Threat details", download: "Download check", remediation: "Threat detected", quarantine: "Quarantine", generic: "Suspicious activity"};
const NOT_ON_OFFER = /^(t\d|crv[ac])?$/;
const METHODS = {2: "Matches a known threat", 3: "Found by its behavior", 4: "Tried to exploit a weakness"};

const text = (element) => (value) => (element.textContent = value);
const markup = (element) => (value) => (element.innerHTML = value);
const id = (element) => (value) => (NOT_ON_OFFER.test(value) ? element.removeAttribute("id") : (element.id = value));
const shown = (element) => (value) => (element.hidden = value === "hide" || value === "pass");
const variable = (name) => (value) => card.setAttribute(name, value);
const label = (element, describe) => (value) => (element.textContent = describe(value) || "");

const prevalenceLabel = card.querySelector("[prevalencelabel]");
const ageLabel = card.querySelector("[agelabel]");

const FILE = {
    4: text(parts.path),
    6: markup(parts.filename),
    8: text(prevalenceLabel),
    9: text(ageLabel),
    77: label(parts.occurrences, (count) => count > 1 && `Happened ${count} times`),
    85: label(parts.restart, (isNeeded) => isNeeded && "Restart needed"),
};

const ORIGIN_AND_SECTIONS = {
    ...FILE,
    7: id(parts.locate),
    10: variable("originMarker"),
    11: shown(parts.site),
    12: (address) => (parts.site.ariaLabel = address),
    13: id(parts.siteReport),
    14: shown(parts.siteReport),
    15: text(parts.whereurl),
    16: markup(card.querySelector("ul[fileorpath]")),
    22: variable("sectionMarker"),
    24: (lists, fields) => showSections(fields[23], lists),
};

const FIELDS = {
    details: {
        ...ORIGIN_AND_SECTIONS,
        2: text(parts.installed),
        3: text(parts.last_used),
        45: text(parts.signature),
        46: text(parts.versionno),
        47: id(parts.userTrust),
        48: id(parts.checkNow),
        74: (name) => (parts.filename.ariaLabel = name),
    },
    origin: {
        ...ORIGIN_AND_SECTIONS,
        1: text(parts.finding),
        2: (dates) => ([parts.installed.textContent, parts.last_used.textContent] = dates.split("\n")),
        3: text(parts.summary),
        5: variable("namesThreat"),
        17: shown(parts.mail),
        18: shown(parts.mail),
        19: text(parts.mailText),
        20: markup(parts.mailSender),
        21: markup(parts.mailAddresses),
    },
    download: {
        ...FILE,
        1: text(parts.finding),
        25: shown(parts.optionRow),
        26: id(parts.option),
        43: variable("detailsId"),
        50: text(parts.whereurl),
        61: id(parts.settings),
    },
    remediation: {
        ...FILE,
        1: text(parts.finding),
        27: variable("submitState"),
        49: text(parts.summary),
        50: text(parts.whereurl),
        86: label(parts.method, (kind) => METHODS[kind]),
    },
    quarantine: {...FILE, 35: id(parts.cancel), 50: text(parts.whereurl), 73: text(parts.finding)},
    generic: {
        ...FILE,
        12: text(parts.whereurl),
        25: shown(parts.exclusionAdvice),
        26: text(parts.excludedName),
        27: shown(parts.exclusionChoice),
        35: id(parts.cancel),
        36: id(parts.settings),
        38: markup(parts.brand),
    },
    firewall: {
        ...FILE,
        1: variable("firewallTitle"),
        3: text(parts.eventTime),
        10: markup(parts.rule),
        13: variable("detailsId"),
        16: markup(parts.program),
        25: shown(parts.eventRow),
        26: markup(parts.eventDetail),
        27: shown(parts.timeRow),
        75: shown(parts.dontAskRow),
        76: (isChecked) => (parts.fwDontAskAgain.checked = isChecked),
    },
};

// Of the footer's two links the options come first, unless "footer_details" turns them round.
function footerFields() {
    const links = [parts.optionsLink, parts.detailsLink];
    const [first, second] = isSet("footer_details") ? links.reverse() : links;
    return {
        6: (name) => (document.body.ariaDescription = new DOMParser().parseFromString(name, "text/html").body.textContent),
        28: id(parts.cancel),
        39: id(parts.copy),
        41: id(first),
        42: shown(first),
        43: id(second),
        44: shown(second),
        72: id(parts.help),
        79: variable("closeTitle"),
        80: variable("closeYes"),
        81: variable("closeText"),
        82: variable("closeNo"),
        83: variable("closeMode"),
        84: variable("closeQuestion"),
    };
}

function apply(table, fields) {
    for (const [field, show] of Object.entries(table)) {
        if (field in fields) show(fields[field], fields);
    }
}

function composeFooter(fields) {
    apply(footerFields(), fields);
    if (card.hasAttribute("detailsId")) Object.assign(parts.detailsLink, {id: card.getAttribute("detailsId"), hidden: false});
}

function composeLayout(layout, fields) {
    if (layout in CAPTIONS) document.getElementById("app_card_header").textContent = CAPTIONS[layout];
    card.setAttribute("layout", layout);
    for (const part of card.querySelectorAll("[layout]")) {
        part.toggleAttribute("absent", !part.getAttribute("layout").split(" ").includes(layout));
    }
    apply(FIELDS[layout], fields);
    for (const button of card.querySelectorAll(".choices:not([absent]) button")) id(button)(fields[button.getAttribute("field")]);
    parts.filename.querySelector("a")?.setAttribute("telemetry", "threatName");
}

export function composeUI(fields) {
    const {pagestyle, contentstyle} = fields[0];
    if (pagestyle === FOOTER_STYLE) composeFooter(fields);
    else composeLayout(LAYOUTS[contentstyle], fields);
}
