#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/ogg_decoder.h"

namespace engine {

class DecodedStream;

/// The one thread that decodes every streamed sound ahead of its playing, so that a frame only hands ready samples to
/// the device. It starts with the first stream; its streams must all be gone before it is.
class DecodingThread {
 public:
  DecodingThread() = default;
  DecodingThread(const DecodingThread&) = delete;
  ~DecodingThread();

 private:
  friend class DecodedStream;

  void Run();
  /// The stream that has the fewest blocks ready, or null when all are full or at their end. Under the lock.
  DecodedStream* Neediest() const;

  std::mutex mutex;
  /// For the thread: a block was taken, or a stream came or went.
  std::condition_variable wanted;
  /// For the streams: a block was decoded.
  std::condition_variable decoded;
  std::vector<DecodedStream*> streams;
  /// The stream whose next block is being decoded, outside the lock.
  const DecodedStream* busy = nullptr;
  bool quitting = false;
  std::thread thread;
};

/// A long sound, decoded a second or so ahead on the decoding thread, block by block in the order they play. Past
/// its end it goes on from the start, in case it loops.
class DecodedStream {
 public:
  /// Blocks of `blockSamples` samples, the last one before the end shorter. Throws a ContentError, as OggDecoder does.
  DecodedStream(DecodingThread& decoding, std::string bytes, size_t blockSamples);
  DecodedStream(const DecodedStream&) = delete;
  /// Waits for the block being decoded, if it is one of this stream's.
  ~DecodedStream();

  /// Puts the next block into a buffer of the device, and waits for it when the thread has not decoded it yet. At the
  /// end it goes on from the start only when `loop`. False when nothing was put.
  bool FillBuffer(unsigned buffer, bool loop);

 private:
  friend class DecodingThread;

  static constexpr int AHEAD = 12;  // blocks; of 8192 samples, a second of stereo music

  struct Block {
    std::vector<short> samples;
    /// The first block after the end, which only a loop plays.
    bool restarted = false;
  };

  /// On the decoding thread, outside the lock: the block after the last one ready. False only when nothing can be read,
  /// not even from the start.
  bool Decode(Block& block);

  DecodingThread& decoding;
  /// Read by the decoding thread alone, once made.
  OggDecoder decoder;
  size_t blockSamples = 0;
  std::array<Block, AHEAD> blocks;
  int first = 0;
  int ready = 0;
  bool ended = false;
  /// The samples that the device was last given, whose room the thread takes again.
  std::vector<short> given;
};

}  // namespace engine
