# Sourced by end-to-end tests that wait for a game to be well under way: an output the game
# has open is looked at through /proc, whatever name its temporary file has (or none).

# open_file_has PID FOLDER PATTERN: a file of FOLDER that process PID has open holds a line
# matching PATTERN (grep -E).
open_file_has() {
  local fd
  for fd in /proc/"$1"/fd/*; do
    [[ $(readlink "$fd" 2>/dev/null) == "$2"/* ]] || continue
    grep -qE -- "$3" "$fd" 2>/dev/null && return 0
  done
  return 1
}

# hidden_files FOLDER: the temporary files left in FOLDER, one a line (none: nothing).
hidden_files() { find "$1" -name '.*' -type f; }
