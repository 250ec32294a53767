// The versus widgets' shared rules, the nickname list, and the rival's simulated ride.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/camera/Screen.h"
#include "platform/core/Files.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"
#include "platform/core/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/framework/UIStyle.h"
#include "ui/menus/AVsPlayerDisplay.h"
#include "ui/menus/NicknameGenerator.h"
#include "ui/menus/RideProgress.h"
#include "ui/menus/RivalRide.h"
#include "ui/menus/VsPlayerInfo.h"

namespace {

using namespace Brindo::Scene::MainScene::UI;

TEST(VsPlayerDisplay, TheRivalsRankIsNearThePlayersAndNeverBelowOne) {
    struct Case {
        // The offset r is passed in and not drawn inside, so the rule can be checked with fixed
        // numbers.
        int progression, r;
        int64_t rank;
    };
    // The rank is progression + r, raised to 1 when lower: 10 - 2 gives 8 and 10 + 4 gives 14, but
    // 0 - 2 and 0 + 0 both give 1.
    for (const Case c : {Case{0, -2, 1}, Case{0, -1, 1}, Case{0, 0, 1}, Case{0, 1, 1}, Case{0, 2, 2}, Case{0, 4, 4},
                         Case{10, -2, 8}, Case{10, 4, 14}})
        EXPECT_EQ(AVsPlayerDisplay::OpponentRank(c.progression, c.r), c.rank) << c.progression << " " << c.r;
    EXPECT_EQ(AVsPlayerDisplay::RankText(1), "Rank 1");
}

TEST(NicknameGenerator, LinesBecomeNamesWithoutEmptyOnesOrCarriageReturns) {
    using Names = std::vector<std::string>;
    // The newline at the end closes the last name and must not add an empty third one.
    EXPECT_EQ(NicknameGenerator::Parse("Ada\nBo\n"), (Names{"Ada", "Bo"}));
    EXPECT_EQ(NicknameGenerator::Parse("Ada\r\nBo\r\n"), (Names{"Ada", "Bo"}));
    EXPECT_EQ(NicknameGenerator::Parse("Ada\n\n\nBo"), (Names{"Ada", "Bo"}));
    // A line holding only a carriage return counts as empty, so the return has to be dropped
    // before the test for emptiness.
    EXPECT_EQ(NicknameGenerator::Parse("\r\n\n"), Names{});
    EXPECT_EQ(NicknameGenerator::Parse(""), Names{});
}

TEST(NicknameGenerator, TheAuthoredListHoldsTwoHundredDistinctNames) {
    NicknameGenerator::Init();
    const std::vector<std::string>& names = NicknameGenerator::NickNames();
    EXPECT_GE(names.size(), 200u);
    // A set drops repeats, so equal sizes mean that no name occurs twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    for (const std::string& name : names) {
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(name.find_first_of("\r\t "), std::string::npos) << name;
    }
    const std::string drawn = NicknameGenerator::GetRandomNickname();
    EXPECT_NE(std::find(names.begin(), names.end(), drawn), names.end());
}

TEST(NicknameGenerator, AMissingListGivesAFallbackNameAndSaysSo) {
    // Capturing starts before Init, which is where the failed read is reported.
    Platform::Log::Capture log;
    const std::string resources = Platform::Files::ResourcesPath();
    Platform::Files::SetResourcesPath(testing::TempDir() + "sb-no-resources");
    // An earlier Init may have filled the shared list, so a failed read must also clear the old
    // names for the fallback to be drawn.
    NicknameGenerator::Init();
    EXPECT_EQ(NicknameGenerator::GetRandomNickname(), NicknameGenerator::kFallbackName);
    EXPECT_TRUE(log.Contains("NicknameGenerator - can't read"));
    // The path and the list are shared by the whole process; without this and the second Init,
    // later tests would find no names.
    Platform::Files::SetResourcesPath(resources);
    NicknameGenerator::Init();
    EXPECT_GE(NicknameGenerator::NickNames().size(), 200u);
}

