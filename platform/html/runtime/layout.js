// Keeps the window as large as the body. The layer lets any rule of the page win.

const baseStyle = new CSSStyleSheet();
baseStyle.replaceSync(`@layer engine {
    html { overflow: hidden; }
    body {
        box-sizing: border-box;
        position: relative;
        margin: 0;
        width: max-content;
        max-width: var(--max-width);
        max-height: var(--max-height);
        overflow: auto;
    }
}`);
document.adoptedStyleSheets = [baseStyle];

// The computed size is exact and, unlike the bounding box, blind to a running transform.
function bodySize() {
    const style = getComputedStyle(document.body);
    return {width: Math.ceil(parseFloat(style.width)) || 1, height: Math.ceil(parseFloat(style.height)) || 1};
}

function limitSize(root, width, height) {
    root.style.setProperty('--max-width', `${width}px`);
    root.style.setProperty('--max-height', `${height}px`);
}

function followSize() {
    new ResizeObserver(() => report('size', bodySize())).observe(document.body, {box: 'border-box'});
    return bodySize();
}

Object.assign(operations, {limitSize, followSize});
