#pragma once
#include <typeindex>

#include "platform/core/Behaviour.h"
#include "platform/core/Object.h"

namespace Brindo::UI {

class AUIManager;

// Base of the overlays that lie over every screen (the money display): shown and hidden
// by the interface manager, which registers each under its own class.
class AUITopCanvas : public Platform::Behaviour {
public:
    virtual bool Visible() const { return m_visible; }
    virtual void Visible(bool value) { m_visible = value; }
    // The overlay's own concrete class: its key in the manager.
    virtual std::type_index GetType() const { return typeid(*this); }

    void SetUIManager(AUIManager* manager);
    AUIManager* UIManager() const;

protected:
    bool m_visible = false;

private:
    Platform::Ref<AUIManager> m_uiManager;
};

} // namespace Brindo::UI
