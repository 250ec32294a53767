#pragma once
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/ui/Image.h"
#include "platform/input/InputKeys.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

class Image;
class Text;

// A one-line text entry. Pressing it (or Select / ActivateInputField) focuses it; typed
// text from the platform goes in at the caret, backspace and delete remove a character,
// Return ends the edit, and so does selecting something else. onValueChanged follows
// every change of the value; a handler may rewrite the value (field->text(...)) and is not
// called again for that rewrite. onEndEdit reports the value when editing stops. Typed
// control characters, and characters the label's font can't draw, are left out.
class InputField : public Selectable {
public:
    InputField();
    ~InputField() override;

    const std::string& text() const { return m_text; }
    // Sets the value (cut to characterLimit); raises onValueChanged when it changed.
    void text(std::string value);
    void SetTextWithoutNotify(std::string value);

    // Characters (code points) at most; 0 for no limit.
    int characterLimit() const { return m_characterLimit; }
    void characterLimit(int value);

    Text* textComponent() const { return m_textComponent.get(); }
    void textComponent(Text* value);
    // Shown while the value is empty.
    Graphic* placeholder() const { return m_placeholder.get(); }
    void placeholder(Graphic* value);

    // Caret, as a byte index into the value (always at a character boundary).
    size_t caretPosition() const { return m_caret; }
    void caretPosition(size_t value);
    // Blinks per second; 0 keeps it steady.
    float caretBlinkRate() const { return m_blinkRate; }
    void caretBlinkRate(float value) { m_blinkRate = value < 0.0f ? 0.0f : value; }
    float caretWidth() const { return m_caretWidth; }
    void caretWidth(float value) { m_caretWidth = value < 1.0f ? 1.0f : value; }
    // Whether the caret shows now (focused and in the visible half of a blink).
    bool caretVisible() const;

    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    // From the event system while focused.
    void ProcessText(std::string_view utf8);
    void ProcessKey(EditKey key);

    void OnPointerDown(const PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    void OnVisualUpdate() override;

private:
    bool SetText(std::string value, bool notify);
    bool Drawable(char32_t codepoint) const;
    void Insert(std::string_view character);
    void SendValueChanged();
    void UpdateLabel();
    void UpdateCaret();

    std::string m_text;
    int m_characterLimit = 0;
    Ref<Text> m_textComponent;
    Ref<Graphic> m_placeholder;
    Ref<Image> m_caretImage;
    size_t m_caret = 0;
    float m_blinkRate = 0.85f;
    float m_caretWidth = 4.0f;
    double m_blinkStart = 0.0;
    bool m_focused = false;
    bool m_notifying = false;
};

} // namespace Platform::UI
