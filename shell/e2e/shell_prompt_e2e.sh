#!/usr/bin/env bash
# The shell of menu 4 under bash, for a user whose ~/.bashrc sets PS1, an
# alias and a PROMPT_COMMAND that sets PS1 again before every prompt: the
# prompt stays "[FLOX-Shell]" and the directory, while the alias and the
# rest of the user's settings work. The same under zsh, whose ~/.zshrc sets
# PROMPT and a precmd function that sets PS1. Then sh (dash), which takes PS1
# from the environment.
source "$(dirname "$0")/harness.sh" "$1"
source "$(dirname "$0")/fixtures/walk_helpers.sh"

HOME_DIR=$E2E_ROOT/home
mkdir -p "$HOME_DIR"
cat > "$HOME_DIR/.bashrc" <<'RC'
case $- in *i*) ;; *) return;; esac
PS1='user-prompt\$ '
alias greet='echo "greetings from the user alias"'
export USER_SETTING=kept
PROMPT_COMMAND='PS1="command-prompt> "'
RC

cat > "$HOME_DIR/.zshrc" <<'RC'
PROMPT='user-prompt%# '
alias greet='echo "greetings from the user alias"'
export USER_SETTING=kept
set_user_prompt() { PS1="command-prompt> "; }
precmd_functions+=(set_user_prompt)
RC

shells=(/bin/bash)
[[ -x /usr/bin/zsh ]] && shells+=(/usr/bin/zsh)
shells+=(/bin/sh)
e2e_copy_demo
for shell in "${shells[@]}"; do
  e2e_start 80 25 "HOME=$HOME_DIR" "SHELL=$shell" "TERM=xterm-256color"
  walk_wait_menu
  e2e_keys 4
  e2e_wait_for "[FLOX-Shell] $E2E_WORK>"
  if [[ $shell != /bin/sh ]]; then
    e2e_type 'greet; echo "setting $USER_SETTING"'
    e2e_keys Enter
    e2e_wait_for "greetings from the user alias"
    e2e_wait_for "setting kept"
  fi
  e2e_type 'cd / && echo "now in $PWD"'
  e2e_keys Enter
  e2e_wait_for "now in /"
  e2e_wait_for "[FLOX-Shell] />"
  e2e_screen | grep -q -e "user-prompt" -e "command-prompt" && e2e_fail "$shell: the user's prompt appeared"
  e2e_type exit
  e2e_keys Enter
  walk_wait_menu
  e2e_keys E
  e2e_expect_exit 0
  if [[ $shell == /usr/bin/zsh ]]; then
    left=$(find "${TMPDIR:-/tmp}" -maxdepth 1 -name 'flox-zsh.*' 2>/dev/null)
    [[ -z "$left" ]] || e2e_fail "zsh's start files were left behind: $left"
  fi
done
e2e_pass
