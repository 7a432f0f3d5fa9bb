#pragma once

#include <QtCore/QString>

#include <functional>

// Runs a check as an ordinary user. File rights mean nothing to root, so a
// suite that runs as root (containers, CI) forks, drops to the "nobody" user
// in the child and runs the check there; an ordinary user runs it directly.
// Returns the check's result (false when the child could not be run).
// Paths the check uses must be reachable by any user.
bool runUnprivileged(const std::function<bool()> &check);

// Makes the calling process (root) the "nobody" user, with nobody's group
// and no supplementary groups (root's group would still let it write where
// the group may); false when a step fails.
bool becomeOrdinaryUser();

// Lets any user pass through the folder (search, not list), as the paths a
// check of runUnprivileged uses must be reachable.
bool letAnyUserPass(const QString &folder);

// The rows of a table over the umask of an ordinary user (a column "mask"):
// one that leaves a new file write only (0577), read only (0222), to its
// owner alone (0077), and every right (0).
void addUmaskRows();
