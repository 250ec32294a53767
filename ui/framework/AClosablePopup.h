#pragma once
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "ui/framework/AUIPopup.h"

namespace Brindo::UI {

class PushButton;

// A popup the player may close: by its close button, or by the back key.
class AClosablePopup : public AUIPopup {
public:
    // Authored; may be absent.
    Platform::Ref<PushButton> m_closeButton;
    PushButton* closeButton() const { return m_closeButton.get(); }

    void Awake() override;
    bool IsClosable() const override { return true; }
    void OnDestroy() override;
    virtual void OnCloseButtonPressed();

private:
    Platform::Subscription m_closeClick;
};

} // namespace Brindo::UI
