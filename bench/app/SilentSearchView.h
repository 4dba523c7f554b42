// A search view for benchmarks that keeps no log: unticked it stops at the first
// solution, "ticked" it runs every trial without writing a line.
#pragma once

#include <string>

#include "Board.h"

class TSilentView final : public ISearchView {
 public:
  explicit TSilentView(bool ticked) : ticked_(ticked) {}
  bool DebugTicked() override { return ticked_; }
  void SetDebugPanelVisible(bool) override {}
  void ClearLog() override {}
  void AddLogLine(const std::string&) override {}
  void ShowLog() override {}

 private:
  bool ticked_;
};
