/*
 * Scans the process status text key by key for the peak figure and turns its kilobytes into
 * megabytes.
 */
#include "platform/memory_stats.h"

#include <fstream>
#include <string>

namespace engine {

double peakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      double kb = 0;
      if (status >> kb) return kb / 1024;
      return -1;
    }
    status.ignore(4096, '\n');
  }
  return -1;
}

}  // namespace engine
