let stored = [];

Object.assign(document.querySelector("[type=vgrid]"), {
    storeData(...rows) {
        stored = rows;
    },
    refreshGridData() {
        this.textContent = stored.map(row => [row.attributelist.idx, ...row.columnlist].join("|")).join(" ");
    },
});

// Each option's label with the rows of the list that it shows.
window.sections = () =>
    [...document.querySelectorAll("option")].map(option => {
        const rows = document.querySelectorAll(`ul[didoptions][value="${option.value}"] li`);
        return `${option.textContent}: ${[...rows].map(row => row.textContent).join(", ")}`;
    });
