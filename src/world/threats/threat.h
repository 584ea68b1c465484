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

  /// The set of chunks is the game's own until the table of threats gives another.
  Threat(std::string_view hashtag, std::string_view chunksName);
  Threat(const Threat&) = delete;
  virtual ~Threat() = default;

  /// Any of the table's, without a sender.
  static Threat& GetRandomThreat();

  const std::string& Hashtag() const { return hashtag; }
  /// The name of its sprite on the banner; its hashtag unless the table of threats gives another.
  const std::string& Icon() const { return icon; }
  void SetIcon(std::string name) { icon = std::move(name); }
  const std::string& ChunksName() const { return chunksName; }
  int ChunksHash() const { return chunksHash; }
  /// Lower-cases the name.
  void SetChunksName(std::string_view name);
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
  std::string icon;
  std::string chunksName;
  int chunksHash = 0;
  std::string fromUsername;
};

/// A threat that is nothing but one chunk of its set.
class OneChunkThreat : public Threat {
 public:
  explicit OneChunkThreat(std::string_view hashtag) : Threat(hashtag, hashtag) {}

  bool Update() override { return true; }
};

}  // namespace TarvelonRunner
