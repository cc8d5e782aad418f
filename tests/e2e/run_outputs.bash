# Sourced by end-to-end tests of what a run leaves behind. An output the game has open is looked
# at through /proc, whatever name its temporary file has (or none), to see the game under way.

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

# cut_short FILE: the recording FILE ends as a run cut short does, with its `polls N` line and
# its `end` line (`end cut`, or `end victory` once the battle was won); prints N.
cut_short() {
  [[ -f $1 ]] || return 1
  local polls end
  polls=$(tail -n 2 "$1" | head -n 1)
  end=$(tail -n 1 "$1")
  [[ $polls =~ ^polls\ ([0-9]+)$ && $end =~ ^end\ (cut|victory)\ kills\ [0-9]+\ frames\ [0-9]+$ ]] || return 1
  echo "${polls#polls }"
}
