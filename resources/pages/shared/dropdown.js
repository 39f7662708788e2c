// <drop-down><popup><option value="0">…</option></popup></drop-down>
// It stands in for <select>, whose list the engine cannot draw. A choice by the user raises "change".

const GAP = 4;
const MARGIN = 8;

class DropDown extends HTMLElement {
    #indexBeforeOpening = -1;

    constructor() {
        super();
        this.addEventListener("click", (event) => this.#onClick(event));
        this.addEventListener("keydown", (event) => this.#onKey(event));
        this.addEventListener("blur", () => this.#close());
        new MutationObserver(() => this.#showChoice()).observe(this, {childList: true, subtree: true});
    }

    connectedCallback() {
        Object.assign(this, {role: "combobox", tabIndex: 0, ariaExpanded: false});
        this.#showChoice();
    }

    get options() {
        return [...this.querySelectorAll("option")];
    }

    get selectedIndex() {
        return this.options.findIndex((option) => option.selected);
    }

    // An index that names no option chooses the first.
    set selectedIndex(index) {
        const options = this.options;
        const chosen = options[index] ?? options[0];
        for (const option of options) option.selected = option === chosen;
        this.#showChoice();
    }

    get value() {
        return this.options[this.selectedIndex]?.value ?? "";
    }

    set value(value) {
        this.selectedIndex = this.options.findIndex((option) => option.value === String(value));
    }

    // Chooses as the user would.
    choose(index) {
        const before = this.selectedIndex;
        this.selectedIndex = Math.max(0, Math.min(index, this.options.length - 1));
        if (this.selectedIndex !== before) this.dispatchEvent(new Event("change", {bubbles: true}));
        if (this.#isOpen) this.#revealChoice();
    }

    get #isOpen() {
        return this.ariaExpanded === "true";
    }

    #showChoice() {
        this.setAttribute("label", this.options[this.selectedIndex]?.text ?? "");
    }

    #revealChoice() {
        this.options[this.selectedIndex]?.scrollIntoView({block: "nearest"});
    }

    #open() {
        this.#indexBeforeOpening = this.selectedIndex;
        this.ariaExpanded = true;
        this.#placeList();
        this.#revealChoice();
    }

    #close() {
        this.ariaExpanded = false;
    }

    #toggle() {
        if (this.#isOpen) this.#close();
        else this.#open();
    }

    // The window cuts off whatever lies outside the body, so the list opens upwards when there is more room there.
    #placeList() {
        const list = this.querySelector("popup");
        const box = this.getBoundingClientRect();
        Object.assign(list, {role: "listbox", tabIndex: -1});
        list.onmousedown = (event) => event.preventDefault();
        Object.assign(list.style, {left: `${box.left}px`, width: `${box.width}px`, maxHeight: ""});

        const above = box.top - GAP - MARGIN;
        const below = document.body.offsetHeight - box.bottom - GAP - MARGIN;
        const upwards = list.offsetHeight > below && above > below;
        list.style.maxHeight = `${upwards ? above : below}px`;
        list.style.top = `${upwards ? box.top - GAP - list.offsetHeight : box.bottom + GAP}px`;
    }

    #onClick(event) {
        const option = event.target.closest("option");
        if (option) this.choose(this.options.indexOf(option));
        this.#toggle();
    }

    #onKey(event) {
        const action = this.#actionOf(event);
        if (!action) return;
        event.preventDefault();
        event.stopPropagation();
        action();
    }

    // Enter and Escape belong to the window while the list is closed.
    #actionOf({key, altKey}) {
        if (key === " " || key === "F4" && !altKey || altKey && key.startsWith("Arrow")) return () => this.#toggle();
        if (key === "Enter" && this.#isOpen) return () => this.#close();
        if (key === "Escape" && this.#isOpen) return () => this.#cancel();

        const current = this.selectedIndex;
        const target = {ArrowUp: current - 1, ArrowDown: current + 1, Home: 0, End: Infinity}[key];
        return target === undefined ? null : () => this.choose(target);
    }

    #cancel() {
        this.choose(this.#indexBeforeOpening);
        this.#close();
    }
}

customElements.define("drop-down", DropDown);
