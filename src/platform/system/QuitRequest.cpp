/*
 * Holds one process-wide quit flag that stays set from a request until it is cleared.
 */
#include "platform/system/QuitRequest.hpp"

namespace yorunagi::platform {
namespace {
bool requested = false;
}

void QuitRequest::Request() { requested = true; }
bool QuitRequest::IsRequested() { return requested; }
void QuitRequest::Clear() { requested = false; }

}  // namespace yorunagi::platform
