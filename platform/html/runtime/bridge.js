// The files of this folder are joined in one function scope and run before any script of the page.
// This one is the line to the engine: reports go out through the binding, operations come in through `crvRun`.

const sendReport = window.crvReport;
delete window.crvReport;

function report(kind, fields = {}) {
    sendReport(JSON.stringify({kind, ...fields}));
}

// Every native page object owns one handle; 0 is the page itself.
const elements = new Map();
let lastHandle = 0;

function handleOf(element) {
    if (!element)
        return null;
    elements.set(++lastHandle, element);
    return lastHandle;
}

const elementOf = handle => handle ? elements.get(handle) : document.documentElement;

const operations = {release: (_, handle) => elements.delete(handle)};
const host = {};

function run(operation, handle, ...args) {
    return operations[operation](elementOf(handle), ...args);
}

// Calls that the engine gathered: each runs even when one before it failed, and the first failure is the answer.
function runEach(calls) {
    let failed = false, failure;
    for (const call of calls) {
        try {
            run(...call);
        } catch (error) {
            if (!failed)
                [failed, failure] = [true, error];
        }
    }
    if (failed)
        throw failure;
}

Object.defineProperty(window, 'host', {value: host});
Object.defineProperty(window, 'crvRun', {value: run});
Object.defineProperty(window, 'crvRunEach', {value: runEach});
