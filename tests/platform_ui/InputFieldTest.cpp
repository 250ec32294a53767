/*
 * Drives a text field through queued pointer, text and key input and checks its value, its label
 * and the events it raises. The fixture builds one field on a canvas and records each
 * value-changed and end-edit event in order. Tests queue input, deliver it, then compare the
 * field's state with those two logs. Focus comes first: typed text reaches the field only after a
 * tap or an activating call, and is dropped once the edit has ended.
 */
#include "UiTestSupport.h"

#include <algorithm>
#include <cctype>

#include "platform/text/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

using namespace UiTest;

class InputFieldTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        Canvas* canvas = MakeCanvas();
        // Offset 200 up from the canvas centre (540, 960), so the field's middle is at (540,
        // 1160), the point the tests tap.
        RectTransform* rt = Box("Name", canvas->transform(), {0, 200}, {600, 100});
        ImageOn(rt);
        field = rt->gameObject()->AddComponent<InputField>();
        label = FullScreen("Label", rt)->gameObject()->AddComponent<Text>();
        // The label fills the field, so it must not take the press meant for the image behind it.
        label->raycastTarget(false);
        placeholder = FullScreen("Placeholder", rt)->gameObject()->AddComponent<Text>();
        placeholder->text("Enter a name");
        field->textComponent(label);
        field->placeholder(placeholder);
        changed = field->onValueChanged.Subscribe([this](const std::string& v) { values.push_back(v); });
        ended = field->onEndEdit.Subscribe([this](const std::string& v) { endings.push_back(v); });
    }
    // The whole string is queued before delivery, so one call can carry several characters, or a
    // newline followed by more text.
    void Type(std::string_view text) {
        Input::PushText(text);
        Deliver();
    }
    void Key(EditKey key) {
        Input::PushEditKey(key);
        Deliver();
    }

    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    // Both logs run on through a whole test, so sizes checked late are running totals; each test
    // starts with empty ones.
    std::vector<std::string> values, endings;
    Subscription changed, ended;
};

TEST_F(InputFieldTest, TypingGoesInOnlyWhileFocused) {
    Type("ignored");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(placeholder->enabled());

    Tap({540, 1160});  // on the field
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(field->caretVisible());
    Type("ab");
    Type("c");
    EXPECT_EQ(field->text(), "abc");
    EXPECT_EQ(label->text(), "abc");
    EXPECT_FALSE(placeholder->enabled());
    // "ab" came in one push but still raised an event for each character.
    EXPECT_EQ(values, (std::vector<std::string>{"a", "ab", "abc"}));

    // From "abc": "ab", caret before b, "aéb", then from the end "aé" and "a". Deleting a byte
    // instead of a character would leave half of the é.
    Key(EditKey::Backspace);
    Key(EditKey::Left);
    Type("é");  // two bytes, one character
    Key(EditKey::End);
    Key(EditKey::Backspace);
    Key(EditKey::Backspace);
    EXPECT_EQ(field->text(), "a");
    Key(EditKey::Home);
    Key(EditKey::Backspace);  // nothing before the caret
    EXPECT_EQ(field->text(), "a");
    EXPECT_EQ(values.back(), "a");
    EXPECT_TRUE(endings.empty());
}

TEST_F(InputFieldTest, CharacterLimitCountsCharacters) {
    field->characterLimit(4);
    field->ActivateInputField();
    Type("ñandú!");  // code points, not bytes
    EXPECT_EQ(field->text(), "ñand");
    Key(EditKey::Backspace);
    // Backspace left "ñan", so one place is free: x takes it, y and z are dropped.
    Type("xyz");
    EXPECT_EQ(field->text(), "ñanx");
    // Values set from code are cut too; lowering the limit cuts the value.
    field->text("abcdefgh");
    EXPECT_EQ(field->text(), "abcd");
    field->characterLimit(2);
    EXPECT_EQ(field->text(), "ab");
    // Cutting the value by lowering the limit raises a change event too.
    EXPECT_EQ(values.back(), "ab");
}

TEST_F(InputFieldTest, ControlsAndCharactersTheFontCantDrawAreLeftOut) {
    // Without a font there are no glyphs to tell drawable characters from the rest.
    ASSERT_FALSE(label->font().empty()) << "the game's font is missing";
    field->ActivateInputField();
    // Tab, a C1 control, DEL and a bicycle the font has no glyph for, among drawable ones.
    Type("a\tb\xC2\x85\x7F\xF0\x9F\x9A\xB2\xC3\xA9!");
    EXPECT_EQ(field->text(), "ab\xC3\xA9!");
    EXPECT_EQ(values.size(), 4u) << "no change for a character left out";
}

TEST_F(InputFieldTest, EnterOrSelectingElsewhereEndsTheEdit) {
    field->Select();
    field->ActivateInputField();
    field->text("");
    Type("Bob");
    Key(EditKey::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(field->caretVisible());
    EXPECT_EQ(endings, (std::vector<std::string>{"Bob"}));
    Type("more");  // no longer focused
    EXPECT_EQ(field->text(), "Bob");

    // A newline in typed text ends it the same way.
    field->ActivateInputField();
    // The caret starts after "Bob", so "by" is appended. The rest of the push after the newline is
    // dropped.
    Type("by\nignored");
    EXPECT_EQ(endings.back(), "Bobby");
    EXPECT_EQ(field->text(), "Bobby");

    // Pressing elsewhere deselects and ends the edit; pressing another selectable too.
    field->ActivateInputField();
    Tap({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(endings.size(), 3u);
    field->ActivateInputField();
    // A sibling of the field, centred at y = 960 - 300 = 660 and so clear of it.
    RectTransform* rt = Box("Ok", field->transform()->parent(), {0, -300}, {200, 100});
    ImageOn(rt);
    Button* ok = rt->gameObject()->AddComponent<Button>();
    Tap({540, 660});
    EXPECT_EQ(Events().currentSelectedGameObject(), ok->gameObject());
    EXPECT_EQ(endings.size(), 4u);

    // Switching the field off while editing ends the edit.
    field->ActivateInputField();
    field->gameObject()->SetActive(false);
    EXPECT_EQ(endings.size(), 5u);
}

TEST_F(InputFieldTest, AValueChangedHandlerMayRewriteTheValue) {
    int calls = 0;
    Subscription upper = field->onValueChanged.Subscribe([this, &calls](const std::string& v) {
        ++calls;
        std::string up = v;
        // toupper needs a value in unsigned char range, and a plain char may be negative.
        std::transform(up.begin(), up.end(), up.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        field->text(up);
    });
    field->ActivateInputField();
    Type("bob");
    EXPECT_EQ(field->text(), "BOB");
    EXPECT_EQ(label->text(), "BOB");
    EXPECT_EQ(calls, 3);  // once per typed character, not again for the rewrite
    // The caret must stay behind the typed character through each rewrite ("B", "BO", "BOB"), or
    // the next one would go in at the wrong place.
    EXPECT_EQ(field->caretPosition(), 3u);
    Key(EditKey::Return);
    EXPECT_EQ(endings, (std::vector<std::string>{"BOB"}));
}

TEST_F(InputFieldTest, NotInteractableFieldsDoNotFocus) {
    field->interactable(false);
    // Both ways in are tried, the tap and the direct call, and neither may give focus.
    Tap({540, 1160});
    field->ActivateInputField();
    EXPECT_FALSE(field->isFocused());
    Type("x");
    EXPECT_EQ(field->text(), "");
}
