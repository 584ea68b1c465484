// One channel, as a viewer sees it. Names come from strangers: they only ever go into textContent.

import { byId, copyOf, drawSprites, poll, request, showList } from "./common.js";
import { language, text, translatePage } from "./texts.js";

const POLL_MS = 700; // a vote lasts only seconds
const PROBLEM_MS = 3500;

const channel = readChannelName();
const tokenKey = "token:" + channel;
let threatButtons = [];
let buttonsMade;

let token = sessionStorage.getItem(tokenKey) ?? "";
let lastRequest = Promise.resolve();
let problemTimer;

function readChannelName() {
  const written = location.pathname.slice("/watch/".length);
  try {
    return decodeURIComponent(written);
  } catch {
    return written;
  }
}

/** Requests go one after another, so that a slow poll cannot undo the answer to a tap. */
function send(action, fields) {
  const sent = lastRequest.then(async () => {
    const view = await request("/viewer/" + action, { channel, token, ...fields });
    token = view.token;
    sessionStorage.setItem(tokenKey, token);
    show(view);
  });
  lastRequest = sent.catch(() => {});
  return sent;
}

async function act(action, fields) {
  try {
    await send(action, fields);
  } catch (error) {
    byId("problem").textContent = error.message;
    byId("problem").hidden = false;
    clearTimeout(problemTimer);
    problemTimer = setTimeout(() => (byId("problem").hidden = true), PROBLEM_MS);
  }
}

/** Leaves an unchanged text alone, or screen readers would read it out at every poll. */
function setText(id, words) {
  if (byId(id).textContent !== String(words)) byId(id).textContent = words;
}

function showStatus(words, look) {
  setText("status", words);
  byId("status").className = "status " + look;
}

function show(view) {
  if (!view.live) showStatus(text("away"), "");
  else if (view.vote?.open) showStatus(text("runnerDown"), "problem");
  else if (view.running) showStatus(text("runOn"), "running");
  else showStatus(text("waiting"), "");
  setText("viewer-count", view.viewerCount);
  byId("join").hidden = Boolean(view.viewer);
  showVote(view);
  showThreats(view);
  showQueue(view);
}

function showVote({ vote, viewer }) {
  byId("vote").hidden = !vote;
  if (!vote) return;
  const mayVote = vote.open && Boolean(viewer) && !viewer.voted;
  byId("vote").classList.toggle("open", vote.open);
  byId("ballot").hidden = !mayVote;
  if (!vote.open) setText("vote-title", text(vote.respawn ? "revived" : "noMercy"));
  else setText("vote-title", text(viewer?.voted ? "voteIn" : "oneMoreChance"));
  setText("yes-count", vote.yes);
  setText("no-count", vote.no);
  const cast = vote.yes + vote.no;
  byId("tally-bar").style.setProperty("--share", `${cast ? (100 * vote.yes) / cast : 50}%`);
}

/** A button for each threat that viewers may send, as the game's table of threats has them. */
async function makeThreatButtons() {
  const { threats } = await request("/viewer/threats");
  threatButtons = threats.map((threat) => {
    const button = copyOf("threat-button");
    button.value = threat.type;
    button.querySelector("img").dataset.sprite = "threats#" + threat.icon;
    button.querySelector("span").textContent = threat.label[language] ?? threat.label.en;
    button.addEventListener("click", () => act("threat", { type: threat.type }));
    return button;
  });
  byId("threat-buttons").replaceChildren(...threatButtons);
  drawSprites(byId("threat-buttons"));
}

/** Until they are made, and again after a failure. */
function makeThreatButtonsOnce() {
  buttonsMade ??= makeThreatButtons().catch((error) => {
    buttonsMade = undefined;
    throw error;
  });
  return buttonsMade;
}

function showThreats({ viewer }) {
  byId("threats").hidden = !viewer;
  if (!viewer) return;
  const seconds = Math.ceil(viewer.coolDown / 1000);
  setText("threats-title", seconds ? text("sentNextIn", seconds) : text("sendThreat"));
  for (const button of threatButtons) button.disabled = seconds > 0;
}

function showQueue({ nextThreats, threatCount }) {
  byId("queue").hidden = threatCount === 0;
  setText("queue-title", text("comingUp", threatCount));
  showList(byId("queue-list"), nextThreats, (threat) => {
    const button = threatButtons.find((each) => each.value === threat.type);
    const item = copyOf("queued");
    // One that the table no longer has, sent before the server started again, goes by its type.
    if (button) item.querySelector("img").dataset.sprite = button.querySelector("img").dataset.sprite;
    item.querySelector("img").alt = button?.textContent ?? threat.type;
    item.querySelector("bdi").textContent = threat.fromDisplayName;
    drawSprites(item);
    return item;
  });
}

function showOffline(error) {
  showStatus(error.status ? text("notStreaming") : error.message, "");
  setText("viewer-count", 0);
  for (const panel of document.querySelectorAll(".panel")) panel.hidden = true;
}

if (!channel) location.replace("/watch");
byId("streamer").textContent = channel;
document.title = `${channel} · Tarvelon Runner`;
translatePage();
drawSprites(document);

byId("join").addEventListener("submit", (event) => {
  event.preventDefault();
  act("join", { name: byId("name").value.trim() });
});
byId("vote-yes").addEventListener("click", () => act("vote", { respawn: true }));
byId("vote-no").addEventListener("click", () => act("vote", { respawn: false }));

poll(() => makeThreatButtonsOnce().then(() => send("state")).catch(showOffline), POLL_MS);
