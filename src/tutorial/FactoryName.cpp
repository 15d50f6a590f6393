// FactoryName: cleaning and typing a factory name. See FactoryName.h.
#include "tutorial/FactoryName.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace mm::factory_name {

namespace {

// The characters of `_text` as their byte sequences; invalid or overlong sequences, surrogates
// and code points past U+10FFFF are left out.
std::vector<std::string> Characters(const std::string& _text) {
  std::vector<std::string> out;
  const auto* s = reinterpret_cast<const unsigned char*>(_text.data());
  const size_t n = _text.size();
  size_t i = 0;
  while (i < n) {
    const unsigned char c = s[i];
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + static_cast<size_t>(len) > n) {
      ++i;
      continue;
    }
    uint32_t cp = len == 1 ? c : len == 2 ? (c & 0x1Fu) : len == 3 ? (c & 0x0Fu) : (c & 0x07u);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      const unsigned char d = s[i + static_cast<size_t>(k)];
      if ((d & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (d & 0x3Fu);
    }
    static constexpr uint32_t LOWEST[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < LOWEST[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      ++i;
      continue;
    }
    // Controls: C0, DEL and C1, and the line and paragraph separators.
    const bool control = cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
    if (!control) out.push_back(_text.substr(i, static_cast<size_t>(len)));
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string Join(const std::vector<std::string>& _chars, size_t _from, size_t _to) {
  std::string out;
  for (size_t k = _from; k < _to; ++k) out += _chars[k];
  return out;
}

}  // namespace

std::string Clean(const std::string& _text) {
  const std::vector<std::string> chars = Characters(_text);
  size_t a = 0, b = chars.size();
  while (a < b && chars[a] == " ") ++a;
  while (b > a && chars[b - 1] == " ") --b;
  b = std::min(b, a + static_cast<size_t>(MAX_CHARACTERS));
  while (b > a && chars[b - 1] == " ") --b;
  return Join(chars, a, b);
}

std::string Type(const std::string& _field, const std::string& _typed) {
  std::vector<std::string> chars = Characters(_field);
  std::string pending;
  auto flush = [&] {
    for (std::string& c : Characters(pending))
      if (chars.size() < static_cast<size_t>(MAX_CHARACTERS)) chars.push_back(std::move(c));
    pending.clear();
  };
  for (char c : _typed) {
    if (c == '\b') {
      flush();
      if (!chars.empty()) chars.pop_back();
    } else {
      pending += c;
    }
  }
  flush();
  // No leading space: a name starts with a letter, an emoji or a digit.
  size_t a = 0;
  while (a < chars.size() && chars[a] == " ") ++a;
  return Join(chars, a, chars.size());
}

int CharacterCount(const std::string& _clean) {
  return static_cast<int>(Characters(_clean).size());
}

}  // namespace mm::factory_name
