# Sourced by the scripts that run the Windows build under Wine: private X
# servers, and on exit, however the script ends, the end of those servers, of
# the Wine servers of the prefixes it used and of the command it was waiting for.
#
#   xserver_start [WxH] [VAR]   starts Xvfb on a free display (1280x1024 unless given)
#                               and exports DISPLAY, or VAR if given, as that display;
#                               called again, it starts one more server
#   xserver_stop                all of the above now (the exit does it too)
#   xserver_stop_wine PREFIX... the Wine servers of these prefixes are killed on exit
#   xserver_wait COMMAND...     runs a command in a process group of its own and waits
#                               for it, so that an interrupt ends all it started too

_xserver_pids=()
_xserver_dirs=()
_xserver_child=
_xserver_prefixes=()
_xserver_display=${DISPLAY:-}

xserver_stop() {
  local prefix pid
  if [ -n "$_xserver_child" ]; then
    kill -TERM -- "-$_xserver_child" 2>/dev/null
    wait "$_xserver_child" 2>/dev/null
  fi
  for prefix in "${_xserver_prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k 2>/dev/null
  done
  # Killing the server closes its clients first; waiting keeps a leftover from
  # being seen by whatever runs next.
  for prefix in "${_xserver_prefixes[@]}"; do
    WINEPREFIX=$prefix timeout 10 wineserver -w 2>/dev/null
  done
  for pid in "${_xserver_pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  if [ ${#_xserver_pids[@]} -gt 0 ]; then
    if [ -n "$_xserver_display" ]; then export DISPLAY=$_xserver_display; else unset DISPLAY; fi
  fi
  [ ${#_xserver_dirs[@]} -eq 0 ] || rm -rf "${_xserver_dirs[@]}"
  _xserver_pids=() _xserver_dirs=() _xserver_child= _xserver_prefixes=()
}

trap xserver_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

xserver_start() {
  local dir pid
  dir=$(mktemp -d)
  _xserver_dirs+=("$dir")
  # Xvfb picks the display itself and writes its number once it takes clients.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp \
    3>"$dir/display" >"$dir/log" 2>&1 &
  pid=$!
  _xserver_pids+=("$pid")
  local display= _
  for _ in $(seq 100); do
    display=$(head -n 1 "$dir/display")
    [[ $display =~ ^[0-9]+$ ]] && break
    display=
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ] || ! xdpyinfo -display ":$display" >/dev/null 2>&1; then
    echo "xserver: Xvfb did not come up${display:+ on :$display}:" >&2
    cat "$dir/log" >&2
    return 1
  fi
  export "${2:-DISPLAY}=:$display"
}

xserver_stop_wine() {
  _xserver_prefixes+=("$@")
}

xserver_wait() {
  local status
  setsid "$@" &
  _xserver_child=$!
  wait "$_xserver_child"
  status=$?
  _xserver_child=
  return "$status"
}