TEST(VsPlayerInfo, CardsStartHiddenAndSlideInAfterAPause) {
    Platform::Screen::SetSize(1080, 1920);
    Platform::HeadlessApp app;
    auto* canvas = Platform::GameObject::Create<Platform::UI::RectTransform>("Canvas");
    canvas->AddComponent<Platform::UI::Canvas>();
    auto* info = canvas->AddComponent<VsPlayerInfo>();
    for (size_t side = 0; side < 2; ++side) {
        // Both cards start at x 0 and y 300, so any change of x comes from Init.
        auto* card = Brindo::UI::Style::Centered("Card", canvas->transform(), glm::vec2(0.0f, 300.0f), glm::vec2(400.0f, 120.0f));
        info->m_playerInfoRectTfmArray[side] = card;
        info->m_playerNameTextArray[side] = Brindo::UI::Style::Label(Brindo::UI::Style::Stretched("Name", card), "", 40);
        info->m_scoreTextArray[side] = Brindo::UI::Style::Label(Brindo::UI::Style::Stretched("Score", card), "", 40);
    }
    // Each pair holds two x positions, not a point: the hidden one, then the shown one. The first
    // card goes from -900 to -250, the second from 900 to 250.
    info->m_playerInfoPosArray = {glm::vec2(-900.0f, -250.0f), glm::vec2(900.0f, 250.0f)};
    app.Step(2);
    info->Init("PLAYER");
    const auto x = [&](size_t side) { return info->m_playerInfoRectTfmArray[side]->anchoredPosition().x; };
    EXPECT_EQ(x(0), -900.0f);
    EXPECT_EQ(x(1), 900.0f);
    // The height stays as laid out, which also shows that the pair's second number isn't taken for
    // a y.
    EXPECT_EQ(info->m_playerInfoRectTfmArray[0]->anchoredPosition().y, 300.0f);
    app.StepSeconds(VsPlayerInfo::kSlideDelay - 0.05);
    EXPECT_EQ(x(0), -900.0f);
    // The first 0.05 uses up the rest of the pause, and the last 0.05 is a margin past the end of
    // the slide.
    app.StepSeconds(0.05 + VsPlayerInfo::kSlideDuration + 0.05);
    EXPECT_FLOAT_EQ(x(0), -250.0f);
    EXPECT_FLOAT_EQ(x(1), 250.0f);
    EXPECT_EQ(info->m_scoreTextArray[1]->text(), "0");

    info->UpdateValues(1, 7);
    info->UpdateValues(2, 9);  // no such side: ignored
    EXPECT_EQ(info->score(1), 7);
    EXPECT_EQ(info->m_scoreTextArray[1]->text(), "7");
}

TEST(RideProgress, TheShareOfTheWayFromStartToEndNeverGoesBack) {
    RideProgress progress;
    progress.Begin(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 100.0f));
    // A point behind the start gives 0 and not a negative share; likewise 130 of 100 below gives
    // 1.
    EXPECT_FLOAT_EQ(progress.At(glm::vec3(3.0f, 0.0f, -5.0f)), 0.0f);
    EXPECT_FLOAT_EQ(progress.At(glm::vec3(20.0f, 1.0f, 50.0f)), 0.5f);  // sideways doesn't count
    EXPECT_FLOAT_EQ(progress.At(glm::vec3(0.0f, 0.0f, 130.0f)), 1.0f);
    // At only measures, while Advance keeps the furthest share. The query at 130 therefore leaves
    // no mark, and this still gives 0.6.
    EXPECT_FLOAT_EQ(progress.Advance(glm::vec3(0.0f, 0.0f, 60.0f)), 0.6f);
    EXPECT_FLOAT_EQ(progress.Advance(glm::vec3(0.0f, 0.0f, 40.0f)), 0.6f);  // a road turning back
    // A new Begin must forget the 0.6 reached before. With start and end equal the way has no
    // length to divide by, and the share is 0.
    progress.Begin(glm::vec3(1.0f), glm::vec3(1.0f));  // nowhere to go
    EXPECT_FLOAT_EQ(progress.Advance(glm::vec3(5.0f)), 0.0f);
}

TEST(RivalRide, ASeedRidesTheSameWayAndScoresWhatItPassesOnce) {
    std::vector<RivalRide::Pickup> pickups;
    // The places run down from 39/40 to 0, so Plan can't count on pickups sorted by place. Every
    // fifth is worth 5, which makes 8 of them.
    for (int i = 0; i < 40; ++i) pickups.push_back({float(39 - i) / 40.0f, i % 5 == 0 ? 5 : 1});
    RivalRide a, b, c;
    a.Plan(pickups, 7);
    b.Plan(pickups, 7);
    c.Plan(pickups, 8);
    EXPECT_EQ(a.plannedScore(), b.plannedScore());
    EXPECT_EQ(a.skill(), b.skill());
    EXPECT_NE(a.skill(), c.skill());
    EXPECT_GE(a.skill(), RivalRide::kMinSkill);
    EXPECT_LE(a.skill(), RivalRide::kMaxSkill);
    EXPECT_GT(a.plannedScore(), 0);
    // Taking everything would score 32 * 1 + 8 * 5 = 72, the same as 40 + 8 * 4.
    EXPECT_LT(a.plannedScore(), 40 + 8 * 4);  // not everything

    int32_t scored = 0;
    // Advance returns only what was scored since the previous call, so the sum over small steps is
    // the score so far.
    for (float p = 0.0f; p <= 0.5f; p += 0.01f) scored += a.Advance(p);
    EXPECT_EQ(a.Advance(0.5f), 0);  // nothing twice
    EXPECT_LT(scored, a.plannedScore());
    // Finish hands over what the ride hasn't scored yet, so the total meets the plan wherever the
    // ride was cut off.
    scored += a.Finish();
    EXPECT_EQ(scored, a.plannedScore());
    EXPECT_EQ(a.Finish(), 0);
}

} // namespace
