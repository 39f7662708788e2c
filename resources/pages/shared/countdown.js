// <count-down text="Closes in {time}"></count-down>
// It shows only while it runs, and raises "expired" when the time is up.

const SECOND = 1000;

function formatTime(seconds) {
    const rest = String(seconds % 60).padStart(2, "0");
    return seconds < 60 ? `${seconds} s` : `${Math.floor(seconds / 60)}:${rest}`;
}

class CountDown extends HTMLElement {
    #timer = 0;

    start(seconds) {
        this.cancel();
        this.role = "timer";
        this.toggleAttribute("running", true);
        this.#tick(performance.now() + seconds * SECOND, seconds);
    }

    cancel() {
        clearTimeout(this.#timer);
        this.toggleAttribute("running", false);
    }

    // Counts against the clock, since timers come late on a busy machine.
    #tick(deadline, total) {
        const left = deadline - performance.now();
        if (left <= 0) {
            this.cancel();
            this.dispatchEvent(new Event("expired"));
            return;
        }
        const seconds = Math.ceil(left / SECOND);
        this.textContent = this.getAttribute("text").replace("{time}", formatTime(seconds));
        this.style.setProperty("--elapsed", `${100 - 100 * seconds / total}%`);
        this.#timer = setTimeout(() => this.#tick(deadline, total), left % SECOND || SECOND);
    }
}

customElements.define("count-down", CountDown);
