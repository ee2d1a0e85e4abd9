// SPDX-License-Identifier: MIT
// The exported web site in headless Chromium: every page loads with its stylesheet and without
// a console message, the standings table lists the teams in the standings' order, no page
// scrolls sideways at phone width (390 px) or at desktop width, every link between the pages
// leads to a page of the site, and tidy finds nothing to complain about.
//
// The pages are loaded as frames of a probe page that the test writes beside the site; with
// --allow-file-access-from-files the probe can read each frame's document and writes what it
// measured into its own DOM, which --dump-dom prints. Nothing is fetched from the network.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "setup/setup_run.h"
#include "support/temp_dir.h"
#include "support/tmux_session.h"
#include "tool_run.h"

namespace gv {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using test::ShellQuote;

// Frame widths in CSS pixels. Both are also used for the screenshots, and the desktop width
// decides where the check for needless hints applies.
constexpr int kPhone = 390;
constexpr int kDesktop = 1280;

// Also used for the PNG files, so the bytes must not be translated. A missing file gives an empty
// string, which the size check on the screenshots then catches.
std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Undoes the probe's encodeURIComponent. Each escape yields one byte, so "%C3%A9" becomes the two
// UTF-8 bytes of é. An escape cut short by the end of the text is copied as it stands, and one
// with no hex digits makes std::stoi throw.
std::string PercentDecode(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
      // Skips the two digits; the loop's own increment takes care of the percent sign.
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Headless Chromium with a fresh profile of its own, nothing from the network.
std::string Chromium(const fs::path& profile, const std::string& args, const fs::path& log) {
  std::string command =
      "chromium --headless --disable-gpu --disable-quic --no-first-run "
      "--disable-background-networking --disable-component-update "
      "--disable-sync --user-data-dir=" +
      ShellQuote(profile.string()) + " ";
  // Chromium refuses to start as root with its sandbox on, which is the usual case in a container.
  if (::geteuid() == 0) command += "--no-sandbox ";
  // Returns what Chromium prints, with its messages kept apart in the log so they cannot mix with
  // the dumped DOM. The time limit ends a browser that hangs. The arguments reach the shell as
  // given, so callers must quote paths themselves.
  return test::CommandOutput("timeout 120 " + command + args + " 2>" + ShellQuote(log.string()));
}

// Runs on the window's load event, which waits for the frames, so every page is laid out before it
// is measured. The result is percent-encoded because --dump-dom would otherwise escape characters
// such as & and < in the JSON. A frame whose document cannot be read gets a record with loaded set
// to false and no measurements. The text must not contain a closing parenthesis followed by a
// double quote, which would end the raw literal.
constexpr const char* kProbeScript = R"(
<script>
window.addEventListener('load', () => {
  const out = [];
  for (const frame of document.querySelectorAll('iframe')) {
    const doc = frame.contentDocument;
    const r = {page: frame.dataset.page, width: frame.clientWidth};
    if (!doc || !doc.documentElement) { r.loaded = false; out.push(r); continue; }
    r.loaded = true;
    r.title = doc.title;
    r.h1 = doc.querySelector('h1') ? doc.querySelector('h1').textContent : '';
    r.header = doc.querySelector('header') ? doc.querySelector('header').textContent : '';
    r.scrollWidth = doc.documentElement.scrollWidth;
    r.clientWidth = doc.documentElement.clientWidth;
    r.sheets = doc.styleSheets.length;
    r.rules = doc.styleSheets.length ? doc.styleSheets[0].cssRules.length : 0;
    r.links = [...doc.querySelectorAll('a[href]')].map(a => a.href);
    r.sources = [...doc.querySelectorAll('[src], link[href], script')].map(e => e.src || e.href || 'script');
    r.headings = [...doc.querySelectorAll('thead th[scope=col]')].length;
    r.tables = doc.querySelectorAll('table').length;
    const shown = e => e && e.classList.contains('hint') &&
                       frame.contentWindow.getComputedStyle(e).display !== 'none';
    const boxes = [...doc.querySelectorAll('.scroll')];
    r.overflowing = boxes.filter(b => b.scrollWidth > b.clientWidth).length;
    r.unhinted = boxes.filter(b => b.scrollWidth > b.clientWidth && !shown(b.previousElementSibling)).length;
    r.falseHints = [...doc.querySelectorAll('.hint')].filter(h => shown(h) &&
        h.nextElementSibling.scrollWidth <= h.nextElementSibling.clientWidth).length;
    r.times = [...doc.querySelectorAll('time')].map(t => t.getAttribute('datetime') + '|' + t.textContent);
    const table = doc.querySelector('table');
    r.firstTableRows = table ? [...table.tBodies[0].rows].map(row => row.cells[1].textContent) : [];
    out.push(r);
  }
  document.getElementById('result').textContent = encodeURIComponent(JSON.stringify(out));
});
</script>
)";

TEST(HtmlSite, LoadsInChromiumAtPhoneAndDesktopWidth) {
  if (std::system("command -v chromium >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "chromium is missing (scripts/deps.sh installs it)";
  test::TempDir dir;
  const fs::path league = dir.path() / "demo";
  const fs::path site = dir.path() / "site";
  ASSERT_EQ(test::RunSetupWith({"--demo", league.string(), "--season", "2024"}).status, 0);
  const auto run = test::RunToolWith(
      {"export", league.string(), "--format", "html", "--out", site.string()}, "09-01-2024");
  ASSERT_EQ(run.status, 0) << run.err;
  // The JSON export of the same league on the same day supplies the league name and the team order
  // that the pages are held against.
  const auto js = test::RunToolWith(
      {"export", league.string(), "--format", "json", "--out", (dir.path() / "j").string()},
      "09-01-2024");
  ASSERT_EQ(js.status, 0) << js.err;
  const json doc = json::parse(Slurp(dir.path() / "j" / "league.json"));

  std::vector<std::string> pages;
  for (const auto& entry : fs::directory_iterator(site))
    if (entry.path().extension() == ".html") pages.push_back(entry.path().filename().string());
  // A directory is listed in no particular order; sorting makes the order of the frames the same
  // on every run.
  std::sort(pages.begin(), pages.end());
  ASSERT_EQ(pages.size(), 4u + 10u) << "index, categories, records, transactions, ten teams";
  ASSERT_TRUE(fs::exists(site / "style.css"));

  std::string probe =
      "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>probe</title></head><body>";
  // Every page gets a frame at each width, 14 pages times 2 widths, or 28 frames in one browser
  // run.
  for (int width : {kPhone, kDesktop})
    for (const std::string& page : pages)
      probe += "<iframe data-page=\"" + page +
               "\" style=\"border:0;width:" + std::to_string(width) + "px;height:900px\" src=\"" +
               (site / page).string() + "\"></iframe>";
  probe += "<pre id=\"result\"></pre>" + std::string(kProbeScript) + "</body></html>";
  const fs::path probeFile = dir.path() / "probe" / "probe.html";
  // The probe has a directory of its own, so it does not become one of the site's files.
  fs::create_directories(probeFile.parent_path());
  // The temporary stream closes at the end of this statement, so the file is complete before
  // Chromium opens it.
  std::ofstream(probeFile) << probe;

  const fs::path log = dir.path() / "chromium.log";
  const std::string dom = Chromium(dir.path() / "profile",
                                   "--allow-file-access-from-files --enable-logging=stderr --v=0 "
                                   "--window-size=1400,900 --dump-dom " +
                                       ShellQuote("file://" + probeFile.string()),
                                   log);
  const auto start = dom.find("<pre id=\"result\">");
  const auto end = dom.find("</pre>", start);
  ASSERT_NE(start, std::string::npos) << dom << Slurp(log);
  // 17 is the length of the opening tag searched for above. If the script did not finish, the
  // element is empty and json::parse throws.
  const json results = json::parse(PercentDecode(dom.substr(start + 17, end - start - 17)));
  ASSERT_EQ(results.size(), pages.size() * 2);

  std::vector<std::string> standingsOrder;
  // The standings are the last category in the JSON. Its rows hold team numbers counted from 1,
  // which are turned into names here.
  for (const auto& row : doc["categories"].back()["teams"])
    standingsOrder.push_back(doc["teams"][row["team"].get<std::size_t>() - 1]["name"]);
  const std::string leagueName = doc["league"]["name"];

  for (const auto& r : results) {
    const std::string page = r["page"];
    SCOPED_TRACE(page + " at " + std::to_string(r["width"].get<int>()) + " px");
    // Stops the test, because the record of a frame that did not load lacks the fields read below.
    ASSERT_TRUE(r["loaded"].get<bool>());
    EXPECT_NE(r["title"].get<std::string>().find(leagueName), std::string::npos);
    EXPECT_EQ(r["h1"], leagueName);
    EXPECT_NE(r["header"].get<std::string>().find("as of 2024-09-01"), std::string::npos)
        << "the date on every page, in ISO form";
    for (const auto& t : r["times"]) {
      const std::string both = t;  // datetime|text: the same ISO date
      // Ten characters of date, the bar and ten more make 21; the text after the bar starts at
      // index 11.
      EXPECT_EQ(both.size(), 21u) << both;
      EXPECT_EQ(both.substr(0, 10), both.substr(11)) << both;
    }
    // A table wider than its box scrolls inside it and says so; a desktop shows no hint above a
    // table that fits.
    EXPECT_EQ(r["unhinted"], 0) << r["overflowing"] << " boxes scroll";
    // The margin of 20 px separates the desktop frames from the phone ones. A hint above a table
    // that fits is accepted at phone width.
    if (r["width"].get<int>() >= kDesktop - 20) {
      EXPECT_EQ(r["falseHints"], 0);
    }
    EXPECT_EQ(r["sheets"], 1);
    // One sheet could be attached and still be empty or unread; its rules show that it was parsed.
    EXPECT_GT(r["rules"].get<int>(), 10) << "the stylesheet was read";
    EXPECT_LE(r["scrollWidth"].get<int>(), r["clientWidth"].get<int>()) << "scrolls sideways";
    // Makes sure the page was really laid out at about the width asked for: a 390 px frame must
    // leave at least 370. Otherwise the sideways check above would prove little.
    EXPECT_GE(r["clientWidth"].get<int>(), r["width"].get<int>() - 20) << "less a scroll bar";
    if (r["tables"].get<int>() > 0) {
      EXPECT_GE(r["headings"].get<int>(), r["tables"].get<int>());
    }
    // The probe lists everything with a src, every link element and every script. An inline script
    // appears as the word "script" and fails here as well.
    for (const auto& source : r["sources"]) {
      const std::string s = source;
      EXPECT_EQ(s, "file://" + (site / "style.css").string()) << "only the stylesheet is loaded";
    }
    for (const auto& link : r["links"]) {
      const std::string href = link;
      ASSERT_EQ(href.rfind("file://", 0), 0u) << href;
      const fs::path target = href.substr(
          7, href.find('#') == std::string::npos ? std::string::npos : href.find('#') - 7);
      EXPECT_EQ(target.parent_path(), site) << href;
      EXPECT_TRUE(fs::exists(target)) << href;
    }
    if (page == "index.html") {
      EXPECT_EQ(r["firstTableRows"].get<std::vector<std::string>>(), standingsOrder);
    }
  }
  // With --enable-logging=stderr, Chromium writes console messages to the log with the mark
  // ":CONSOLE", so one such line means that a page had something to report.
  std::ifstream messages(log);
  for (std::string line; std::getline(messages, line);)
    EXPECT_EQ(line.find(":CONSOLE"), std::string::npos) << line;

  // Screenshots of the index as a phone and a desktop show it; the measured widths above are
  // the check. They are kept beside the site while the test runs.
  for (int width : {kPhone, kDesktop}) {
    const fs::path shot = dir.path() / ("index-" + std::to_string(width) + ".png");
    // Each width has its own profile, so neither run meets settings or locks left by another.
    Chromium(dir.path() / ("shot" + std::to_string(width)),
             "--hide-scrollbars --window-size=" + std::to_string(width) +
                 ",1200 --screenshot=" + ShellQuote(shot.string()) + " " +
                 ShellQuote("file://" + (site / "index.html").string()),
             dir.path() / "shot.log");
    const std::string png = Slurp(shot);
    // A PNG begins with an 8-byte signature, then the length and type of the header chunk, 4 bytes
    // each, then width and height. The width is therefore in bytes 16 to 19, and the size has to
    // be checked before they are read.
    ASSERT_GT(png.size(), 24u) << Slurp(dir.path() / "shot.log");
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(png[i]); };
    // PNG numbers have the highest byte first: 390 is stored as 0, 0, 1, 134, and 256 + 134 = 390.
    // The bytes are made unsigned first, since a negative char would spoil the sum.
    const int shotWidth = (byte(16) << 24) | (byte(17) << 16) | (byte(18) << 8) | byte(19);
    EXPECT_EQ(shotWidth, width);
  }
}

TEST(HtmlSite, TidyFindsNoFault) {
  if (std::system("command -v tidy >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "tidy is missing (scripts/deps.sh installs it)";
  test::TempDir dir;
  const fs::path league = dir.path() / "demo";
  ASSERT_EQ(test::RunSetupWith({"--demo", league.string()}).status, 0);
  const fs::path site = dir.path() / "site";
  ASSERT_EQ(
      test::RunToolWith({"export", league.string(), "--format", "html", "--out", site.string()})
          .status,
      0);
  for (const auto& entry : fs::directory_iterator(site)) {
    // The site also holds style.css, which is not for tidy to read.
    if (entry.path().extension() != ".html") continue;
    // With -e tidy prints its findings but no corrected page, and -q drops the summary, so a page
    // without findings gives no output at all. The findings go to standard error, hence the
    // redirection.
    const std::string said =
        test::CommandOutput("tidy -e -q " + ShellQuote(entry.path().string()) + " 2>&1");
    EXPECT_EQ(said, "") << entry.path().filename();
  }
}

}  // namespace
}  // namespace gv
