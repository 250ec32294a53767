#pragma once
#include <exception>
#include <string>

#include "platform/core/Log.h"

namespace Platform::detail {

// Runs game code; an exception it throws is logged and the frame goes on.
template <class F>
void Guard(const char* what, const std::string& who, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string(what) + " of " + who + ": " + e.what());
    } catch (...) {
        Log::Error(std::string(what) + " of " + who + ": unknown exception");
    }
}

} // namespace Platform::detail
