#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

// Turns the bytes a terminal sends into key texts (one character, or character 0 and a PC scan
// code). Pure: it is fed bytes with the time they arrived and asked for keys at a given time;
// it never reads or waits itself.
//
// An Esc followed within kEscDelay by another byte starts a sequence or an Alt key; an Esc with
// nothing after it for that long is the Esc key. A sequence it does not know is swallowed whole,
// never handed on as typed characters.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;
  static constexpr std::chrono::milliseconds kEscDelay{25};

  void Feed(std::string_view bytes, Time now);

  // The next whole key, if one can be told at this time.
  std::optional<std::string> Next(Time now);

  // When the bytes held back (a lone Esc, half a sequence) will be decided if nothing more
  // comes; nothing when no bytes are held.
  std::optional<Time> Deadline() const;

 private:
  void Drop(size_t count);

  std::string bytes_;
  std::vector<Time> times_;  // arrival time of each byte in bytes_
};

}  // namespace tova
