# Sourced: start_xvfb [SCREEN] starts Xvfb (SCREEN as Xvfb takes it, 1024x768x24
# unless given) on a display number nobody uses, exports DISPLAY and leaves its
# process id in xvfb_pid.
start_xvfb() {
  local n screen=${1:-1024x768x24}
  for n in $(seq 91 199); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
      [ -e "/tmp/.X11-unix/X$n" ] && { export DISPLAY=":$n"; return 0; }
      kill -0 "$xvfb_pid" 2>/dev/null || break
      sleep 0.05
    done
    kill "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=
  done
  echo "No free X display for Xvfb" >&2
  return 1
}
