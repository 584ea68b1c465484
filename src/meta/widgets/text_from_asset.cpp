#include "meta/widgets/text_from_asset.h"

#include <vector>

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/text.h"

namespace TarvelonRunner {
namespace {

/// A heading of the licence stands alone on the first line of its paragraph: short, and in capitals.
constexpr size_t HEADING_LENGTH = 30;

bool IsHeading(std::string_view line) {
  return line.size() < HEADING_LENGTH && line.find_first_of("abcdefghijklmnopqrstuvwxyz") == std::string_view::npos;
}

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  for (size_t start = 0; start <= text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

/// One stanza of the file: its fields, each with its first line and the lines that continue it.
struct Field {
  std::string_view name, value;
  std::vector<std::string_view> more;
};

std::vector<std::vector<Field>> Stanzas(std::string_view file) {
  std::vector<std::vector<Field>> stanzas(1);
  for (std::string_view line : Lines(file)) {
    if (Trim(line).empty()) {
      if (!stanzas.back().empty()) stanzas.emplace_back();
    } else if (line.front() == ' ' || line.front() == '\t') {
      if (!stanzas.back().empty()) stanzas.back().back().more.push_back(Trim(line));
    } else if (const size_t colon = line.find(':'); colon != std::string_view::npos) {
      stanzas.back().push_back({line.substr(0, colon), Trim(line.substr(colon + 1)), {}});
    }
  }
  return stanzas;
}

const Field* FieldOf(const std::vector<Field>& stanza, std::string_view name) {
  for (const Field& field : stanza) {
    if (field.name == name) return &field;
  }
  return nullptr;
}

void AppendLicence(const Field& licence, std::string& page) {
  std::string paragraph;
  const auto close = [&] {
    if (paragraph.empty()) return;
    page += "\n\n" + paragraph;
    paragraph.clear();
  };
  for (std::string_view line : licence.more) {
    if (line == ".") {
      close();
    } else if (line.find_first_not_of('-') == std::string_view::npos) {
      // A rule under or over the title.
      close();
    } else if (paragraph.empty() && IsHeading(line)) {
      paragraph = std::string(line) + "\n";
    } else {
      if (!paragraph.empty() && paragraph.back() != '\n') paragraph += ' ';
      paragraph += line;
    }
  }
  close();
}

/// Each line of the field, without a "Copyright" or "©" that some files begin it with.
std::vector<std::string_view> Holders(const Field& field) {
  std::vector<std::string_view> holders;
  for (std::string_view line : field.more) holders.push_back(line);
  holders.insert(holders.begin(), field.value);
  std::erase_if(holders, [](std::string_view line) { return line.empty(); });
  for (std::string_view& line : holders) {
    for (std::string_view mark : {"Copyright", "(C)", "(c)", "©"}) {
      if (line.starts_with(mark)) line = Trim(line.substr(mark.size()));
    }
  }
  return holders;
}

}  // namespace

std::string ReadableCopyright(std::string_view file) {
  const std::vector<std::vector<Field>> stanzas = Stanzas(file);
  // A licence that several stanzas share is named in each and written out once, in a stanza of its own.
  const auto fullText = [&](const Field& named) {
    for (const std::vector<Field>& stanza : stanzas) {
      const Field* licence = FieldOf(stanza, "License");
      if (!FieldOf(stanza, "Files") && licence && licence->value == named.value && !licence->more.empty()) {
        return licence;
      }
    }
    return &named;
  };
  std::string page;
  for (const std::vector<Field>& stanza : stanzas) {
    const Field* files = FieldOf(stanza, "Files");
    if (!files || files->value != "*") continue;
    if (const Field* holders = FieldOf(stanza, "Copyright")) {
      if (!page.empty()) page += "\n\n";
      std::string notices;
      for (std::string_view holder : Holders(*holders))
        notices += (notices.empty() ? "© " : "\n© ") + std::string(holder);
      page += notices;
    }
    if (const Field* licence = FieldOf(stanza, "License")) {
      AppendLicence(licence->more.empty() ? *fullText(*licence) : *licence, page);
    }
  }
  return page;
}

void TextFromAsset::Describe(engine::Fields& fields) {
  fields.Require("asset", asset);
  fields.Add("more", more);
  fields.Add("copyright", copyright);
}

void TextFromAsset::OnCreate() {
  const auto read = [&](const engine::TextAsset& file) {
    const std::string page = copyright ? ReadableCopyright(file.text) : "";
    // A copyright file of the older, free form is shown as it is.
    return page.empty() ? file.text : page;
  };
  std::string text = read(*asset);
  for (const engine::Asset<engine::TextAsset>& file : more) {
    if (file) text += "\n\n\n" + read(*file);
  }
  auto& label = Object().Require<engine::Text>();
  label.SetText(text);
  label.Rectangle().SetSize({label.Rectangle().Size().x, label.Layout().Bounds().height});
}

}  // namespace TarvelonRunner
