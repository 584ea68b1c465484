#pragma once

#include <string>
#include <string_view>

namespace TarvelonRunner {

class Chunk;

/// A timed hazard that the terrain generator brings into a run, on chunks of a set of its own. There is one object
/// for each kind (threats.h), set up afresh whenever it is picked.
class Threat {
 public:
  enum class State { READY, ACTIVE, DEACTIVE };

  Threat(std::string_view hashtag, std::string_view chunksName);
  Threat(const Threat&) = delete;
  virtual ~Threat() = default;

  /// Any of the eight, without a sender.
  static Threat& GetRandomThreat();

  /// Also names the threat's icon.
  const std::string& Hashtag() const { return hashtag; }
  const std::string& ChunksName() const { return chunksName; }
  int ChunksHash() const { return chunksHash; }
  State CurrentState() const { return state; }
  /// The viewer who sent it; empty when nobody did.
  const std::string& FromUsername() const { return fromUsername; }
  void SetFromUsername(std::string name) { fromUsername = std::move(name); }

  void Initialize();
  void ActivateInternal();
  /// Also for a threat that never became active.
  void DeactivateInternal();

  /// One frame of the effect. True when it has finished.
  virtual bool Update() = 0;
  /// The chunk has left the view and may be laid again, so nothing of the threat may stay on it.
  virtual void LeaveChunk(const Chunk&) {}

 private:
  virtual void Setup() {}
  virtual void Activate() {}
  virtual void Deactivate() {}

  State state = State::READY;
  std::string hashtag;
  std::string chunksName;
  int chunksHash;
  std::string fromUsername;
};

/// A threat that is nothing but one chunk of the set of its name.
class OneChunkThreat : public Threat {
 public:
  explicit OneChunkThreat(std::string_view hashtag) : Threat(hashtag, hashtag) {}

  bool Update() override { return true; }
};

}  // namespace TarvelonRunner
