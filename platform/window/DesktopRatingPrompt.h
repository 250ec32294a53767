#pragma once
#include "platform/services/RatingPrompt.h"

namespace Platform {

// The rating prompt on the desktop: a positive answer opens the address in the system's
// browser.
class DesktopRatingPrompt : public RatingPrompt {
protected:
    void OpenAddress(const std::string& address) override;
};

} // namespace Platform
