/*
 * Edits one line of UTF-8 text with a byte-index caret and mirrors it into a label, a placeholder
 * and a caret image. Typed text passes through ProcessText, which filters it and hands single
 * characters to Insert; editing keys go through ProcessKey, and values assigned from code through
 * SetText. An edit changes the value and caret first, then the visuals through UpdateLabel, and
 * then raises onValueChanged, so a handler finds the field already in step. Both input functions
 * do nothing without focus, which ActivateInputField gives and DeactivateInputField takes away.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/text/Font.h"
#include "platform/text/Utf8.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace Platform::UI {

namespace {

using Utf8::IsContinuation;

// Skips UTF-8 continuation bytes, so a two-byte letter followed by a one-byte one counts as 2, not
// 3.
size_t CountCharacters(std::string_view s) {
    size_t n = 0;
    for (char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

// The value cut after `limit` characters (no cut for 0).
void Limit(std::string& s, int limit) {
    if (limit <= 0) return;
    size_t count = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        if (IsContinuation(s[i])) continue;
        // With a limit of 2 and three one-byte characters, count is 2 at i = 2 and the string is
        // cut there. The cut falls on a character's first byte, so no character is split.
        if (count == size_t(limit)) {
            s.resize(i);
            return;
        }
        ++count;
    }
}

size_t PreviousBoundary(std::string_view s, size_t i) {
    if (i == 0) return 0;
    --i;
    while (i > 0 && IsContinuation(s[i])) --i;
    return i;
}

size_t NextBoundary(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    ++i;
    while (i < s.size() && IsContinuation(s[i])) ++i;
    return i;
}

// Steps back to the first byte of the character that holds i: inside a three-byte character at
// bytes 4 to 6, index 6 becomes 4. Anything past the end becomes the size.
size_t SnapToBoundary(std::string_view s, size_t i) {
    if (i >= s.size()) return s.size();
    while (i > 0 && IsContinuation(s[i])) --i;
    return i;
}

} // namespace

InputField::InputField() = default;
InputField::~InputField() = default;

void InputField::text(std::string value) { SetText(std::move(value), true); }

void InputField::SetTextWithoutNotify(std::string value) { SetText(std::move(value), false); }

bool InputField::SetText(std::string value, bool notify) {
    Limit(value, m_characterLimit);
    if (value == m_text) return false;
    // Read before m_text is replaced. A caret at the old end moves to the new end; one inside the
    // text keeps its byte index, snapped back to a character start in the new value.
    const bool caretAtEnd = m_caret >= m_text.size();
    m_text = std::move(value);
    m_caret = caretAtEnd ? m_text.size() : SnapToBoundary(m_text, m_caret);
    UpdateLabel();
    if (notify) SendValueChanged();
    return true;
}

void InputField::SendValueChanged() {
    // A handler that rewrites the value is not called again for its own rewrite.
    if (m_notifying) return;
    m_notifying = true;
    // A copy, because a handler may assign the field and replace m_text while others are still
    // reading the event's argument.
    const std::string value = m_text;
    onValueChanged.Raise(value);
    m_notifying = false;
}

void InputField::characterLimit(int value) {
    m_characterLimit = value < 0 ? 0 : value;
    // Runs the current value through the new limit. If nothing is cut, SetText finds it equal and
    // raises no event.
    SetText(m_text, true);
}

void InputField::textComponent(Text* value) {
    m_textComponent = value;
    UpdateLabel();
}

void InputField::placeholder(Graphic* value) {
    m_placeholder = value;
    UpdateLabel();
}

void InputField::caretPosition(size_t value) {
    m_caret = SnapToBoundary(m_text, value);
    // Restarting the blink begins a visible half, so the caret shows right after it moves.
    m_blinkStart = Time::unscaledTimeAsDouble();
    UpdateCaret();
}

bool InputField::caretVisible() const {
    if (!m_focused) return false;
    if (m_blinkRate <= 0.0f) return true;
    // At the default rate of 0.85 a period lasts about 1.18 seconds, and the caret shows for the
    // first 0.59 of it.
    const double period = 1.0 / m_blinkRate;
    const double phase = std::fmod(Time::unscaledTimeAsDouble() - m_blinkStart, period);
    return phase < period * 0.5;
}

void InputField::ActivateInputField() {
    if (m_focused || !isActiveAndEnabled() || !IsInteractable()) return;
    // Set before the selection call, since OnSelect calls this function too and a nested call must
    // return at the check above.
    m_focused = true;
    if (Engine::Current().GetModule<EventSystem>().currentSelectedGameObject() != gameObject())
        Engine::Current().GetModule<EventSystem>().SetSelectedGameObject(gameObject());
    if (!m_focused) return;  // the selection change ended it again
    m_caret = m_text.size();
    m_blinkStart = Time::unscaledTimeAsDouble();
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before onEndEdit is raised, so a handler that deactivates the field again returns at
    // once and the event is not repeated.
    m_focused = false;
    UpdateCaret();
    const std::string value = m_text;
    onEndEdit.Raise(value);
}

void InputField::Insert(std::string_view character) {
    if (m_characterLimit > 0 && CountCharacters(m_text) >= size_t(m_characterLimit)) return;
    m_text.insert(m_caret, character);
    m_caret += character.size();
    m_blinkStart = Time::unscaledTimeAsDouble();
    UpdateLabel();
    SendValueChanged();
}

void InputField::ProcessText(std::string_view utf8) {
    // Focus is tested again for each character, because a line break or a handler run by Insert
    // can end the edit; the rest of the text is then dropped.
    for (size_t pos = 0; pos < utf8.size() && m_focused;) {
        const size_t start = pos;
        const char32_t cp = Utf8::Next(utf8, pos);
        // A genuine U+FFFD takes three bytes in UTF-8, so a replacement that used up one byte
        // stands for bad input, while a typed one goes on to the checks below.
        if (cp == Utf8::kReplacement && pos - start == 1) continue;  // malformed byte
        if (cp == '\n' || cp == '\r') {
            ProcessKey(EditKey::Return);
            continue;
        }
        if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || !Drawable(cp)) continue;  // controls
        Insert(utf8.substr(start, pos - start));
    }
}

bool InputField::Drawable(char32_t codepoint) const {
    const Text* label = m_textComponent.get();
    if (!label) return true;
    // Without a font nothing draws; the value is still worth keeping.
    const Font& font = label->font();
    return font.empty() || font.Find(codepoint) != nullptr;
}

void InputField::ProcessKey(EditKey key) {
    if (!m_focused) return;
    m_blinkStart = Time::unscaledTimeAsDouble();
    switch (key) {
        case EditKey::Backspace:
            if (m_caret > 0) {
                // With a one-byte letter, a two-byte letter and the caret at 3, the boundary is 1:
                // two bytes are erased and the caret lands on 1.
                const size_t from = PreviousBoundary(m_text, m_caret);
                m_text.erase(from, m_caret - from);
                m_caret = from;
                UpdateLabel();
                SendValueChanged();
            }
            break;
        case EditKey::Delete:
            if (m_caret < m_text.size()) {
                const size_t to = NextBoundary(m_text, m_caret);
                m_text.erase(m_caret, to - m_caret);
                UpdateLabel();
                SendValueChanged();
            }
            break;
        case EditKey::Left: m_caret = PreviousBoundary(m_text, m_caret); break;
        case EditKey::Right: m_caret = NextBoundary(m_text, m_caret); break;
        case EditKey::Home: m_caret = 0; break;
        case EditKey::End: m_caret = m_text.size(); break;
        // Returns instead of breaking, as DeactivateInputField has already updated the caret
        // before running its handlers.
        case EditKey::Return: DeactivateInputField(); return;
    }
    UpdateCaret();
}

void InputField::OnPointerDown(const PointerEventData& data) {
    Selectable::OnPointerDown(data);
    ActivateInputField();
}

void InputField::OnSelect() {
    Selectable::OnSelect();
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
    Selectable::OnDeselect();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::UpdateLabel() {
    // The label gets its text before UpdateCaret asks it where the caret stands, or the place
    // would be measured on the old text.
    if (Text* label = m_textComponent.get()) label->text(m_text);
    if (Graphic* p = m_placeholder.get()) p->enabled(m_text.empty());
    UpdateCaret();
}

void InputField::UpdateCaret() {
    Text* label = m_textComponent.get();
    if (!label) return;
    Image* caret = m_caretImage.get();
    const bool show = caretVisible() && label->isActiveAndEnabled();
    if (!caret) {
        // The image is made the first time the caret has to show, so a field that was never
        // focused has none.
        if (!show) return;
        RectTransform* parent = label->rectTransform();
        if (!parent) return;
        GameObject* go = GameObject::Create<RectTransform>(gameObject()->name() + " Caret", parent);
        caret = go->AddComponent<Image>();
        caret->raycastTarget(false);
        m_caretImage = caret;
    }
    if (show) {
        const CaretPlacement place = label->CaretAt(m_caret);
        RectTransform* rt = caret->rectTransform();
        const RectTransform* parent = label->rectTransform();
        // Anchoring to the label's pivot makes anchoredPosition an offset from the label's local
        // origin. With ascent 30 and descent -10 the caret is 40 high and its foot lies 10 below
        // the baseline.
        rt->SetAnchors(parent->pivot(), parent->pivot());
        rt->pivot({0.5f, 0.0f});
        rt->sizeDelta({m_caretWidth, place.ascent - place.descent});
        rt->anchoredPosition({place.x, place.baseline + place.descent});
        caret->color(label->color());
    }
    caret->enabled(show);
}

void InputField::OnVisualUpdate() {
    // Once the image exists it is updated without focus too, which keeps it hidden.
    if (m_focused || m_caretImage) UpdateCaret();
}

} // namespace Platform::UI
