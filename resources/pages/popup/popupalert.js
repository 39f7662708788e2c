import "./commands.js";
import "./countdown.js";
import "./dropdown.js";
import "./frame.js";
import "./setstyle.js";

const countdown = document.getElementById("alert_countdown");
countdown.addEventListener("expired", () => host.call("CloseWindow"));

Object.assign(window, {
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
