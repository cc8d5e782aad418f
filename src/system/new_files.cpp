/*
 * Claims free names through system calls that themselves fail on a taken name, so no separate
 * existence check can go stale.
 */
#include "system/new_files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cerrno>

#include "system/output_file.hpp"

namespace wh {

int moveToFreeName(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // Only an unsupported flag or call leads to the hard link; EEXIST returns at once.
  if (errno != EINVAL && errno != ENOSYS) return errno;
#endif
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

std::string writeUnderFreeName(const std::string& what, std::string_view bytes,
                               const std::function<std::string(int)>& name, int tries) {
  OutputFile file(what, name, tries);
  file.write(bytes);
  file.commit();
  // Read after commit, which settles the name: with name(0) taken and name(1) free, this is
  // name(1).
  return file.path();
}

}  // namespace wh
