#pragma once
// OpenGL drivers allocate on first use of each state and keep it until the process ends,
// behind frames a leak checker can't walk. Calls into the driver sit inside one of these
// so sanitizer builds report only our own leaks. Nothing happens in other builds.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Platform {

class DriverAllocations {
public:
#if defined(__SANITIZE_ADDRESS__)
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#else
    DriverAllocations() {} // user-provided: a scoped guard, not an unused variable
#endif
    DriverAllocations(const DriverAllocations&) = delete;
    DriverAllocations& operator=(const DriverAllocations&) = delete;
};

} // namespace Platform
