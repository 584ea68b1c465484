// What both pages need: requests, polling and the game's sprites.

import { refusal, text } from "./texts.js";

const REQUEST_TIMEOUT_MS = 5000;

export const byId = (id) => document.getElementById(id);

export const copyOf = (templateId) => byId(templateId).content.firstElementChild.cloneNode(true);

/** GETs, or POSTs `body`. A failure carries a message for the viewer and, if the server answered, its status. */
export async function request(path, body) {
  const options = body ? { method: "POST", body: JSON.stringify(body) } : {};
  let response, answer;
  try {
    response = await fetch(path, { ...options, signal: AbortSignal.timeout(REQUEST_TIMEOUT_MS) });
    answer = await response.json();
  } catch {
    throw new Error(text("unreachable"));
  }
  if (!response.ok) throw Object.assign(new Error(refusal(answer.message)), { status: response.status });
  return answer;
}

/** Runs `step` for ever, never two at a time. */
export async function poll(step, intervalMs) {
  for (;;) {
    await step();
    await new Promise((resolve) => setTimeout(resolve, intervalMs));
  }
}

/** Rebuilds a list only when its items changed, so that nothing is replaced under a finger. */
export function showList(container, items, makeElement) {
  const key = JSON.stringify(items);
  if (container.shownKey === key) return;
  container.shownKey = key;
  container.replaceChildren(...items.map(makeElement));
}

const sheets = {};

async function loadSheet(name) {
  const text = await (await fetch(`/static/${name}.svg`)).text();
  return new DOMParser().parseFromString(text, "image/svg+xml").documentElement;
}

/** Gives every <img data-sprite="sheet#name"> below `root` that sprite, cut from the game's own sheet. */
export function drawSprites(root) {
  root.querySelectorAll("img[data-sprite]").forEach(async (image) => {
    const [sheetName, id] = image.dataset.sprite.split("#");
    const sheet = (await (sheets[sheetName] ??= loadSheet(sheetName))).cloneNode(true);
    for (const sprite of sheet.querySelectorAll(":scope > g")) {
      if (sprite.id === id) sheet.setAttribute("viewBox", sprite.dataset.box);
    }
    sheet.removeAttribute("width");
    sheet.removeAttribute("height");
    image.src = "data:image/svg+xml," + encodeURIComponent(new XMLSerializer().serializeToString(sheet));
  });
}
