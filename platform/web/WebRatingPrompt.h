#pragma once
#include "platform/services/RatingPrompt.h"

namespace Platform {

// The rating prompt in the browser: a positive answer opens the address in a new tab.
class WebRatingPrompt : public RatingPrompt {
protected:
    void OpenAddress(const std::string& address) override;
};

} // namespace Platform
