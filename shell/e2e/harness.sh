# End-to-end harness: runs the real flox binary in a real terminal (a private
# tmux server), in a temporary working directory with its own FLOX.CFG.
#
# A walk is a bash script shell/e2e/<name>_e2e.sh that CTest runs with the
# path of the flox binary as its only argument:
#
#   source "$(dirname "$0")/harness.sh" "$1"
#   e2e_copy_demo                 # or e2e_write_config 'BOSS 2:2410/100' ...
#   e2e_start                     # 80x25 by default
#   e2e_wait_for "Zieladresse: "
#   e2e_keys x E
#   e2e_expect_exit 0
#   e2e_pass
#
# Waits poll the pane with a deadline; there are no fixed sleeps.

set -u

E2E_BIN=$(readlink -f "${1:?usage: <walk>_e2e.sh path/to/flox}")
E2E_SOURCE=${FLOX_SOURCE_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)}
E2E_ROOT=$(mktemp -d "${TMPDIR:-/tmp}/flox-e2e.XXXXXX")
E2E_WORK=$E2E_ROOT/work          # the program's directory and current directory
E2E_STATE=$E2E_ROOT/state        # harness files, never seen by the program
E2E_SOCKET=flox-e2e-$$-$RANDOM
E2E_TIMEOUT=${E2E_TIMEOUT:-15}
export LANG=C.UTF-8 LC_ALL=C.UTF-8
mkdir -p "$E2E_WORK" "$E2E_STATE"
cp "$E2E_BIN" "$E2E_WORK/flox"

e2e_tmux() { tmux -L "$E2E_SOCKET" -f /dev/null "$@"; }

# Opens the session "main" of COLS x ROWS in DIR running COMMAND, after
# ending the one before. The server is told to stay when its last session
# ends: otherwise a session ended by the walk (a pane killed, a session
# killed) lets the server exit on its own time, and the next new-session can
# reach the server while it goes ("server exited unexpectedly"). The
# records of the session before (exit code, terminal state) are removed.
e2e_new_session() {
  local cols=$1 rows=$2 dir=$3 command=$4
  e2e_tmux start-server \; set-option -g exit-empty off
  e2e_end_session
  rm -f "$E2E_STATE/exit" "$E2E_STATE/stty"
  e2e_tmux new-session -d -s main -x "$cols" -y "$rows" -c "$dir" "$command"
  e2e_tmux set-option -t main status off >/dev/null
  e2e_tmux resize-window -t main -x "$cols" -y "$rows" >/dev/null 2>&1 || true
}

