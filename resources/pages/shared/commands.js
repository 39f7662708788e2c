// Importing this lets a test harness drive the page with a text of commands, one a line or parted by semicolons:
//
//   click ID        presses that element
//   select ID N     chooses option N of that drop-down
//   wait MS         pauses
//   snapshot N      tells the command window that picture N can be taken
//   done            closes the command window
//
// submitCommands answers how many commands the text holds, or -1 when it cannot be read. runCommands then runs them.

function byId(id) {
    const found = document.getElementById(id);
    if (!found) throw new Error(`The page has no element "${id}"`);
    return found;
}

async function snapshot(number) {
    await new Promise((drawn) => requestAnimationFrame(() => requestAnimationFrame(drawn)));
    const {offsetWidth, offsetHeight} = document.body;
    await host.call("savedTestcaseImage", Number(number), 0, 0, offsetWidth, offsetHeight);
}

const COMMANDS = new Map([
    ["click", (id) => byId(id).click()],
    ["select", (id, index) => byId(id).choose(Number(index))],
    ["wait", (time) => new Promise((resolve) => setTimeout(resolve, Number(time)))],
    ["snapshot", snapshot],
    ["done", () => host.call("closeTestWindow")],
]);

// Null when any command is unknown or has the wrong number of words.
function parse(text) {
    const lines = text.split(/[;\n]/).map((line) => line.trim()).filter(Boolean);
    const commands = lines.map((line) => {
        const [name, ...words] = line.split(/\s+/);
        return {run: COMMANDS.get(name), words};
    });
    return commands.every(({run, words}) => run?.length === words.length) ? commands : null;
}

function submitCommands(text) {
    return parse(text)?.length ?? -1;
}

async function runCommands(text) {
    for (const {run, words} of parse(text) ?? []) await run(...words);
}

Object.assign(window, {submitCommands, runCommands});
