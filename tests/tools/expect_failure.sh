# For the shell tests: counts in `failures` each command that does not fail with the message that it should give.

# expect_failure MESSAGE COMMAND...
expect_failure() {
  local message=$1 output
  shift
  if output=$("$@" 2>&1); then
    echo "succeeded, but should have said: $message"
  elif [[ $output != *"$message"* ]]; then
    echo "expected: $message"$'\n'"but got: $output"
  else
    return
  fi
  failures=$((failures + 1))
}
