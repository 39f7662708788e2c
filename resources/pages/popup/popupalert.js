import "./commands.js";
import "./countdown.js";
import "./dropdown.js";
import "./frame.js";

const countdown = document.getElementById("alert_countdown");
countdown.addEventListener("expired", () => host.call("CloseWindow"));

Object.assign(window, {
    // The value comes as it would stand in a declaration, with its semicolon.
    setStyle(name, value) {
        document.body.style.setProperty(name, value.replace(/;$/, ""));
    },
    setAction({selector, itemIndex}) {
        document.querySelector(selector).selectedIndex = itemIndex;
    },
    setupCountdown(seconds) {
        countdown.start(seconds >>> 0);
    },
    cancelScript() {
        countdown.cancel();
    },
});
