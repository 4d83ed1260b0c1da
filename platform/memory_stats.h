#pragma once
// What the process has taken from the system, for the figures we keep an eye on.

namespace engine {

/// The process's peak resident memory in megabytes (VmHWM on Linux); -1 where the system
/// does not tell.
double peakResidentMegabytes();

}  // namespace engine
