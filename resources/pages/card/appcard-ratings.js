// Turns ratings into words: the verdict at the top, the three meters, and every element that `shows` a variable.

import {card, isSet, layout, NOT_RATED, number, parts, watch} from "./appcard-state.js";

const USER_TRUSTED = 3;
const [GOOD, BAD] = [1, 3];
const THREAT_KINDS = [2, 3, 4];

// By trust rating.
const TRUST = [
    {word: "Not rated", level: 0, tone: "unknown", title: "This file is not known yet", text: "There is no verdict on it. Use it only if you trust where it came from."},
    {word: "Unproven", level: 2, tone: "warning", title: "This file is unproven", text: "Too little is known to call it safe. Use it only if you trust where it came from."},
    {word: "Bad", level: 1, tone: "critical", title: "This file is harmful", text: "There are strong signs that it is a threat. Do not run it."},
    {word: "Poor", level: 1, tone: "critical", title: "This file has a poor reputation", text: "There are signs that it may be harmful. It is safest not to run it."},
    {word: "Favorable", level: 3, tone: "success", title: "This file is probably safe", text: "What is known about it speaks in its favor."},
    {word: "Good", level: 4, tone: "success", title: "This file has a good reputation", text: "You can go ahead and use it."},
    {word: "Trusted", level: 5, tone: "success", title: "This file is trusted", text: "It is known to be safe. You can go ahead and use it."},
];
const TRUSTED_BY_USER = {word: "Trusted by you", level: 5, tone: "info", title: "You trust this file", text: "You have marked it as trusted, so you are not warned about it."};
const TRUST_BAD = TRUST[2];

const UNKNOWN = {word: "Unknown", level: 0, tone: "unknown"};
const steps = (...rows) => rows.map(([word, level, tone]) => ({word, level, tone}));
const PREVALENCE = steps(["Very few", 1, "warning"], ["Few", 2, "warning"], ["Few", 2, "warning"], ["Hundreds", 3, "info"],
    ["Thousands", 4, "success"], ["Many", 4, "success"], ["Very many", 5, "success"], ["Millions", 5, "success"]);
const AGE = steps(["Very new", 1, "warning"], ["New", 3, "info"], ["Established", 5, "success"]);

// By threat level.
const FIREWALL = [
    {tone: "info", text: "The program is known to be safe, so it is usually fine to allow this."},
    {tone: "warning", text: "Little is known about the program. Allow this only if you expected it."},
    {tone: "warning", text: "The program is doubtful. Block this unless you are sure of it."},
    {tone: "critical", text: "This looks harmful. It is safest to block it."},
];

const USE = {1: "Low", 2: "Moderate", 3: "High"};
const WORDS = {
    riskRating: {0: "Low risk", 1: "Medium risk", 2: "High risk", 3: "Suspected risk"},
    trustChecked: {0: "Checking…", 1: "Up to date", [-1]: "Check failed"},
    imagecontext: {1: "Program", 2: "Library", 3: "Driver", 4: "Installer"},
    isStartup: {0: "No", 1: "Yes"},
    healthyRating: {1: "Unstable", 2: "Stable", 3: "Reliable"},
    performanceRating: USE,
    CPURating: USE,
    MemoryRating: USE,
    webVetRating: {0: "Site not rated", 1: "Safe site", 2: "Doubtful site", 3: "Unsafe site"},
};
const TONES = {
    riskRating: {0: "warning", 1: "warning", 2: "critical", 3: "warning"},
    webVetRating: {0: "unknown", 1: "success", 2: "warning", 3: "critical"},
};

const isTrustedByUser = () => number("userTrustRating") === USER_TRUSTED;

// A bad reputation level outweighs a kinder rating.
function trust() {
    if (isTrustedByUser()) return TRUSTED_BY_USER;
    const rated = TRUST[number("trustRating")] ?? TRUST[0];
    return number("repLevel") === BAD && rated.tone !== "critical" ? TRUST_BAD : rated;
}

export function isGoodDownload() {
    return number("repLevel") === GOOD || (number("repLevel") !== BAD && isSet("graygood"));
}

// The banner's number is the verdict plus one.
function downloadVerdict() {
    const verdict = number("button_layout_update") - 1;
    if (verdict === BAD) return {tone: "critical", title: "This download is harmful"};
    if (verdict === GOOD) return {tone: "success", title: "This download is safe"};
    return isGoodDownload() ? {tone: "info", title: "This download is probably safe"} : {tone: "warning", title: "Be careful with this download"};
}

function originVerdict() {
    if (isSet("useRedX")) return {tone: "success", title: "This file is in quarantine"};
    const isThreat = THREAT_KINDS.includes(number("subform")) || card.getAttribute("namesThreat") === "true";
    if (isThreat || number("riskRating") !== NOT_RATED) return {tone: number("riskRating") === 0 ? "warning" : "critical", title: "A threat was found"};
    return {...trust(), text: undefined};
}

const VERDICTS = {
    details: trust,
    origin: originVerdict,
    download: downloadVerdict,
    remediation: () => ({tone: "critical", title: isSet("useRedX") ? "This threat is in quarantine" : "A threat needs your attention"}),
    quarantine: () => ({tone: "info", title: "Put this file in quarantine?"}),
    generic: () => ({tone: "warning", title: "Suspicious activity was blocked", text: "A program tried to make a suspicious change and was stopped."}),
    firewall: () => ({...(FIREWALL[number("threatLevel")] ?? FIREWALL[1]), title: card.getAttribute("firewallTitle") || "A program wants to use the network"}),
};

function showMeter(meter, {word, level, tone}) {
    meter.setAttribute("tone", tone);
    meter.style.setProperty("--level", level);
    meter.querySelector("strong").textContent = word;
}

function showRatings() {
    // Where a verdict has no text of its own, the library writes the finding.
    const {tone, title, text} = VERDICTS[layout()]?.() ?? {};
    card.querySelector(".banner").setAttribute("tone", tone);
    parts.verdict.textContent = title;
    if (text) parts.finding.textContent = text;

    const age = AGE[number("ageRating")] ?? UNKNOWN;
    showMeter(parts.trust, trust());
    showMeter(parts.usage, PREVALENCE[number("prevalenceRating")] ?? UNKNOWN);
    showMeter(parts.age, {...age, word: (!card.hasAttribute("days") && card.getAttribute("daysset")) || age.word});

    parts.userTrust.setAttribute("trust", isTrustedByUser() ? 0 : 1);
    parts.userTrust.textContent = isTrustedByUser() ? "Stop trusting" : "Trust it";
}

new MutationObserver(showRatings).observe(card, {attributes: true});
parts.signature.addEventListener("refresh", showRatings);

for (const element of card.querySelectorAll("[shows]")) {
    const name = element.getAttribute("shows");
    watch([name], () => {
        const value = card.getAttribute(name);
        element.textContent = WORDS[name] ? WORDS[name][value] : value;
        if (TONES[name]) element.setAttribute("tone", TONES[name][value]);
    });
}
