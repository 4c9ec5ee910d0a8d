#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminfo_keys.h"
#include "screen/input.h"

namespace tova {

// Turns the bytes a terminal sends into keys (key texts: one character, or character 0 and a PC
// scan code) and clicks (at the terminal's cell). Pure: it is fed bytes with the time they
// arrived and asked for keys at a given time; it never reads or waits itself.
//
// An Esc followed within kEscDelay by another byte starts a sequence or an Alt key; an Esc with
// nothing after it for that long is the Esc key. A sequence it does not know is swallowed whole,
// never handed on as typed characters.
//
// Beside its own tables it reads the keys it is given as learned from the terminal's terminfo
// entry; where the two differ for one sequence, the entry's key wins.
class KeyDecoder {
 public:
  using Clock = std::chrono::steady_clock;
  using Time = Clock::time_point;
  // Shorter than the 50 to 200 ms terminal programs commonly wait: a terminal writes a key's
  // sequence at once, so it arrives in one read, and where a local or tmux pty splits one it
  // does so by far less than 25 ms. A wait this short is not felt after pressing Esc.
  static constexpr std::chrono::milliseconds kEscDelay{25};

  KeyDecoder() = default;
  explicit KeyDecoder(std::vector<LearnedKey> learned);

  // Drops every byte held, decided or not; the learned keys stay.
  void Clear();

  void Feed(std::string_view bytes, Time now);

  // The next whole key or click, if one can be told at this time.
  std::optional<Input> Next(Time now);

  // When the bytes held back (a lone Esc, half a sequence) will be decided if nothing more
  // comes; nothing when no bytes are held.
  std::optional<Time> Deadline() const;

 private:
  void Drop(size_t count);

  std::vector<LearnedKey> learned_;
  std::string bytes_;
  std::vector<Time> times_;  // arrival time of each byte in bytes_
};

}  // namespace tova
