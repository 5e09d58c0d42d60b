# Sourced by the scripts that run the Windows build under Wine: a private X
# server, and on exit, however the script ends, the end of that server, of the
# Wine servers of the prefixes it used and of the command it was waiting for.
#
#   xserver_start [WxH]         starts Xvfb on a free display (1280x1024 unless given)
#                               and exports DISPLAY
#   xserver_stop                all of the above now (the exit does it too)
#   xserver_stop_wine PREFIX... the Wine servers of these prefixes are killed on exit
#   xserver_wait COMMAND...     runs a command in a process group of its own and waits
#                               for it, so that an interrupt ends all it started too

_xserver_pid=
_xserver_dir=
_xserver_child=
_xserver_prefixes=()
_xserver_display=

xserver_stop() {
  local prefix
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
  if [ -n "$_xserver_pid" ]; then
    kill "$_xserver_pid" 2>/dev/null
    wait "$_xserver_pid" 2>/dev/null
    if [ -n "$_xserver_display" ]; then export DISPLAY=$_xserver_display; else unset DISPLAY; fi
  fi
  [ -z "$_xserver_dir" ] || rm -rf "$_xserver_dir"
  _xserver_pid= _xserver_child= _xserver_dir= _xserver_display= _xserver_prefixes=()
}

trap xserver_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

xserver_start() {
  _xserver_display=${DISPLAY:-}
  _xserver_dir=$(mktemp -d)
  # Xvfb picks the display itself and writes its number once it takes clients.
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp \
    3>"$_xserver_dir/display" >"$_xserver_dir/log" 2>&1 &
  _xserver_pid=$!
  local display= _
  for _ in $(seq 100); do
    display=$(head -n 1 "$_xserver_dir/display")
    [[ $display =~ ^[0-9]+$ ]] && break
    display=
    kill -0 "$_xserver_pid" 2>/dev/null || break
    sleep 0.1
  done
  if [ -z "$display" ] || ! xdpyinfo -display ":$display" >/dev/null 2>&1; then
    echo "xserver: Xvfb did not come up${display:+ on :$display}:" >&2
    cat "$_xserver_dir/log" >&2
    return 1
  fi
  export DISPLAY=:$display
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
