#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "session/session.h"
#include "support/test_session.h"

namespace tova::test {

// A session for driving one data-file screen over a script of keys. Every run starts with no
// screens kept and no sounds heard, and keeps the screen as it stood at each key wait.
class ScriptedScreen : public ::testing::Test, public TestSession {
 protected:
  explicit ScriptedScreen(void (*screenFunction)(Session&)) : screenFunction_(screenFunction) {
    tc.keyboard.onRead = [this](int) { shots.push_back(screen()); };
  }
  void Run(std::initializer_list<std::string> keys) {
    shots.clear();
    tc.sound.events.clear();
    tc.Keys(keys);
    screenFunction_(session);
    EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the screen ended before its keys";
  }
  // The screen at the n-th key wait of the last run, counted from 1.
  const Screen& shot(size_t n) const { return shots.at(n - 1); }

  std::vector<Screen> shots;

 private:
  void (*screenFunction_)(Session&);
};

}  // namespace tova::test
