// The window icon on macOS: windows keep the icon that the system gives them.
#include "platform/app.h"

namespace plovex {

int SetIcon(TextView, std::intptr_t) { return 0; }

}  // namespace plovex
