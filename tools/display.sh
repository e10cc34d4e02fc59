# Sourced by the scripts. kiv_own_display: when DISPLAY is not set, starts an Xvfb display of the
# script's own (the first free number from 99), exports DISPLAY and sets xvfb_pid, which the
# script stops at its end; waits until the display takes connections.
kiv_own_display() {
  [ -n "${DISPLAY:-}" ] && return 0
  local display=99
  while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
    display=$((display + 1))
  done
  Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  xvfb_pid=$!
  export DISPLAY=:$display
  for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X$display" ] && break; sleep 0.1; done
}
