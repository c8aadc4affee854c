#include "formats/content_file.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace ml {

bool ContentRecord::has(std::string_view key) const {
  return std::any_of(fields.begin(), fields.end(), [&](auto& f) { return f.first == key; }) ||
         std::find(words.begin(), words.end(), key) != words.end();
}

std::optional<std::string> ContentRecord::get(std::string_view key) const {
  for (auto& [k, v] : fields)
    if (k == key) return v;
  return std::nullopt;
}

namespace {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Splits a line into tokens; a token may hold a double-quoted part ("a b" or key="a b").
std::vector<std::string> tokenize(std::string_view line, const std::string& file, int lineNo) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    if (i >= line.size()) break;
    if (line[i] == '#') break;
    std::string token;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
      if (line[i] == '"') {
        size_t end = line.find('"', i + 1);
        if (end == std::string_view::npos) throw ContentError(file, lineNo, "a quote is not closed");
        token.append(line.substr(i + 1, end - i - 1));
        i = end + 1;
      } else {
        token += line[i++];
      }
    }
    out.push_back(std::move(token));
  }
  return out;
}

// A control character other than the tab: no line of a text file holds one.
bool notText(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7f;
}

std::string hexByte(unsigned char b) {
  const char* digits = "0123456789ABCDEF";
  return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

}  // namespace

ContentFile ContentFile::parse(std::string_view text, std::string fileName,
                               const std::vector<std::string>& blockTypes) {
  ContentFile file;
  file.fileName_ = std::move(fileName);
  std::istringstream in{std::string(text)};
  std::string raw;
  int lineNo = 0;
  ContentRecord* openBlock = nullptr;
  int blockStart = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // A file of other bytes (a picture, a save) is named so, rather than quoted in an error.
    if (const auto bad = std::find_if(raw.begin(), raw.end(), notText); bad != raw.end())
      throw ContentError(file.fileName_, lineNo,
                         "the line holds the byte " + hexByte(static_cast<unsigned char>(*bad)) +
                             ", which no text holds: this is not a text file");
    if (openBlock) {
      if (trim(raw) == "end") {
        openBlock = nullptr;
      } else {
        openBlock->block.push_back(raw);
        openBlock->blockLines.push_back(lineNo);
      }
      continue;
    }
    std::string_view line = trim(raw);
    if (line.empty() || line.front() == '#') continue;
    auto tokens = tokenize(line, file.fileName_, lineNo);
    if (tokens.empty()) continue;
    ContentRecord r;
    r.type = tokens[0];
    r.line = lineNo;
    for (size_t t = 1; t < tokens.size(); ++t) {
      const auto eq = tokens[t].find('=');
      if (eq == std::string::npos) {
        r.words.push_back(tokens[t]);
      } else {
        if (eq == 0) throw ContentError(file.fileName_, lineNo, "a field has no name before '='");
        r.fields.emplace_back(tokens[t].substr(0, eq), tokens[t].substr(eq + 1));
      }
    }
    file.records_.push_back(std::move(r));
    if (std::find(blockTypes.begin(), blockTypes.end(), file.records_.back().type) != blockTypes.end()) {
      openBlock = &file.records_.back();
      blockStart = lineNo;
    }
  }
  if (openBlock)
    throw ContentError(file.fileName_, blockStart, "the block \"" + openBlock->type + "\" has no \"end\" line");
  return file;
}

ContentFile ContentFile::load(const std::string& path, const std::vector<std::string>& blockTypes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ContentError(path, 0, "the file cannot be read");
  std::stringstream ss;
  ss << in.rdbuf();
  return parse(ss.str(), path, blockTypes);
}

void ContentFile::fail(const ContentRecord& r, const std::string& problem) const { fail(r.line, problem); }
void ContentFile::fail(int line, const std::string& problem) const { throw ContentError(fileName_, line, problem); }

std::optional<int> ContentFile::parseInt(std::string_view s) {
  int v = 0;
  if (s.empty()) return std::nullopt;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<float> ContentFile::parseReal(std::string_view s) {
  if (s.empty()) return std::nullopt;
  std::string str(s);
  char* end = nullptr;
  float v = std::strtof(str.c_str(), &end);
  if (end != str.c_str() + str.size()) return std::nullopt;
  return v;
}

std::optional<bool> ContentFile::parseBool(std::string_view s) {
  if (s == "yes" || s == "true" || s == "1" || s == "on") return true;
  if (s == "no" || s == "false" || s == "0" || s == "off") return false;
  return std::nullopt;
}

std::string ContentFile::text(const ContentRecord& r, std::string_view key) const {
  auto v = r.get(key);
  if (!v) fail(r, "the field \"" + std::string(key) + "\" is missing");
  return *v;
}

std::string ContentFile::text(const ContentRecord& r, std::string_view key, std::string fallback) const {
  auto v = r.get(key);
  return v ? *v : fallback;
}

int ContentFile::integer(const ContentRecord& r, std::string_view key) const {
  auto s = text(r, key);
  auto v = parseInt(s);
  if (!v) fail(r, "the field \"" + std::string(key) + "\" must be a whole number, not \"" + s + "\"");
  return *v;
}

int ContentFile::integer(const ContentRecord& r, std::string_view key, int fallback) const {
  return r.get(key) ? integer(r, key) : fallback;
}

float ContentFile::real(const ContentRecord& r, std::string_view key, float fallback) const {
  auto s = r.get(key);
  if (!s) return fallback;
  auto v = parseReal(*s);
  if (!v) fail(r, "the field \"" + std::string(key) + "\" must be a number, not \"" + *s + "\"");
  return *v;
}

bool ContentFile::boolean(const ContentRecord& r, std::string_view key, bool fallback) const {
  auto s = r.get(key);
  if (!s) return std::find(r.words.begin(), r.words.end(), key) != r.words.end() ? true : fallback;
  auto v = parseBool(*s);
  if (!v) fail(r, "the field \"" + std::string(key) + "\" must be yes or no, not \"" + *s + "\"");
  return *v;
}

std::vector<int> ContentFile::integers(const ContentRecord& r, std::string_view key) const {
  std::vector<int> out;
  auto s = r.get(key);
  if (!s || s->empty()) return out;
  std::string_view rest = *s;
  while (true) {
    auto comma = rest.find(',');
    auto part = rest.substr(0, comma);
    auto v = parseInt(part);
    if (!v) fail(r, "the field \"" + std::string(key) + "\" must be whole numbers separated by commas");
    out.push_back(*v);
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return out;
}

}  // namespace ml
