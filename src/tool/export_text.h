// SPDX-License-Identifier: MIT
#pragma once
// Text of the exported files: numbers in their shortest exact form, CSV fields, JSON strings
// and HTML text, and whole files written all at once.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace gv {

// The shortest decimal text that reads back as the same single (or double) value: 10.5, 0.25,
// -3, 1e+07. Empty for a value that is not a finite number.
std::string ShortNumber(float value);
std::string ShortNumber(double value);

// A CSV field (RFC 4180): quoted when it holds a comma, a quote, a line end or blanks at either
// end. A text that a spreadsheet would take for a formula (it starts with =, +, -, @, a tab or
// a carriage return) gets a leading apostrophe, so opening the file never runs it.
std::string CsvText(std::string_view text);

// A JSON string literal with its quotes.
std::string JsonString(std::string_view utf8);
// A JSON number, or null for a value that is not finite.
std::string JsonNumber(float value);
std::string JsonNumber(double value);

// Text for HTML content and attribute values: & < > " ' escaped.
std::string HtmlText(std::string_view utf8);

// Replaces `path` with `content` all at once (a temporary file renamed over it).
void WriteWholeFile(FileSystem& files, const std::filesystem::path& path, std::string_view content);

}  // namespace gv
