// The performance graph: the processor load of the whole computer and of one program. It draws itself into the
// element #popupControl, whose attribute `minutes` says how far back the series reach.

const SERIES_BIAS = 22;
const FULL_LOAD = 100;
const LOAD_TICKS = [100, 75, 50, 25, 0];
const RECENT_MINUTES = 10;

function add(parent, tag, className, text = "") {
    const isSvg = tag === "svg" || parent instanceof SVGElement;
    const element = isSvg ? document.createElementNS("http://www.w3.org/2000/svg", tag) : document.createElement(tag);
    element.setAttribute("class", className);
    element.textContent = text;
    return parent.appendChild(element);
}

// Six or seven labels at round minutes.
function timeLabels(minutes) {
    const steps = minutes % 6 === 0 ? 6 : 5;
    return Array.from({length: steps + 1}, (_, step) => (step < steps ? `${minutes - (step * minutes) / steps} min` : "now"));
}

function build(graph) {
    const minutes = Number(graph.getAttribute("minutes") ?? RECENT_MINUTES);
    graph.classList.add("graph");
    graph.setAttribute("role", "img");
    graph.setAttribute("aria-label", `Processor use in the last ${minutes} minutes`);

    const loads = add(graph, "div", "loads");
    LOAD_TICKS.forEach((load) => add(loads, "span", "", `${load}%`));

    const plot = add(graph, "svg", "plot");
    plot.setAttribute("viewBox", `0 0 100 ${FULL_LOAD}`);
    plot.setAttribute("preserveAspectRatio", "none");
    add(plot, "path", "grid").setAttribute("d", LOAD_TICKS.map((load) => `M0 ${load}H100`).join(""));
    for (const series of ["computer", "program"]) {
        add(plot, "path", `${series} area`);
        add(plot, "path", `${series} line`);
    }

    const times = add(graph, "div", "times");
    timeLabels(minutes).forEach((label) => add(times, "span", "", label));

    const legend = add(graph, "div", "legend");
    add(add(legend, "span", "program"), "bdi", "name", "This program");
    add(legend, "span", "computer", "Whole computer");
}

// A series that is shorter than the axis ends at its right edge.
function draw(graph, name, series, slots) {
    const points = series.map((biased, index) => {
        const load = Math.min((biased - SERIES_BIAS) & 0xff, FULL_LOAD);
        return [(100 * (index + slots - series.length)) / Math.max(slots - 1, 1), FULL_LOAD - load];
    });
    const line = points.map(([x, y], index) => `${index ? "L" : "M"}${x.toFixed(2)} ${y}`).join("");
    graph.querySelector(`.${name}.line`).setAttribute("d", line);
    graph.querySelector(`.${name}.area`).setAttribute("d", line && `${line}V${FULL_LOAD}H${points[0][0]}Z`);
}

const graph = document.getElementById("popupControl");
build(graph);

new MutationObserver(() => {
    graph.querySelector(".legend .name").textContent = document.body.getAttribute("filenameLegend");
}).observe(document.body, {attributeFilter: ["filenamelegend"]});

Object.assign(window, {
    setData(id, computer, program, _markers, slots, programSlots) {
        if (id !== graph.id) return;
        draw(graph, "computer", computer, slots);
        draw(graph, "program", program, programSlots);
    },
    clearValues: (id) => id === graph.id && graph.toggleAttribute("cleared", true),
    restoreValues: (id) => id === graph.id && graph.toggleAttribute("cleared", false),
});
