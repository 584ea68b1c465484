/*
 * Decodes long sounds on one shared thread into a ring of blocks per stream, which FillBuffer
 * empties into the device's buffers. A single mutex guards the rings' counts and the list of
 * streams, while the decoding itself runs outside it. `wanted` wakes the thread, and `decoded`
 * wakes whoever waits for a block or for the thread to let go of a stream.
 */
#include "engine/audio/decoded_stream.h"

#include <algorithm>
#include <utility>

namespace engine {

DecodingThread::~DecodingThread() {
  {
    // Set under the lock, or the thread could miss it between testing its condition and falling
    // asleep.
    const std::scoped_lock lock(mutex);
    quitting = true;
  }
  wanted.notify_all();
  if (thread.joinable()) thread.join();
}

DecodedStream* DecodingThread::Neediest() const {
  DecodedStream* neediest = nullptr;
  for (DecodedStream* stream : streams) {
    if (stream->ready < DecodedStream::AHEAD && !stream->ended && (!neediest || stream->ready < neediest->ready)) {
      neediest = stream;
    }
  }
  return neediest;
}

void DecodingThread::Run() {
  std::unique_lock lock(mutex);
  while (true) {
    wanted.wait(lock, [this] { return quitting || Neediest(); });
    if (quitting) return;
    DecodedStream& stream = *Neediest();
    // Set before unlocking, so that the stream's destructor waits. With first = 10 and ready = 3
    // the block is 13 % 12 = 1; a FillBuffer meanwhile makes them 11 and 2, which still gives 1.
    busy = &stream;
    // The block after the ready ones is the thread's alone until it counts as ready.
    DecodedStream::Block& block = stream.blocks[(stream.first + stream.ready) % DecodedStream::AHEAD];
    lock.unlock();
    const bool filled = stream.Decode(block);
    lock.lock();
    busy = nullptr;
    if (filled) {
      ++stream.ready;
    } else {
      stream.ended = true;
    }
    decoded.notify_all();
  }
}

DecodedStream::DecodedStream(DecodingThread& decoding, std::string bytes, size_t blockSamples)
    : decoding(decoding), decoder(std::move(bytes)), blockSamples(blockSamples) {
  {
    const std::scoped_lock lock(decoding.mutex);
    decoding.streams.push_back(this);
    if (!decoding.thread.joinable()) decoding.thread = std::thread([&decoding] { decoding.Run(); });
  }
  decoding.wanted.notify_one();
}

DecodedStream::~DecodedStream() {
  std::unique_lock lock(decoding.mutex);
  decoding.decoded.wait(lock, [this] { return decoding.busy != this; });
  // The wait returned with the lock held, so the thread cannot pick this stream again before it is
  // gone from the list.
  std::erase(decoding.streams, this);
}

bool DecodedStream::Decode(Block& block) {
  block.samples.resize(blockSamples);
  size_t count = decoder.Read(block.samples);
  // Nothing read means that the block before was the last, so this one is filled from the start.
  block.restarted = count == 0;
  if (block.restarted) {
    decoder.Restart();
    count = decoder.Read(block.samples);
  }
  block.samples.resize(count);
  return count > 0;
}

bool DecodedStream::FillBuffer(unsigned buffer, bool loop) {
  {
    std::unique_lock lock(decoding.mutex);
    decoding.decoded.wait(lock, [this] { return ready > 0 || ended; });
    if (ready == 0) return false;
    Block& block = blocks[first];
    // Left where it is, so that the stream still goes on if the sound is set to loop before it has played out.
    if (block.restarted && !loop) return false;
    // Trades storage instead of copying. The thread never touches `given`, so the upload below
    // needs no lock.
    std::swap(given, block.samples);
    first = (first + 1) % AHEAD;
    --ready;
  }
  decoding.wanted.notify_one();
  decoder.Upload(buffer, given);
  return true;
}

}  // namespace engine