# Ends the terminal and its server, runs the command given (what a walk must
# undo before its files can go, such as its mounts), then removes the files.
e2e_cleanup() {
  e2e_end_session
  e2e_tmux kill-server >/dev/null 2>&1
  (($# == 0)) || "$@"
  rm -rf "$E2E_ROOT"
}
trap e2e_cleanup EXIT

# Copies the demo setup (demo/) into the working directory.
e2e_copy_demo() {
  cp -r "$E2E_SOURCE/demo/." "$E2E_WORK/"
}

# Writes FLOX.CFG from its arguments, one line each, with CR LF line ends.
e2e_write_config() {
  printf '%s\r\n' "$@" > "$E2E_WORK/FLOX.CFG"
}

# Starts ./flox in the working directory in a terminal of COLS x ROWS
# (default 80x25). Further arguments are NAME=VALUE pairs for its environment
# (for example TERM=linux or NO_COLOR=1).
e2e_start() {
  local cols=${1:-80} rows=${2:-25}
  shift 2 2>/dev/null || shift $#
  local envs=""
  local kv
  for kv in "$@"; do envs+=" $(printf '%q' "$kv")"; done
  e2e_new_session "$cols" "$rows" "$E2E_WORK" \
    "env$envs ./flox; echo \$? > '$E2E_STATE/exit'; sleep 3600"
}

# Ends the session "main": a flox still running in it gets SIGTERM and is
# waited for (SIGKILL after the timeout), then the session is closed. Closing
# the terminal under a running flox would end it by the hangup instead, and a
# sanitizer build's leak check can then spin forever in a process nobody
# waits for, slowing every later test; walks that mean to take the terminal
# away do that themselves.
e2e_end_session() {
  local pane pid panes=() pids=()
  for pane in $(e2e_tmux list-panes -s -t main -F '#{pane_pid}' 2>/dev/null); do
    panes+=("$pane")
    for pid in $(pgrep -P "$pane" -x flox); do pids+=("$pid"); done
  done
  ((${#pids[@]} == 0)) || kill -TERM "${pids[@]}" 2>/dev/null
  e2e_await_end "${pids[@]}"
  e2e_tmux kill-session -t main >/dev/null 2>&1
  # The panes' shells too, so none records an exit code after this.
  e2e_await_end "${panes[@]}"
  return 0
}

# Waits for the processes to end, killing what still runs after the timeout.
e2e_await_end() {
  local pid deadline=$((SECONDS + E2E_TIMEOUT))
  for pid in "$@"; do
    while kill -0 "$pid" 2>/dev/null && ((SECONDS <= deadline)); do sleep 0.05; done
    kill -KILL "$pid" 2>/dev/null
  done
  return 0
}

# Sends keys by tmux names (Enter, Escape, F1, Up, Down, NPage, PPage, Home,
# End, IC, DC, BSpace, C-c, or plain characters).
e2e_keys() { e2e_tmux send-keys -t main "$@"; }
# Types a text literally.
e2e_type() { e2e_tmux send-keys -t main -l "$1"; }
# Resizes the terminal.
e2e_resize() { e2e_tmux resize-window -t main -x "$1" -y "$2"; }
# The process id of the flox this walk started (a child of its pane's shell),
# so a signal never reaches anybody else's flox.
e2e_flox_pid() {
  local pane
  pane=$(e2e_tmux list-panes -t main -F '#{pane_pid}' | head -n 1)
  pgrep -P "$pane" -x flox | head -n 1
}
# Sends a signal to the running flox of this walk.
e2e_signal() {
  local pid
  pid=$(e2e_flox_pid)
  [[ -n "$pid" ]] || e2e_fail "no flox runs to signal"
  kill "-$1" "$pid"
}

# Prints the visible screen.
e2e_screen() { e2e_tmux capture-pane -p -t main; }

e2e_fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  e2e_screen >&2 || true
  echo "----------------" >&2
  exit 1
}

# Runs the command (with its arguments) until it succeeds, every 0.1 s; fails
# the walk with the message when the timeout (seconds) passes first.
e2e_poll() {
  local timeout=$1 message=$2
  shift 2
  local deadline=$((SECONDS + timeout))
  while ((SECONDS <= deadline)); do
    "$@" && return 0
    sleep 0.1
  done
  e2e_fail "$message"
}

# True when the screen contains the text (a fixed string).
e2e_screen_has() { e2e_screen | grep -qF -- "$1"; }
# True when the screen does not contain the text.
e2e_screen_lacks() { ! e2e_screen_has "$1"; }
# True when the screen differs from the text (an earlier e2e_screen).
e2e_screen_differs() { [[ "$(e2e_screen)" != "$1" ]]; }
# True when the screen row (1-based) equals the text, trailing blanks ignored.
e2e_row_is() { [[ "$(e2e_screen | sed -n "${1}p" | sed 's/[[:space:]]*$//')" == "$2" ]]; }

# Waits until the screen contains the text.
e2e_wait_for() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "timed out waiting for: $1" e2e_screen_has "$1"
}

# Waits until the screen no longer contains the text.
e2e_wait_gone() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "timed out waiting for this to disappear: $1" e2e_screen_lacks "$1"
}

# Waits until the screen row (1-based) equals the text, trailing blanks ignored.
e2e_wait_row() {
  e2e_poll "${3:-$E2E_TIMEOUT}" "timed out waiting for row $1 to read: $2" e2e_row_is "$1" "$2"
}

# Waits until the screen differs from the text given (an earlier e2e_screen).
e2e_wait_changed() {
  e2e_poll "${2:-$E2E_TIMEOUT}" "timed out waiting for the screen to change" e2e_screen_differs "$1"
}

# Waits until flox has ended and checks its exit code.
e2e_expect_exit() {
  local want=$1
  e2e_poll "${2:-$E2E_TIMEOUT}" "flox did not end" test -s "$E2E_STATE/exit"
  local got
  got=$(cat "$E2E_STATE/exit")
  [[ "$got" == "$want" ]] || e2e_fail "exit code $got, expected $want"
}

# Checks a file's exact bytes against a printf format (use \r\n for CR LF).
e2e_expect_file() {
  local path=$1 format=$2
  [[ -f "$path" ]] || e2e_fail "missing file $path"
  local want got
  want=$(printf "$format" | od -An -c)
  got=$(od -An -c < "$path")
  [[ "$want" == "$got" ]] || e2e_fail "file $path differs:
expected:$want
got:     $got"
}

e2e_pass() {
  echo "PASS: $(basename "$0")"
  exit 0
}
