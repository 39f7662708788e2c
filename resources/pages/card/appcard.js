// The card page's script vocabulary: all that the library calls.

import "./commands.js";
import "./frame.js";
import "./graph.js";
import {MakeCertain, setupCountdownEx, showChoices} from "./appcard-choices.js";
import {composeUI} from "./appcard-compose.js";
import {appendAndReset, showSection, withEveryRow} from "./appcard-sections.js";
import {card, number, parts, watch} from "./appcard-state.js";

const FIREWALL_OPTION_CHECKED = 2;
const LONGEST_EXTENSION = 4;

function settingslink({type, name}) {
    card.setAttribute("settingsKind", type);
    Object.assign(parts.settings, {id: name, hidden: false});
}

function setStyle(_position, buttons, banner) {
    card.setAttribute("button_layout", buttons);
    card.setAttribute("button_layout_update", banner);
}

// Every view and every section, not only the one that is showing.
async function copycontent() {
    card.toggleAttribute("copying", true);
    const text = withEveryRow(() => [".banner", "main"].map((part) => card.querySelector(part).innerText).join("\n"));
    card.toggleAttribute("copying", false);

    const grid = (await host.call("gridContent")) ?? "";
    host.copy(`${text}\n${grid}`.split(/\r?\n/).filter((line) => line.trim()).join("\r\n"));
    parts.copy.textContent = "Copied";
}

// The card itself has no settings to open: its owner hears which were asked for.
card.addEventListener("click", ({target}) => {
    if (target === parts.settings || target.closest("a[settings]")) host.call("handleCallback", number("settingsKind"));
});

const icon = card.querySelector("img[type=icon]");
new MutationObserver(() => {
    const extension = /\.([^.\\]+)$/.exec(icon.getAttribute("filename"))?.[1] ?? "";
    icon.parentElement.setAttribute("extension", extension.length <= LONGEST_EXTENSION ? extension : "");
}).observe(icon, {attributeFilter: ["filename"]});

watch(["PublicNetwork"], () => (parts.fwPublicNetworkOption.checked = number("PublicNetwork") === FIREWALL_OPTION_CHECKED));
watch(["sourcetype"], () => (parts.cancel.textContent = number("sourcetype") >= 0 ? "Back" : "Close"));

Object.assign(window, {
    alert: {MakeCertain},
    appendAndReset,
    composeUI,
    copycontent,
    initTest: () => void host.call("testContent"),
    setRecommendedFWOption: showChoices,
    setStyle,
    settingslink,
    setupCountdownEx,
    updateIDX: ({idx, mask}) => mask !== 0 && showSection(idx),
});
