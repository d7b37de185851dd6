// Preloaded (LD_PRELOAD) into a program under test whose waits would make
// the test take minutes, such as login's 120 polls two seconds apart: every
// pause through nanosleep or clock_nanosleep ends at once, as if the whole
// time had passed. Built without sanitizers, since it is also loaded into
// the programs the child starts.
#include <time.h>

namespace {

int finished(struct timespec* remaining) {
  if (remaining != nullptr) {
    remaining->tv_sec = 0;
    remaining->tv_nsec = 0;
  }
  return 0;
}

}  // namespace

extern "C" {

int nanosleep(const struct timespec*, struct timespec* remaining) { return finished(remaining); }

int clock_nanosleep(clockid_t, int, const struct timespec*, struct timespec* remaining) {
  return finished(remaining);
}

}  // extern "C"
