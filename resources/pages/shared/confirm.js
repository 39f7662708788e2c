// Asks a question over the page, and resolves to true only when the user agrees. All texts are plain text.
// The buttons have the ids confirm_yes and confirm_no; the document hears of neither.

function element(tag, properties, ...children) {
    const made = Object.assign(document.createElement(tag), properties);
    made.append(...children);
    return made;
}

export function confirm({title, paragraphs = [], yes = "Yes", no = "No", danger = false}) {
    // A second question never waits behind the first: it could be agreed to by a click meant for that one.
    if (document.querySelector("dialog.confirm")) return Promise.resolve(false);

    const agree = element("button", {id: "confirm_yes", className: danger ? "danger" : "primary"}, yes);
    const refuse = element("button", {id: "confirm_no", autofocus: true}, no);
    const texts = paragraphs.filter(Boolean).map((text) => element("p", {}, text));
    const glyph = element("span", {className: "glyph"});
    const dialog = element("dialog", {className: "confirm", role: "alertdialog", ariaLabel: title},
        element("div", {className: "scroller"}, glyph, element("h2", {}, title), ...texts),
        element("div", {className: "footer"}, element("div", {className: "buttons"}, agree, refuse)));
    dialog.setAttribute("tone", "warning");
    document.body.append(dialog);
    dialog.showModal();

    return new Promise((resolve) => {
        const answer = (agreed) => {
            dialog.close();
            dialog.remove();
            resolve(agreed);
        };
        dialog.addEventListener("close", () => answer(false));
        dialog.addEventListener("click", (event) => {
            event.stopPropagation();
            // The second half of the double click that asked the question is no answer to it.
            if (event.detail <= 1 && [agree, refuse].includes(event.target)) answer(event.target === agree);
        });
        dialog.addEventListener("keydown", (event) => {
            event.stopPropagation();
            if (event.key === "Escape" || event.key === "Enter" && event.repeat) event.preventDefault();
            if (event.key === "Escape") answer(false);
        });
    });
}
