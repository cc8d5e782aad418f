# Deadlines for the tests' waits, on the machine's uptime: bash's SECONDS follows the wall
# clock, and a virtual machine's wall clock brought into step can leap ahead by tens of
# seconds, ending every wait at once.
uptime_seconds() {
  local up rest
  read -r up rest </proc/uptime
  echo "${up%.*}"
}
