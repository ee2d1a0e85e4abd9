// SPDX-License-Identifier: MIT
#include "tool/league_archive.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <set>

#include "store/league_snapshots.h"
#include "tool/league_files.h"

namespace gv {
namespace {

// Tar works in blocks of this size: a header fills one, and a member's bytes are padded to a
// multiple of it.
constexpr std::size_t kBlock = 512;

// The fields of a ustar header: offset and width.
struct Field {
  std::size_t at;
  std::size_t width;
};
constexpr Field kName{0, 100}, kMode{100, 8}, kUid{108, 8}, kGid{116, 8}, kSize{124, 12},
    kMtime{136, 12}, kChecksum{148, 8}, kType{156, 1}, kMagic{257, 6}, kVersion{263, 2},
    kPrefix{345, 155};

// Replaces as many bytes as it writes, so the header keeps its length and every later offset stays
// valid. What the text does not fill keeps its NULs.
void PutText(std::string& header, Field f, std::string_view text) {
  header.replace(f.at, std::min(text.size(), f.width), text.substr(0, f.width));
}

// An octal number in all but the last place of the field, which stays NUL.
void PutOctal(std::string& header, Field f, unsigned long long value) {
  // Zeros fill the field from the left: 0644 in the 8-byte mode field becomes "0000644" and a NUL.
  std::string digits(f.width - 1, '0');
  for (std::size_t i = digits.size(); i-- > 0 && value != 0; value >>= 3)
    digits[i] = static_cast<char>('0' + (value & 7));
  PutText(header, f, digits);
}

// Counts the checksum field as eight blanks, so the sum is the same before the field is filled and
// after. That lets Header and ReadLeagueArchive share this function. Bytes are added as unsigned
// values.
unsigned long long Checksum(std::string_view header) {
  unsigned long long sum = 0;
  for (std::size_t i = 0; i < kBlock; ++i)
    sum += (i >= kChecksum.at && i < kChecksum.at + kChecksum.width)
               ? static_cast<unsigned char>(' ')
               : static_cast<unsigned char>(header[i]);
  return sum;
}

std::string Header(const ArchiveMember& member, long long mtime) {
  std::string header(kBlock, '\0');
  PutText(header, kName, member.name);
  PutOctal(header, kMode, 0644);
  PutOctal(header, kUid, 0);
  PutOctal(header, kGid, 0);
  PutOctal(header, kSize, member.bytes.size());
  // A time before 1970 is stored as 0, since the field has no sign.
  PutOctal(header, kMtime, static_cast<unsigned long long>(std::max(mtime, 0LL)));
  header[kType.at] = '0';
  // The length is given because the magic includes its NUL, where a plain literal would stop.
  PutText(header, kMagic, std::string_view("ustar\0", 6));
  PutText(header, kVersion, "00");
  char checksum[8];
  // Comes after all the other fields, as the sum covers them. The largest possible sum, 512 * 255
  // = 130560, is 377000 in octal and so fits six digits. The field then ends with a NUL and a
  // blank.
  std::snprintf(checksum, sizeof checksum, "%06llo", Checksum(header) & 0777777);
  PutText(header, kChecksum, std::string_view(checksum, 6));
  header[kChecksum.at + 6] = '\0';
  header[kChecksum.at + 7] = ' ';
  return header;
}

[[noreturn]] void Refuse(const std::string& why) {
  throw LeagueError("the archive is refused: " + why);
}

// The text of a field up to its first NUL.
std::string TextOf(std::string_view header, Field f) {
  std::string_view text = header.substr(f.at, f.width);
  // Without a NUL, find gives npos and the whole field is taken, as for a name of exactly 100
  // bytes.
  return std::string(text.substr(0, text.find('\0')));
}

// Skips blanks and NULs before the number and stops at the first one after it. A field with no
// digits reads as 0.
unsigned long long OctalOf(std::string_view header, Field f) {
  unsigned long long value = 0;
  bool digits = false;
  for (char c : header.substr(f.at, f.width)) {
    if (c >= '0' && c <= '7') {
      value = value * 8 + static_cast<unsigned>(c - '0');
      digits = true;
      // Checked at each digit, so the value cannot overflow however many digits follow, and sums
      // such as at + size in the reader stay in range.
      if (value > kMaxArchiveBytes * 8ull) Refuse("a member is too large");
    } else if (c == ' ' || c == '\0') {
      if (digits) break;
    } else {
      Refuse("a header holds a number that is not octal");
    }
  }
  return value;
}

std::string Gzip(const std::string& bytes) {
  z_stream z{};
  // 15 is the largest window, and adding 16 asks zlib for a gzip wrapper instead of its own.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw LeagueError("the archive cannot be compressed");
  // deflateBound gives the most the output can need, so one deflate call with Z_FINISH completes
  // it. The string is cut to the real length afterwards.
  std::string out(deflateBound(&z, static_cast<uLong>(bytes.size())), '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = static_cast<uInt>(out.size());
  const int result = deflate(&z, Z_FINISH);
  out.resize(z.total_out);
  deflateEnd(&z);
  if (result != Z_STREAM_END) throw LeagueError("the archive cannot be compressed");
  return out;
}

std::string Gunzip(std::string_view archive) {
  z_stream z{};
  // Adding 32 makes zlib recognise a gzip or zlib header by itself.
  if (inflateInit2(&z, 15 + 32) != Z_OK) Refuse("it cannot be uncompressed");
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(archive.data()));
  z.avail_in = static_cast<uInt>(archive.size());
  std::string out;
  std::array<char, 65536> buffer{};
  int result = Z_OK;
  while (result != Z_STREAM_END) {
    z.next_out = reinterpret_cast<Bytef*>(buffer.data());
    z.avail_out = static_cast<uInt>(buffer.size());
    result = inflate(&z, Z_NO_FLUSH);
    if (result != Z_OK && result != Z_STREAM_END) {
      // Refuse throws and z_stream has no destructor, so each refusal in this loop must release
      // the state first.
      inflateEnd(&z);
      Refuse("it is not a gzip file, or it is damaged or cut short");
    }
    out.append(buffer.data(), buffer.size() - z.avail_out);
    // Checked after every 64 KB piece, so a small archive that unpacks to a huge one is stopped at
    // most one piece past the limit.
    if (out.size() > kMaxArchiveBytes) {
      inflateEnd(&z);
      Refuse("it unpacks to more than " + std::to_string(kMaxArchiveBytes >> 20) + " MB");
    }
    // All input is used and there was still room for output, yet the end mark has not come: more
    // calls could produce nothing. With a full buffer, output may still be waiting, so the loop
    // goes on.
    if (result == Z_OK && z.avail_in == 0 && z.avail_out != 0) {
      inflateEnd(&z);
      Refuse("it is cut short");
    }
  }
  inflateEnd(&z);
  return out;
}

// A name that may be written: relative, without "." or ".." parts.
bool SafeName(std::string_view name) {
  if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos)
    return false;
  std::size_t at = 0;
  // Checks the name part by part, so "data/../x" fails at its second part while a name such as
  // "a..b" passes. An empty part is accepted, which lets the "data/" of a folder through.
  while (at <= name.size()) {
    std::size_t end = name.find('/', at);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(at, end - at);
    if (part == "." || part == "..") return false;
    at = end + 1;
  }
  return true;
}

}  // namespace

