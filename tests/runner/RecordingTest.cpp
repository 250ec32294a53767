// --record and --replay played by the real game.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "platform/core/Files.h"
#include "platform/input/Input.h"
#include "runner/Recording.h"
#include "runner/SessionRecorder.h"
#include "runner/SessionReplayer.h"
#include "tests/platform_window/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using Platform::Files;

// Gives each test a private temporary folder and runs the game against it as a child process. Path
// and Read take names relative to that folder, so the data folders, recordings and reports of
// several runs sit side by side and can be compared by name.
class Recording : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sb-record-XXXXXX").string();
        // mkdtemp writes the real name over the X's in place, so the folder is known only after
        // this call, and dir is set from the rewritten string.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The input module is static state shared by the whole test process, so keys or pointers
        // one test left held would otherwise reach the next.
        Platform::Input::Reset();
        fs::remove_all(dir);
    }

    std::string Path(const std::string& name) const { return (dir / name).string(); }
    // A file that can't be read turns into a visible marker, so the failure text tells it apart
    // from an empty one.
    std::string Read(const std::string& name) const { return Files::ReadText(Path(name)).value_or("<missing>"); }

    // Runs the game headless on the data folder `data` (fresh); stderr lands in `err`.
    int Run(const std::string& data, const std::string& args) {
        // The arguments are pasted into a shell command as they stand, and err.txt is overwritten
        // by each run, so err only speaks of the latest one.
        const std::string command = std::string(SWITCHBACK_EXE) + " --headless --data-dir " + Path(data) + " " + args +
                                    " >/dev/null 2>" + Path("err.txt");
        const int status = std::system(command.c_str());
        err = Read("err.txt");
        // A shell that didn't exit normally gives -1, which matches neither the 0 nor the 2 that
        // the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    fs::path dir;
    std::string err;
};

TEST_F(Recording, AReplayEndsInTheRecordedStateAndSave) {
    // The menu, a ride steered by drags and the bot, a pause and resume, and a win.
    std::ofstream(Path("script.txt")) << "30 tap 540 960\n150 drag 540 900 900 900 0.5\n300 pause\n330 resume\n"
                                         "400 drag 540 900 200 900 0.5\n";
    // The recorded and the replayed run use different data folders, both new, so equal saves can
    // only come from the recording and not from files left by the first run.
    ASSERT_EQ(Run("recorded", "--script " + Path("script.txt") + " --autoplay --levels 1 --record " + Path("rec.txt") +
                                  " --state-json " + Path("recorded.json")),
              0)
        << err;
    const std::string rec = Read("rec.txt");
    // The script's frame numbers must come back unchanged: the pause at 300, the resume at 330,
    // and the tap at 30 as a pointer going down with id 100 at 540 960.
    for (const char* line : {"\n300 pause\n", "\n330 resume\n", "\n30 down 100 540 960\n", " end\n"})
        EXPECT_NE(rec.find(line), std::string::npos) << line;

    ASSERT_EQ(Run("replayed", "--replay " + Path("rec.txt") + " --state-json " + Path("replayed.json")), 0) << err;
    // Both runs use the same executable, so the notice for a recording that differs must be
    // absent.
    EXPECT_TRUE(err.find("it plays on") == std::string::npos) << err;
    // Makes sure the ride reached its end, since two runs stuck in the menu would also compare
    // equal.
    EXPECT_NE(Read("recorded.json").find("\"EndGame\""), std::string::npos);
    EXPECT_EQ(Read("recorded.json"), Read("replayed.json"));
    EXPECT_EQ(Read("recorded/product.sav"), Read("replayed/product.sav"));
    EXPECT_EQ(Read("recorded/prefs.json"), Read("replayed/prefs.json"));

    // Another version says so at the start and plays on to the same end.
    std::string other = rec;
    // Cuts from the first "version " up to its newline, so only that header line changes and every
    // event stays the same.
    other.replace(other.find("version "), other.find('\n', other.find("version ")) - other.find("version "),
                  "version 0.9");
    std::ofstream(Path("other.txt")) << other;
    ASSERT_EQ(Run("other", "--replay " + Path("other.txt") + " --state-json " + Path("other.json")), 0) << err;
    EXPECT_NE(err.find("was made by version 0.9"), std::string::npos) << err;
    EXPECT_EQ(Read("recorded.json"), Read("other.json"));
}

