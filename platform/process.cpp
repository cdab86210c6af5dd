// The end of the process, the same for every back-end.
#include <cstdio>
#include <cstdlib>

#include "platform/app.h"

namespace plovex {

void End(int code) {
  std::fflush(nullptr);
  std::_Exit(code);
}

}  // namespace plovex