std::string WriteLeagueArchive(const std::vector<ArchiveMember>& members, long long mtime) {
  std::string tar;
  for (const ArchiveMember& member : members) {
    tar += Header(member, mtime);
    tar += member.bytes;
    // The outer remainder matters for exact multiples: 700 bytes get 324 NULs, but 1024 get none
    // instead of a whole extra block.
    tar.append((kBlock - member.bytes.size() % kBlock) % kBlock, '\0');
  }
  // Two blocks of NULs mark the end of a tar archive.
  tar.append(2 * kBlock, '\0');
  return Gzip(tar);
}

std::vector<ArchiveMember> ReadLeagueArchive(std::string_view archive) {
  const std::string tar = Gunzip(archive);
  std::vector<ArchiveMember> members;
  // Lower-case names seen so far, used only to find duplicates; the members keep their own
  // spelling.
  std::set<std::string> names;
  std::size_t at = 0;
  for (;;) {
    if (tar.size() < at + kBlock) Refuse("it ends in the middle of a member");
    const std::string_view header = std::string_view(tar).substr(at, kBlock);
    // Must come before the checksum test: an all-NUL block stores 0 but sums to 256, from the
    // eight blanks, and would be refused as damaged.
    if (header.find_first_not_of('\0') == std::string_view::npos) break;
    if (OctalOf(header, kChecksum) != Checksum(header))
      Refuse("a header's checksum is wrong (no tar archive, or a damaged one)");
    std::string name = TextOf(header, kName);
    const std::string prefix = TextOf(header, kPrefix);
    // The prefix field exists only in ustar headers, where it holds the front part of a long path.
    // In other formats those bytes are not part of the name.
    if (!prefix.empty() && TextOf(header, kMagic).starts_with("ustar")) name = prefix + "/" + name;
    const char type = header[kType.at];
    const unsigned long long size = OctalOf(header, kSize);
    // Moves past the header here, so that the `continue` for a folder lands on the next header.
    at += kBlock;
    if (!SafeName(name)) Refuse("the member \"" + name + "\" would be written outside the league");
    if (type == '5') {
      while (!name.empty() && name.back() == '/') name.pop_back();
      // Only the league's two folders are accepted, and they add no member to the result.
      if (name != "start" && name != "data")
        Refuse("the folder \"" + name + "\" is no part of a league");
      continue;
    }
    // NUL is the older mark for a regular file, so it's accepted beside '0'.
    if (type != '0' && type != '\0')
      Refuse("the member \"" + name + "\" is a link, a device or another special file");
    if (!IsSnapshotFileName(name)) Refuse("the member \"" + name + "\" is no league file");
    std::string lower = name;
    // Folds A to Z only, so "Mgmt.dat" and "mgmt.dat" count as the same member; on a file system
    // that ignores case, one would overwrite the other.
    for (char& c : lower)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (!names.insert(lower).second) Refuse("the member \"" + name + "\" is there twice");
    if (tar.size() < at + size) Refuse("it ends in the middle of " + name);
    members.push_back({name, tar.substr(at, size)});
    // Rounds up to whole blocks to skip the padding: 700 bytes move on by 1024. If this passes the
    // end of the data, the length test at the top of the loop refuses the archive.
    at += (size + kBlock - 1) / kBlock * kBlock;
  }
  return members;
}

}  // namespace gv
