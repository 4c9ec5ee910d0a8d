// The scan codes the key texts carry.
#include "screen/keys.h"

#include <gtest/gtest.h>

#include <utility>

namespace tova {
namespace {

// Each name against the number the PC keyboard reports for that key: the decoder's tests name
// their keys, so a wrong number here would go unseen there.
TEST(ScanCodes, EachNameIsThePcKeyboardsNumber) {
  const std::pair<int, int> codes[] = {
      {scan::kShiftTab, 15},  {scan::kF1, 59},           {scan::kF10, 68},
      {scan::kHome, 71},      {scan::kUp, 72},           {scan::kPgUp, 73},
      {scan::kLeft, 75},      {scan::kRight, 77},        {scan::kEnd, 79},
      {scan::kDown, 80},      {scan::kPgDn, 81},         {scan::kIns, 82},
      {scan::kDel, 83},       {scan::kCtrlLeft, 115},    {scan::kCtrlRight, 116},
      {scan::kCtrlEnd, 117},  {scan::kCtrlPgDn, 118},    {scan::kCtrlHome, 119},
      {scan::kF11, 133},      {scan::kF12, 134},         {scan::kCtrlPgUp, 132},
      {scan::kShiftF1, 84},   {scan::kCtrlF1, 94},       {scan::kAltF1, 104},
      {scan::kShiftF11, 135}, {scan::kShiftF12, 136},    {scan::kCtrlF11, 137},
      {scan::kCtrlF12, 138},  {scan::kAltF11, 139},      {scan::kAltF12, 140},
      {scan::kCtrlUp, 141},   {scan::kCtrlDown, 145},    {scan::kCtrlIns, 146},
      {scan::kCtrlDel, 147},  {scan::kAltHome, 151},     {scan::kAltUp, 152},
      {scan::kAltPgUp, 153},  {scan::kAltLeft, 155},     {scan::kAltRight, 157},
      {scan::kAltEnd, 159},   {scan::kAltDown, 160},     {scan::kAltPgDn, 161},
      {scan::kAltIns, 162},   {scan::kAltDel, 163},      {scan::kAlt1, 120},
      {scan::kAlt0, 129},     {scan::kAltQ, 16},         {scan::kAltA, 30},
      {scan::kAltZ, 44},      {scan::kAltBackspace, 14}, {scan::kAltEnter, 28},
      {scan::kAltEsc, 1},     {scan::kCtrlAt, 3},
  };
  for (const auto& [named, pc] : codes) EXPECT_EQ(named, pc);
}

}  // namespace
}  // namespace tova
