/*
 * Logs each address in place of opening it, and keeps them in call order.
 */
#include "platform/services/HeadlessRatingPrompt.h"

#include "platform/core/Log.h"

namespace Platform {

void HeadlessRatingPrompt::OpenAddress(const std::string& address) {
    Log::Info("Rating prompt - opens " + address);
    opened.push_back(address);
}

} // namespace Platform
