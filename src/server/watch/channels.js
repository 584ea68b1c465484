// The list of live channels. Names come from strangers: they only ever go into textContent.

import { byId, copyOf, drawSprites, poll, request, showList } from "./common.js";
import { text, translatePage } from "./texts.js";

const POLL_MS = 3000;

function makeLink(channel) {
  const link = copyOf("channel");
  link.href = "/watch/" + encodeURIComponent(channel.streamer);
  link.querySelector(".name").textContent = channel.streamer;
  link.querySelector("small").textContent =
    `${text(channel.running ? "running" : "betweenRuns")} · ${text("watching", channel.viewerCount)}`;
  drawSprites(link);
  return link;
}

translatePage();

poll(async () => {
  try {
    const { channels } = await request("/viewer/channels");
    byId("note").textContent = text(channels.length ? "pickRunner" : "nobodyLive");
    showList(byId("channels"), channels, makeLink);
  } catch (error) {
    byId("note").textContent = error.message;
    showList(byId("channels"), [], makeLink);
  }
}, POLL_MS);
