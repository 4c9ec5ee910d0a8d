#pragma once

#include <functional>
#include <string>

namespace tova::test {

// Runs probe in a forked child and returns the text it returned, or a line saying how the
// child ended otherwise. With asNobody, and when this process is root, the child first drops
// to user and group 65534, so that root's files are closed to it as to any other user;
// without root no drop is possible and the child runs as this user.
std::string RunInChild(const std::function<std::string()>& probe, bool asNobody);

inline constexpr unsigned kNobody = 65534;

// Drops this process to user and group 65534 when it is root; true when it runs as another user
// than root afterwards.
bool DropToNobody();

}  // namespace tova::test
