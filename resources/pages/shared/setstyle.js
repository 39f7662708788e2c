// Importing this lets the document size the window. The value comes as in a declaration, with its semicolon.

window.setStyle = (name, value) => document.body.style.setProperty(name, value.replace(/;$/, ""));
