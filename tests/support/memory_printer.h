#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace gv {

// A printer for tests: keeps what is printed; its readiness is set by the test.
class MemoryPrinter : public Printer {
 public:
  bool Ready() override { return ready; }
  void Line(std::string_view text) override { lines.emplace_back(text); }
  void FormFeed() override { lines.emplace_back("\f"); }
  void Close() override { ++closes; }

  bool ready = true;
  std::vector<std::string> lines;  // a form feed is the line "\f"
  int closes = 0;
};

}  // namespace gv
