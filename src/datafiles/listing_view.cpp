#include "datafiles/listing_view.h"

#include "screen/cp437.h"
#include "session/error_reason.h"

namespace tova {

void ListingView::Add(std::string_view output) {
  pending_.append(output);
  const size_t end = pending_.rfind('\n');
  if (end == std::string::npos) return;
  Write(std::string_view(pending_).substr(0, end + 1));
  pending_.erase(0, end + 1);
}

void ListingView::Finish() {
  Write(pending_);
  pending_.clear();
}

void ListingView::Write(std::string_view utf8) {
  // Add hands on whole lines only, so no character is split between two writes.
  for (char ch : Utf8ToCp437(utf8)) {
    if (ch == '\n') screen_.Teletype("\r");
    screen_.Teletype(std::string_view(&ch, 1));
  }
}

void ShowListing(Session& s, char letter, const std::filesystem::path& dir) {
  // The cleared screen stays in view for as long as the listing takes.
  s.console.Present();
  ListingView view(s.screen());
  Status listed = Status::Because("no directory listing is available");
  if (s.lister) listed = s.lister->List(dir, [&view](std::string_view out) { view.Add(out); });
  view.Finish();
  if (listed.ok()) return;
  if (s.screen().cursor.col != 1) s.screen().Teletype("\r\n");
  s.screen().PrintLine(
      Utf8ToCp437(std::string("UNABLE TO LIST DRIVE ") + letter + ": " + FailureWords(listed)));
}

}  // namespace tova
