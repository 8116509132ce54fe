#pragma once

#include <algorithm>

// The exit status of every ridudo-cli command, by one rule:
//   0  done; for check, every file reports "No errors found."
//   1  what was read was found wanting, or the work was refused: problems
//      found, a map file that ended early, a scenario's map missing where
//      the command needs it, a save, a result or an output refused
//   2  what cannot be read (a missing or unreadable file, a file that is not
//      a map or a scenario, the block catalogue) and wrong arguments
// A command given several files ends with the worst status among them.
namespace ExitStatus {

constexpr int kDone = 0;
constexpr int kWanting = 1;
constexpr int kUnreadable = 2;
constexpr int kWrongArguments = 2;

// The status of a command whose files so far gave a and b.
constexpr int Worst(int a, int b) {
    return std::max(a, b);
}

}  // namespace ExitStatus
