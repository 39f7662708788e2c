// Calls in both directions: native code to the page's functions, and the page to its document's callbacks.

function boundFunction(start, dottedName) {
    const path = dottedName.split('.');
    const name = path.pop();
    const owner = path.reduce((object, step) => object?.[step], start);
    return typeof owner?.[name] === 'function' ? owner[name].bind(owner) : null;
}

function invoke(element, name, args) {
    const method = element === document.documentElement ? null : boundFunction(element, name);
    const target = method ?? boundFunction(window, name);
    if (!target)
        throw new ReferenceError(`The page has no function ${name}`);
    return target(...args);
}

// A promise is answered by a second request, which the engine waits for with the window alive.
const promises = new Map();
let lastPromise = 0;

function callForResult(element, name, args) {
    const value = invoke(element, name, args);
    if (!(value instanceof Promise))
        return {value};
    promises.set(++lastPromise, value);
    return {promise: lastPromise};
}

function settled(_, id) {
    const promise = promises.get(id);
    promises.delete(id);
    return promise;
}

const openCallbacks = new Map();
let lastCallback = 0;

host.call = (name, ...args) => new Promise((resolve, reject) => {
    openCallbacks.set(++lastCallback, {name, resolve, reject});
    report('callback', {id: lastCallback, name, args});
});

function answerCallback(_, id, succeeded, value) {
    const {name, resolve, reject} = openCallbacks.get(id);
    openCallbacks.delete(id);
    if (succeeded)
        resolve(value);
    else
        reject(new Error(`The callback ${name} failed`));
}

Object.assign(operations, {
    call: (element, name, args) => void invoke(element, name, args),
    callForResult,
    settled,
    answerCallback,
});
