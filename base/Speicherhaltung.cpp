#include "base/Speicherhaltung.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void FreienSpeicherBehalten() {
#if defined(__GLIBC__)
  // Up to this much freed memory stays with the process (a tree of several
  // million triangles frees about 30 MB of branches per rebuild).
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
  mallopt(M_TOP_PAD, 16 << 20);
  // Setting the trim threshold ends glibc's own tuning of this one: blocks
  // up to 32 MB (scratch buffers of the emitters, skeleton pieces) come
  // from the reused heap rather than from fresh pages each time.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}
