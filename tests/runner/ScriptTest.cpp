/*
 * Covers a run script from its text to the input it causes. The two parser tests feed ParseScript
 * whole scripts and compare either the sorted events or the one error message. The player test
 * goes further: its fixture parses a script, lets a ScriptPlayer act before each frame, and reads
 * back what reached Platform::Input and the hooks as one string per frame. Input and screen size
 * are global, so the fixture sets them up before each test and puts them back after it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/camera/Screen.h"
#include "platform/input/Input.h"
#include "runner/Script.h"
#include "runner/ScriptPlayer.h"

using namespace Runner;
using Kind = ScriptEvent::Kind;

TEST(Script, GoodLines) {
    const ScriptParse s = ParseScript("# a comment\n"
                                      "\n"
                                      "90 drag 540 900 900 900.5 0.5\n"
                                      "10 tap 0 1920\n"
                                      "  10   back  \n"
                                      "60 pause\n"
                                      "70 resume\n"
                                      "95 screenshot shots/ride 1.png  \n"
                                      "96 type  \xC3\xA9lo die \n"
                                      "97 edit backspace\n"
                                      "98 key overlay\n");
    // Both are ASSERTs because the checks below index events 0 to 8 and would read past the end of
    // a shorter list.
    ASSERT_EQ(s.error, "");
    ASSERT_EQ(s.events.size(), 9u);
    // In frame order; lines of one frame as written.
    EXPECT_EQ(s.events[0].kind, Kind::Tap);
    EXPECT_EQ(s.events[0].line, 4);
    // 0 and 1920 are the ends of the allowed ranges, so this also shows that the limits themselves
    // are accepted.
    EXPECT_EQ(s.events[0].from, glm::vec2(0, 1920));
    EXPECT_EQ(s.events[1].kind, Kind::Key);
    EXPECT_EQ(s.events[1].key, Platform::InputKey::Back);
    EXPECT_EQ(s.events[2].kind, Kind::Pause);
    EXPECT_EQ(s.events[3].kind, Kind::Resume);
    const ScriptEvent& drag = s.events[4];
    EXPECT_EQ(drag.kind, Kind::Drag);
    EXPECT_EQ(drag.frame, 90);
    EXPECT_EQ(drag.from, glm::vec2(540, 900));
    EXPECT_EQ(drag.to, glm::vec2(900, 900.5f));
    EXPECT_DOUBLE_EQ(drag.seconds, 0.5);
    EXPECT_EQ(s.events[5].kind, Kind::Screenshot);
    // A file name runs to the end of the line: the space inside it stays, the two after it go.
    EXPECT_EQ(s.events[5].file, "shots/ride 1.png");
    EXPECT_EQ(s.events[6].kind, Kind::Type);
    // Typed text travels in the same field as a screenshot's file name. The spaces around it are
    // trimmed, the one inside is kept, and the two-byte UTF-8 letter comes through unchanged.
    EXPECT_EQ(s.events[6].file, "\xC3\xA9lo die");
    EXPECT_EQ(s.events[7].kind, Kind::Edit);
    EXPECT_EQ(s.events[7].editKey, Platform::EditKey::Backspace);
    EXPECT_EQ(s.events[8].kind, Kind::Key);
    EXPECT_EQ(s.events[8].key, Platform::InputKey::Overlay);
}

TEST(Script, BadLinesNameTheLineAndTheProblem) {
    // Each text holds one bad line and its exact message. A frame too large for a 32-bit int reads
    // like one that is no number at all. The nan row matters because nan compares false with both
    // limits, so a plain "below 0 or above 1920" check would let it through. The TEXT literal is
    // split after \xFF since the b would otherwise be taken as another digit of the hex escape.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"10 jump", "line 1: unknown event 'jump'"},
        {"# fine\nten tap 1 2", "line 2: expected a frame number, got 'ten'"},
        {"-1 back", "line 1: expected a frame number, got '-1'"},
        {"99999999999 back", "line 1: expected a frame number, got '99999999999'"},
        {"12", "line 1: missing the event after the frame"},
        {"5 pause now", "line 1: unexpected 'now'"},
        {"5 tap 540", "line 1: missing Y (tap X Y)"},
        {"5 tap 540 960 7", "line 1: unexpected '7'"},
        {"5 tap 1081 960", "line 1: X must be a number from 0 to 1080, got '1081'"},
        {"5 tap 540 -1", "line 1: Y must be a number from 0 to 1920, got '-1'"},
        {"5 tap 540 nan", "line 1: Y must be a number from 0 to 1920, got 'nan'"},
        {"5 tap 5x0 960", "line 1: X must be a number from 0 to 1080, got '5x0'"},
        {"5 drag 0 0 10 10", "line 1: missing SECONDS (drag X1 Y1 X2 Y2 SECONDS)"},
        {"5 drag 0 0 10 10 0", "line 1: SECONDS must be a number above 0 and at most 3600, got '0'"},
        {"5 drag 0 0 10 10 1e9", "line 1: SECONDS must be a number above 0 and at most 3600, got '1e9'"},
        {"5 drag 0 0 10 2000 1", "line 1: Y2 must be a number from 0 to 1920, got '2000'"},
        {"5 screenshot   ", "line 1: missing FILE (screenshot FILE)"},
        {"5 type ", "line 1: missing TEXT (type TEXT)"},
        {"5 type a\xFF" "b", "line 1: TEXT is not UTF-8"},
        {"5 edit", "line 1: missing KEY (edit KEY)"},
        {"5 edit tab", "line 1: KEY must be backspace, delete, return, left, right, home or end, got 'tab'"},
        {"5 edit return now", "line 1: unexpected 'now'"},
        {"5 key", "line 1: missing NAME (key NAME)"},
        {"5 key jump", "line 1: NAME must be left|right|up|down|back|submit|overlay|reload, got 'jump'"},
        {"5 key back now", "line 1: unexpected 'now'"},
    };
    for (const auto& c : cases) {
        const ScriptParse s = ParseScript(c.text);
        EXPECT_EQ(s.error, c.error) << c.text;
        // A bad line leaves no half-read event behind, even when its frame and kind were fine, as
        // in "5 tap 540".
        EXPECT_TRUE(s.events.empty()) << c.text;
    }
}

namespace {

// What the player fed before each frame, as the input of that frame.
class ScriptPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::Input::Reset();
        // Script positions are in 1080 by 1920 units. At half that size an X of 100 has to arrive
        // as 50, so a player that forgot to scale would be noticed.
        Platform::Screen::SetSize(540, 960); // half the reference size
    }
    void TearDown() override {
        Platform::Input::Reset();
        Platform::Screen::SetSize(1080, 1920);
    }

    // Returns one string per frame, where the index is the frame number. Hooks write during
    // BeforeFrame and input is read after BeginFrame, so "[pause]" and "[shot ...]" come before
    // the pointer events of the same frame whatever the order of the script lines.
    std::vector<std::string> Play(const std::string& text, int frames) {
        const ScriptParse s = ParseScript(text);
        // EXPECT rather than ASSERT, since gtest's ASSERT macros return without a value and can't
        // be used in a function that returns one.
        EXPECT_EQ(s.error, "");
        // A frame lasts 0.1 s here, so a drag of 0.3 s spans three frames.
        ScriptPlayer player(s.events, 0.1);
        const ScriptPlayer::Hooks hooks{[this](bool paused) { log += paused ? "[pause]" : "[resume]"; },
                                        [this](const std::string& file) { log += "[shot " + file + "]"; }};
        std::vector<std::string> out;
        for (int frame = 0; frame < frames; ++frame) {
            log.clear();
            player.BeforeFrame(frame, hooks);
            player.BeforeFrame(frame, hooks); // a frame the window skipped: nothing twice
            // Makes the input fed so far that of the current frame. Both BeforeFrame calls come
            // before it, so anything fed twice would show up twice in this frame's string.
            Platform::Input::BeginFrame();
            for (const Platform::InputEvent& e : Platform::Input::events()) {
                if (e.kind == Platform::InputEvent::Kind::Text) {
                    log += std::string(log.empty() ? "" : " ") + "text:" + e.text;
                    continue;
                }
                if (e.kind == Platform::InputEvent::Kind::EditKey) {
                    log += std::string(log.empty() ? "" : " ") + "key" + std::to_string(int(e.key));
                    continue;
                }
                // Indexed by the phase's number, so the words must stay in the order of the enum.
                static const char* const kPhases[] = {"down", "move", "up", "cancel"};
                const Platform::PointerEvent& p = e.pointer;
                // Ids are written relative to the player's first one, so the first pointer reads
                // as 0. Positions are cut to whole pixels.
                log += std::string(log.empty() ? "" : " ") + kPhases[int(p.phase)] +
                       std::to_string(p.pointerId - ScriptPlayer::kFirstPointerId) + "@" +
                       std::to_string(int(p.position.x)) + "," + std::to_string(int(p.position.y));
            }
            // Keys are polled after the event loop, so they end the string. Just these two are
            // looked at: another key in a script would leave no trace in the result.
            if (Platform::Input::GetBackKeyDown()) log += " back";
            if (Platform::Input::GetKeyDown(Platform::InputKey::Reload)) log += " reload";
            out.push_back(log);
        }
        return out;
    }
    // Text of the current frame, a member so that the hooks and the event loop can both add to it.
    std::string log;
};

} // namespace

TEST_F(ScriptPlayerTest, TapsDragsKeysAndTypingFollowTheirFrames) {
    // A drag of 0.3 s at 0.1 s a frame: down, three moves, up; a tap overlapping it gets a
    // pointer of its own.
    const auto frames = Play("1 drag 100 200 400 800 0.3\n"
                             "2 tap 1080 1920\n"
                             "2 back\n"
                             "3 back\n"
                             "4 pause\n"
                             "4 screenshot a.png\n"
                             "5 type bob\n"
                             "5 key reload\n"
                             "6 edit return\n",
                             7);
    // The drag covers a third of its way per frame: from 100,200 to 400,800 it is at 200,400 in
    // frame 2, which is 100,200 on the half-size screen. It goes on moving in frame 4 despite the
    // pause. The tap goes down in frame 2 and up in frame 3.
    EXPECT_EQ(frames, (std::vector<std::string>{
                          "",
                          "down0@50,100",
                          "move0@100,200 down1@540,960 back",
                          "move0@150,300 up1@540,960 back",
                          "[pause][shot a.png] move0@200,400",
                          "up0@200,400 text:bob reload",
                          "key2",
                      }));
}