TEST_F(Recording, ADamagedOrForeignFileIsRefusedNamingItsLine) {
    const std::string head = std::string(Runner::kRecordingMagic) +
                             "\nversion 1.0\nseed 1\nnow 0\nlang English\nscreen 1080 1920\nlevels a\nconfig b\n";
    const struct {
        std::string text, message;
    } cases[] = {
        {"", "line 1: empty"},
        {"30 tap 540 960\n", "line 1: not a switchback recording"},
        {head + "0 dt 0.016\n5 jump\n9 end\n", "line 10: unknown event 'jump'"},
        {head + "5 down 100 540\n9 end\n", "line 9: missing Y"},
        {head + "5 dt 0.01\n3 up 1 2 3\n", "line 10: frame 3 comes after frame 5"},
        {head + "4 key back held\n", "line 9: CHANGE must be down|up|tap"},
        {head + "9 end\n10 pause\n", "line 10: nothing may follow"},
        {"switchback-recording 1\nseed -3\n", "line 2: bad value '-3' for seed"},
    };
    for (const auto& c : cases) {
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the game opens it.
        std::ofstream(Path("bad.txt")) << c.text;
        EXPECT_EQ(Run("data", "--replay " + Path("bad.txt")), 2) << c.text;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.text << "\n" << err;
    }
    // The replay brings its own input and seed.
    EXPECT_EQ(Run("data", "--replay " + Path("bad.txt") + " --autoplay"), 2);
    // bad.txt still holds the last damaged case, so the clash of options has to be reported even
    // though the recording is unusable too.
    EXPECT_NE(err.find("drop --autoplay"), std::string::npos) << err;
}

// What reaches the input module comes back the same: pointers, a key tapped between two
// frames, a key held, text with spaces and percent signs, pad axes.
TEST_F(Recording, TheInputModuleGetsBackWhatItTook) {
    using Platform::Input;
    using Platform::InputKey;
    Runner::RecordingHeader header;
    header.version = header.lang = header.levels = header.config = "x";
    // Frame 0 presses and releases Back but leaves Left and pointer 3 down; frame 1 ends both.
    // Held state must therefore carry over from one replayed frame to the next.
    auto feed = [](int frame) {
        if (frame == 0) {
            Input::PointerDown(3, {10.5f, 20.25f});
            Input::SetKey(InputKey::Back, true);
            Input::SetKey(InputKey::Back, false);
            Input::SetKey(InputKey::Left, true);
            Input::PushText("a b%c");
            Input::SetPadAxes(0.25f, -1.0f);
        } else {
            Input::PointerCancel(3);
            Input::SetKey(InputKey::Left, false);
        }
    };
    struct Seen {
        std::string events;
        bool backDown, back, left;
    };
    // Opens the frame and flattens its events into one string, so a single comparison covers kind,
    // phase, pointer, position, text and axis. BeginFrame comes first because the queries after it
    // ask about the frame it opens.
    auto frameSeen = [] {
        Input::BeginFrame();
        std::string events;
        for (const auto& e : Input::events())
            events += std::to_string(int(e.kind)) + ":" + std::to_string(int(e.pointer.phase)) + "," +
                      std::to_string(e.pointer.pointerId) + "," + std::to_string(e.pointer.position.x) + "," +
                      std::to_string(e.pointer.position.y) + "," + e.text + ";";
        events += std::to_string(Input::GetAxisRaw("Vertical"));
        return Seen{events, Input::GetKeyDown(InputKey::Back), Input::GetKey(InputKey::Back), Input::GetKey(InputKey::Left)};
    };
    std::vector<Seen> live;
    {
        Runner::SessionRecorder recorder(Path("rec.txt"), header);
        ASSERT_EQ(recorder.error(), "");
        for (int frame = 0; frame < 2; ++frame) {
            // The recorder is called before the frame's input arrives and again once the frame has
            // been read; the replay loop below keeps the same place for its own BeforeFrame.
            recorder.BeforeFrame(frame, false);
            feed(frame);
            live.push_back(frameSeen());
            recorder.FrameDone(frame, 0.5);
        }
        ASSERT_TRUE(recorder.End(2));
    }
    // The live pass leaves its pad axes set; without the reset the replay could match through
    // leftovers.
    Input::Reset();
    Runner::RecordingParse parsed = Runner::ParseRecording(Read("rec.txt"));
    ASSERT_EQ(parsed.error, "") << Read("rec.txt");
    Runner::SessionReplayer replayer(parsed.recording, glm::vec2(1.0f));
    Platform::SteppedClock clock;
    for (int frame = 0; frame < 2; ++frame) {
        // Stands in for feed: here the replayer is the only source of input, and it sets the clock
        // as well.
        replayer.BeforeFrame(frame, clock, {});
        const Seen seen = frameSeen();
        EXPECT_EQ(seen.events, live[frame].events) << frame;
        EXPECT_EQ(seen.backDown, live[frame].backDown) << frame;
        EXPECT_EQ(seen.back, live[frame].back) << frame;
        EXPECT_EQ(seen.left, live[frame].left) << frame;
    }
    // Two passes that both missed the tap would agree, so this pins the live result: Back went
    // down in frame 0 yet is no longer held, while Left is.
    EXPECT_TRUE(live[0].backDown && !live[0].back && live[0].left);
    EXPECT_EQ(clock.frameSeconds(), 0.5);
    // The 2 given to the recorder's End comes back as the end frame, one past the last frame
    // played.
    EXPECT_EQ(replayer.endFrame(), 2);
}

} // namespace

