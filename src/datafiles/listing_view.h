#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace tova {

// Writes the output of a directory listing into the screen as teletype text in the current
// text colour, scrolling past the last row. Each line end returns to the first column, and
// UTF-8 names become their code page 437 bytes; output may arrive in pieces of any size.
class ListingView {
 public:
  explicit ListingView(Screen& screen) : screen_(screen) {}
  void Add(std::string_view output);
  // Writes what is left of an unfinished last line.
  void Finish();

 private:
  void Write(std::string_view utf8);

  Screen& screen_;
  std::string pending_;
};

// Clears nothing: lists dir through the session's lister from the cursor on, and when the
// listing cannot be run says so on the screen, naming drive letter.
void ShowListing(Session& session, char letter, const std::filesystem::path& dir);

}  // namespace tova
