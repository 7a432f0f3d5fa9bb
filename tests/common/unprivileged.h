#pragma once

#include <functional>

// Runs a check as an ordinary user. File rights mean nothing to root, so a
// suite that runs as root (containers, CI) forks, drops to the "nobody" user
// in the child and runs the check there; an ordinary user runs it directly.
// Returns the check's result (false when the child could not be run).
// Paths the check uses must be reachable by any user.
bool runUnprivileged(const std::function<bool()> &check);
