// Reading a script file: a folder, a read error or a file past the size limit is refused; a
// pipe is read to its end.
#include "run/script.hpp"
#include "system/text_file.hpp"

namespace wh {

Script readScriptFile(const std::string& path) {
  std::string text;
  try {
    text = readTextFile(path, kMaxScriptBytes, TextSource::Stream);
  } catch (const TextFileError& error) {
    throw std::runtime_error("cannot read the script " + path + ": " + error.what());
  }
  return parseScriptText(text);
}

}  // namespace wh
