// Importing this makes the title bar's close button do what Escape does.

for (const button of document.querySelectorAll(".titlebar .close")) {
    button.addEventListener("click", (event) => {
        event.stopPropagation();
        host.requestClose();
    });
}
