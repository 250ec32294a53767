#pragma once
#include <string>
#include <vector>

#include "platform/services/RatingPrompt.h"

namespace Platform {

// The rating prompt without a browser: says in the log what it would open, and keeps it.
class HeadlessRatingPrompt : public RatingPrompt {
public:
    void Initialize(const RatingPromptSettings& given) override {
        RatingPrompt::Initialize(given);
        ++initializeCount;
    }

    int initializeCount = 0;
    std::vector<std::string> opened;

protected:
    void OpenAddress(const std::string& address) override;
};

} // namespace Platform
