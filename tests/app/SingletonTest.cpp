/*
 * Checks that Instance() keeps naming the first service made, that a later copy is removed with
 * its whole object by the next step, and that a new service can take over once the first is gone.
 */
#include <gtest/gtest.h>

#include "app/Singleton.h"
#include "platform/core/GameObject.h"
#include "platform/core/HeadlessApp.h"

using namespace Brindo;

namespace {

struct Service : Singleton<Service> {
    bool instance() const { return isSingleInstance(); }
};
struct Neighbour : Platform::Behaviour {};

class SingletonTest : public ::testing::Test {
protected:
    // A service with a neighbour on its object.
    static Service* Make(const char* name) {
        Platform::GameObject* go = Platform::GameObject::Create(name);
        go->AddComponent<Neighbour>();
        return go->AddComponent<Service>();
    }
    Platform::HeadlessApp app;
};

TEST_F(SingletonTest, TheFirstWinsAndALaterOneTakesItsObjectAway) {
    Service* first = Make("First");
    Service* copy = Make("Later");
    // The copy still exists until the step, so its object can be fetched here. The Ref turns false
    // once that object is destroyed, where a plain pointer would dangle.
    Platform::Ref<Platform::GameObject> later(copy->gameObject());
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_FALSE(copy->instance());
    app.Step(1);
    EXPECT_FALSE(later) << "the copy goes with everything on its object";
    EXPECT_EQ(Service::Instance(), first);
}

TEST_F(SingletonTest, OnceTheFirstIsGoneTheNextOneMadeTakesOver) {
    Platform::Object::Destroy(Make("First")->gameObject());
    app.Step(1);
    EXPECT_EQ(Service::Instance(), nullptr);
    Service* next = Make("Next");
    EXPECT_EQ(Service::Instance(), next);
    EXPECT_TRUE(next->instance());
}

} // namespace
