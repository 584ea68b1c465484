// The list of live channels. Names come from strangers: they only ever go into textContent.

import { byId, copyOf, drawSprites, poll, request, showList } from "./common.js";

const POLL_MS = 3000;

function makeLink(channel) {
  const link = copyOf("channel");
  link.href = "/watch/" + encodeURIComponent(channel.streamer);
  link.querySelector(".name").textContent = channel.streamer;
  link.querySelector("small").textContent =
    `${channel.running ? "Running" : "Between runs"} · ${channel.viewerCount} watching`;
  drawSprites(link);
  return link;
}

poll(async () => {
  try {
    const { channels } = await request("/viewer/channels");
    byId("note").textContent = channels.length ? "Pick a runner to pester." : "Nobody is streaming right now.";
    showList(byId("channels"), channels, makeLink);
  } catch (error) {
    byId("note").textContent = error.message;
    showList(byId("channels"), [], makeLink);
  }
}, POLL_MS);
