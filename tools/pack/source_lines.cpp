#include "pack/source_lines.h"

#include <fmt/core.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace pack {
namespace {

std::vector<std::string> Split(std::string_view text, std::string_view separator) {
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + separator.size();
  }
}

/// What to look for in the source, from the outside in: the objects, components and fields that the problem passes
/// through, then the names that it quotes.
std::vector<std::string> Anchors(std::string_view problem) {
  static const std::regex COMPONENT(R"((.*) \(([^()]+)\))");
  static const std::regex ITEM(R"(item \d+)");
  static const std::regex QUOTED("\"([^\"]+)\"");
  std::vector<std::string> anchors;
  const std::vector<std::string> segments = Split(problem, ": ");
  for (size_t i = 0; i + 1 < segments.size(); ++i) {
    std::smatch match;
    if (std::regex_match(segments[i], match, COMPONENT)) {
      const std::string path = match[1];
      anchors.push_back('"' + path.substr(path.rfind('/') + 1) + '"');
      anchors.push_back('"' + match[2].str() + '"');
    } else if (!std::regex_match(segments[i], ITEM) && segments[i].find(' ') == std::string::npos) {
      anchors.push_back('"' + segments[i] + '"');
    }
  }
  // A quoted name may stand in the source inside a longer text, such as "#Stars.Pray(1)".
  const std::string& last = segments.back();
  for (auto it = std::sregex_iterator(last.begin(), last.end(), QUOTED); it != std::sregex_iterator(); ++it) {
    std::string name = (*it)[1];
    if (name.starts_with('#')) name.erase(0, 1);
    anchors.push_back(name);
  }
  return anchors;
}

/// The line of the innermost anchor that the source has, each searched for after the one before.
std::optional<int> LineOf(const std::string& text, const std::vector<std::string>& anchors) {
  size_t at = 0;
  std::optional<size_t> found;
  for (const std::string& anchor : anchors) {
    const size_t next = text.find(anchor, at);
    if (next == std::string::npos) continue;
    found = at = next;
  }
  if (!found) return std::nullopt;
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(*found), '\n'));
}

}  // namespace

void SourceLines::Add(std::string address, std::string file, std::filesystem::path path) {
  sources[std::move(address)] = {std::move(file), std::move(path)};
}

std::string SourceLines::Locate(const std::string& problem) const {
  const size_t end = problem.find(": ");
  if (end == std::string::npos) return problem;
  const auto found = sources.find(std::string_view(problem).substr(0, end));
  if (found == sources.end()) return problem;
  const std::string rest = problem.substr(end + 2);
  const std::optional<std::string> text = platform::ReadFile(found->second.path);
  const std::optional<int> line = text ? LineOf(*text, Anchors(rest)) : std::nullopt;
  return line ? fmt::format("{}:{}: {}", found->second.file, *line, rest) : found->second.file + ": " + rest;
}

}  // namespace pack
