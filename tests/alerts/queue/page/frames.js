// Leaves what the page found where the next page of this browser can read it.
addEventListener("DOMContentLoaded", () => {
    localStorage.setItem("frames.htm", document.querySelector("body") ? "has a body" : "has no body");
});
