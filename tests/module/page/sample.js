const byId = (id) => document.getElementById(id);

document.body.style.width = "420px";
window.fill = (...values) => (byId("data").textContent = JSON.stringify(values));

byId("send").addEventListener("click", async () => {
    const refusal = await host.call("Throw").catch(() => "refused");
    byId("answer").textContent = `${refusal}, ${await host.call("Double", Number(byId("amount").value))}`;
});
