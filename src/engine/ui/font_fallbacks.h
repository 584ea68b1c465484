#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/font.h"

namespace engine {

/// The fonts that draw what the game's own fonts lack: other scripts, and emoji. Nothing is read until a text needs
/// a letter that its font lacks; then the list, and of the fonts only those tried for that letter.
///
/// The list is the data asset "fallback-fonts/chain": `{"fonts": [{"font", "scripts", "embolden"}]}`, in the order
/// they are tried. "scripts" holds ISO 15924 codes, "Zyyy" for symbols and emoji; "embolden" thickens a light face, in
/// ems. A build without that package has no fallbacks.
class FontFallbacks {
 public:
  static constexpr std::string_view PACKAGE = "fallback-fonts";
  static constexpr std::string_view CHAIN = "chain";

  /// One that has the character. Those meant for `script`, the script of the text around it, are tried first, then
  /// those for `ownScript`, the character's own, then the rest. A font is sized, when it is read, for its capitals to
  /// match those of `font`: the game's faces share their capitals' height. Null when none has it.
  const Font* For(char32_t character, std::uint32_t script, std::uint32_t ownScript, const Font& font);
  /// How many fonts have been read, for the benchmark.
  int OpenCount() const;

 private:
  struct Member {
    std::string name;
    std::vector<std::uint32_t> scripts;
    float embolden = 0;
    std::unique_ptr<Font> font;
    /// Could not be read; it is not tried again.
    bool broken = false;
  };

  void ReadChain();
  const Font* Opened(Member& member, const Font& beside);

  std::optional<std::vector<Member>> chain;
};

}  // namespace engine
