function makeCertain() {
    const yes = document.getElementById('yes');
    yes.hidden = false;
    return new Promise(resolve => yes.addEventListener('click', event => {
        event.stopPropagation();
        yes.hidden = true;
        resolve(true);
    }, {once: true}));
}

Object.assign(window, {
    alert: {MakeCertain: makeCertain},
    echo: (...args) => args,
    fail: () => { throw new Error('as asked'); },
    hang: () => { for (;;); },
    setMarkup: markup => void (document.getElementById('area').innerHTML = markup),
    halfOfAnEmoji: () => '😀'[0],
});

document.getElementById('list').echo = function () { return this.id; };
