# Sourced by the scripts. kiv_own_display [WIDTHxHEIGHT]: when DISPLAY is not set, starts an Xvfb
# display of the script's own (the first free number from 99, 1280x1024 unless a size is given),
# exports DISPLAY and sets xvfb_pid, which the script stops at its end; waits until the display
# takes connections.
kiv_own_display() {
  local size=${1:-1280x1024}
  [ -n "${DISPLAY:-}" ] && return 0
  local display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$display
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
}
