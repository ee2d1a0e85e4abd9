// SPDX-License-Identifier: MIT
#include "tool/export_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/files.h"

namespace gv {
namespace {

// Shared by the float and double overloads, so that to_chars sees the value in its own type and
// gives the fewest digits that read back as that type.
template <class T>
std::string Shortest(T value) {
  // The empty text is the sign for "no number" that JsonNumber turns into null.
  if (!std::isfinite(value)) return {};
  if (value == 0) return "0";  // no "-0"
  char buffer[64];
  // to_chars writes no closing NUL, so the string is built from the end pointer it returns. The
  // longest shortest-form double takes about 24 characters, well within the buffer.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string ShortNumber(float value) { return Shortest(value); }
std::string ShortNumber(double value) { return Shortest(value); }

std::string CsvText(std::string_view text) {
  const bool formula = !text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' ||
                                         text[0] == '@' || text[0] == '\t' || text[0] == '\r');
  std::string field = formula ? "'" : "";
  field += text;
  // Tests the field with its apostrophe already in place: -5,a becomes "'-5,a" with the quotes
  // around both. An empty text stays an empty, unquoted field.
  const bool quote = field.find_first_of(",\"\r\n") != std::string::npos ||
                     (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quote) return field;
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  // The byte must be unsigned: as a signed char, the bytes of a UTF-8 sequence would be negative
  // and fall under the control character test below. As it is, they pass through unchanged.
  for (unsigned char c : utf8) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          static const char kHex[] = "0123456789abcdef";
          out += "\\u00";
          out += kHex[c >> 4];
          out += kHex[c & 15];
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

std::string JsonNumber(float value) {
  const std::string text = ShortNumber(value);
  return text.empty() ? "null" : text;
}

std::string JsonNumber(double value) {
  const std::string text = ShortNumber(value);
  return text.empty() ? "null" : text;
}

std::string HtmlText(std::string_view utf8) {
  std::string out;
  // A single pass over the input, so the & of an entity just added is not escaped again.
  for (char c : utf8) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

void WriteWholeFile(FileSystem& files, const std::filesystem::path& path,
                    std::string_view content) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(content.data());
  files.WriteBinaryFileAtomic(path.string(), std::span<const std::uint8_t>(data, content.size()));
}

}  // namespace gv
