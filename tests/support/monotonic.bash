# Deadlines for the tests' waits, on the machine's uptime: bash's SECONDS follows the wall
# clock, and a virtual machine's wall clock brought into step can leap ahead by tens of
# seconds, ending every wait at once.
uptime_seconds() {
  local up rest
  read -r up rest </proc/uptime
  echo "${up%.*}"
}

# wh_wait_for SECONDS COMMAND...: runs COMMAND (in this shell: a function may set variables)
# every 0.1 s until it succeeds; false once SECONDS have passed without that.
wh_wait_for() {
  local end=$(($(uptime_seconds) + $1))
  shift
  until "$@"; do
    (($(uptime_seconds) < end)) || return 1
    sleep 0.1
  done
}
