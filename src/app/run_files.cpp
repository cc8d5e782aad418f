#include "app/run_files.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "system/output_file.hpp"

namespace wh {
namespace {

struct RunFile {
  std::string role;  // "the trace", "the screenshot of poll 3"
  std::string path;
  bool output;
};

// Who a path is: the device and inode of a file that exists, else its folder's real path and
// its name (a file still to be made).
struct Identity {
  bool exists = false;
  dev_t device = 0;
  ino_t inode = 0;
  std::string name;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identify(const std::string& path) {
  Identity who;
  struct stat info {};
  if (::stat(path.c_str(), &info) == 0) {
    who.exists = true;
    who.device = info.st_dev;
    who.inode = info.st_ino;
    return who;
  }
  char real[PATH_MAX];
  if (::realpath(folderOf(path).c_str(), real) == nullptr) return std::nullopt;
  who.name = std::string(real) + "/" + nameOf(path);
  return who;
}

}  // namespace

void checkRunFiles(const CommandLine& line) {
  std::vector<RunFile> files;
  if (!line.script.empty()) files.push_back({"the script", line.script, false});
  if (!line.replay.empty()) files.push_back({"the replay", line.replay, false});
  if (!line.trace.empty()) files.push_back({"the trace", line.trace, true});
  if (!line.record.empty()) files.push_back({"the recording", line.record, true});
  for (const auto& shot : line.screenshots)
    files.push_back({"the screenshot of poll " + std::to_string(shot.poll), shot.path, true});
  for (const auto& clip : line.clips)
    files.push_back({"the clip of polls " + std::to_string(clip.from) + "-" + std::to_string(clip.to),
                     clip.path, true});

  // Every output can be written where it will go, before anything has started.
  for (const auto& file : files) {
    if (!file.output) continue;
    try {
      OutputFile::check(file.role, file.path);
    } catch (const OutputError& error) {
      throw RunFileError(error.what());
    }
  }

  std::vector<std::optional<Identity>> who;
  who.reserve(files.size());
  for (const auto& file : files) who.push_back(identify(file.path));
  for (std::size_t a = 0; a < files.size(); ++a)
    for (std::size_t b = a + 1; b < files.size(); ++b)
      if (who[a] && who[b] && *who[a] == *who[b])
        throw RunFileError(files[a].role + " " + files[a].path + " and " + files[b].role + " " +
                           files[b].path + " are the same file");
}

}  // namespace wh
