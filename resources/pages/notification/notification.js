// Slides a notification in and out and keeps its time. A custom page may load this too.

import "./commands.js";
import "./setstyle.js";

const SLIDE_OUT_MS = 160;

const {body} = document;
let timer;
let leaving = false;

// No time-out, or one meant for an absent user, leaves the notification until the document ends it.
function updateTimer({timeout}) {
    clearTimeout(timer);
    if (timeout > 0 && !leaving && !body.hasAttribute("input"))
        timer = setTimeout(() => host.call("CallbackClose"), timeout);
}

function slide(phase, {edge, desktoprtl}) {
    body.dir = desktoprtl ? "rtl" : "ltr";
    body.dataset.edge = ["left", "top", "right", "bottom"][edge];
    body.dataset.slide = phase;
}

function slideIn(request) {
    if (leaving) return;
    slide("in", request);
    updateTimer(request);
}

function slideOut(request) {
    if (leaving) return;
    leaving = true;
    clearTimeout(timer);
    body.inert = true;
    body.style.setProperty("--slide-out", `${SLIDE_OUT_MS}ms`);
    slide("out", request);
    setTimeout(() => host.call("CloseWindow"), SLIDE_OUT_MS);
}

Object.assign(window, {slideIn, slideOut, updateTimer});