namespace {

// A window session under Xvfb, steered by xdotool's mouse, replays headless to the same state
// and in a window to the same picture.
TEST_F(Recording, AWindowSessionReplaysToTheSameStateAndPicture) {
    if (std::system("command -v xdotool >/dev/null && command -v Xvfb >/dev/null") != 0)
        GTEST_SKIP() << "no xdotool or Xvfb";
    WindowTest::XvfbDisplay display;
    if (!display.Start("800x1100x24")) GTEST_SKIP() << "Xvfb can't run here";
    // The leak check at the windowed game's exit stops every driver and audio thread, and the
    // sanitizer's tracer sometimes crashes doing so; the headless replays below keep it.
    const std::string game = std::string("LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=0 ") + SWITCHBACK_EXE;
    // The picture's frame has to come before the last one, or the run would end without a
    // screenshot.
    constexpr int kFrames = 70, kShotFrame = 60;
    // A tap on the menu, then two drags; the game ends after kFrames frames.
    const std::string drag = [] {
        std::string d;
        for (const auto& [from, to, step] : {std::tuple{270, 450, 30}, std::tuple{270, 90, -30}}) {
            d += "xdotool mousemove --window $W " + std::to_string(from) + " 450 mousedown 1; ";
            // The end point is included: 270 to 450 by 30 makes seven moves, and so does 270 down
            // to 90. The step must divide the distance exactly, or x would pass the stop value and
            // the loop would not end there.
            for (int x = from; x != to + step; x += step) d += "xdotool mousemove --window $W " + std::to_string(x) + " 450; ";
            d += "xdotool mouseup 1; ";
        }
        return d;
    }();
    // The game runs in the background while the shell looks for its window up to 100 times, 0.1
    // seconds apart. The closing wait makes the game's exit code the result of the whole command.
    const std::string session =
        game + " --data-dir " + Path("window") + " --frames " + std::to_string(kFrames) + " --record " + Path("rec.txt") +
        " --screenshot " + Path("recorded.png") + " --at-frame " + std::to_string(kShotFrame) + " --state-json " +
        Path("window.json") + " >/dev/null 2>" + Path("err.txt") + " & G=$!; " +
        "for i in $(seq 100); do W=$(xdotool search --name switchback 2>/dev/null | head -1); [ -n \"$W\" ] && break; "
        "sleep 0.1; done; xdotool mousemove --window $W 270 480 click 1; sleep 0.3; " +
        drag + "wait $G";
    // The session is wrapped in single quotes, so it must not contain one itself.
    ASSERT_EQ(std::system(("bash -c '" + session + "'").c_str()), 0) << Read("err.txt");
    const std::string rec = Read("rec.txt");
    // The mouse is recorded as pointer -1. Without these lines the clicks missed the window, and
    // the comparisons below would say nothing about input.
    ASSERT_NE(rec.find(" down -1 "), std::string::npos) << rec;
    ASSERT_NE(rec.find(" move -1 "), std::string::npos) << rec;

    ASSERT_EQ(Run("headless", "--replay " + Path("rec.txt") + " --state-json " + Path("headless.json")), 0) << err;
    EXPECT_EQ(Read("window.json"), Read("headless.json"));

    // No frame count is passed, because the recording carries its own end.
    const std::string replay = game + " --data-dir " + Path("shown") + " --replay " + Path("rec.txt") +
                               " --screenshot " + Path("replayed.png") + " --at-frame " + std::to_string(kShotFrame) +
                               " >/dev/null 2>" + Path("err.txt");
    ASSERT_EQ(std::system(replay.c_str()), 0) << Read("err.txt");
    // Compares the PNG files byte by byte, so one differing pixel fails the test.
    EXPECT_EQ(Read("recorded.png"), Read("replayed.png"));
}

} // namespace
