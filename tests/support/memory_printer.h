// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace gv {

// A printer for tests: keeps what is printed; its readiness is set by the test, and so are the
// printouts that fail (the next `failures` printouts closed or sent again report `failure`).
class MemoryPrinter : public Printer {
 public:
  bool Ready() override { return ready; }
  void Line(std::string_view text) override { lines.emplace_back(text); }
  void FormFeed() override { lines.emplace_back("\f"); }
  std::optional<PrintFailure> Close() override {
    ++closes;
    const bool printout = lines.size() > closedAt_;  // closing an idle printer never fails
    closedAt_ = lines.size();
    return printout ? Outcome() : std::nullopt;
  }
  std::optional<PrintFailure> Resend() override {
    ++resends;
    return Outcome();
  }
  void Discard() override { ++discards; }

  bool ready = true;
  std::vector<std::string> lines;  // a form feed is the line "\f"
  int closes = 0;
  int resends = 0;
  int discards = 0;
  int failures = 0;
  PrintFailure failure{"lp -d office", "lp: The printer or class does not exist.", 1, 0};

 private:
  std::optional<PrintFailure> Outcome() {
    if (failures == 0) return std::nullopt;
    --failures;
    return failure;
  }
  std::size_t closedAt_ = 0;
};

}  // namespace gv
