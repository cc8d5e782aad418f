#pragma once
// Files put under a name that nothing has taken: a name taken is never written over, also when
// another program takes it in the same moment.
#include <functional>
#include <string>
#include <string_view>

namespace wh {

// Moves the file `from` to `to` when nothing has that name (renameat2's RENAME_NOREPLACE, or a
// hard link and the old name's removal where the file system has no such rename). Returns 0,
// EEXIST when the name is taken, or the errno of another failure.
int moveToFreeName(const std::string& from, const std::string& to);

// Writes `bytes` to a new file and gives it the first of name(0), name(1), ... up to
// name(`tries` - 1) that nothing has taken; until then it has no name under which it could be
// found half written. Returns the path given. Throws OutputError ("cannot write `what` PATH:
// reason"), leaving nothing behind.
std::string writeUnderFreeName(const std::string& what, std::string_view bytes,
                               const std::function<std::string(int)>& name, int tries);

}  // namespace wh
