// The Java bridge: lookups, calls with their arguments, String results, and failed lookups.
#include <array>

#include "services_Fixture.h"

using namespace engine;
using services_test::ServicesTest;

namespace {

// A Java side with one void and one String method, recording the calls made.
class FakeJava : public JavaBackend {
public:
    bool hasStaticMethod(const std::string& classPath, const std::string& method, const std::string& sig) override {
        return classPath == "com/x/Ads" && ((method == "show" && sig == "(II)V") || (method == "text" && sig == "()Ljava/lang/String;"));
    }
    void callVoid(const std::string&, const std::string& method, const std::string&,
                  const std::vector<JavaArg>& args) override {
        calls.push_back(method);
        lastArgs = args;
    }
    std::optional<std::string> callString(const std::string&, const std::string& method, const std::string&,
                                          const std::vector<JavaArg>& args) override {
        calls.push_back(method);
        lastArgs = args;
        return answer;
    }
    std::vector<std::string> calls;
    std::vector<JavaArg> lastArgs;
    std::optional<std::string> answer;
};

class JavaBridgeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        auto backend = std::make_unique<FakeJava>();
        java = backend.get();
        JavaBridge::setBackend(std::move(backend));
    }
    FakeJava* java = nullptr;
};

// Catches arguments lost on the way, or a String result not passed back as UTF-8 text.
TEST_F(JavaBridgeTest, FoundMethodsAreCalledWithTheirArguments) {
    JavaMethod show, text;
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(show, "com/x/Ads", "show", "(II)V"));
    EXPECT_TRUE(show.classReferenced);
    JavaBridge::callStaticVoidMethod(show, {1, -7});
    EXPECT_EQ(java->lastArgs, (std::vector<JavaArg>{1, -7}));
    ASSERT_TRUE(JavaBridge::getStaticMethodInfo(text, "com/x/Ads", "text", "()Ljava/lang/String;"));
    java->answer = "h\xC3\xA9llo";
    EXPECT_EQ(JavaBridge::callStaticStringMethod(text), "h\xC3\xA9llo");
    java->answer = std::nullopt;
    EXPECT_EQ(JavaBridge::callStaticStringMethod(text, {std::string("n"), 2.5f, true}), "");
    EXPECT_EQ(java->lastArgs, (std::vector<JavaArg>{std::string("n"), 2.5f, true}));
    JavaBridge::releaseClassReference(text);
    EXPECT_FALSE(text.classReferenced);
}

// Catches a failed lookup that is not reported, not logged, or still leads to a call.
TEST_F(JavaBridgeTest, FailedLookupsAreReportedLoggedAndCallNothing) {
    const std::vector<std::array<std::string, 3>> lookups = {
        {"com/x/Ads", "show", "(I)V"}, {"com/x/Ads", "hide", "()V"}, {"com/x/Other", "show", "(II)V"}};
    for (const auto& [classPath, method, sig] : lookups) {
        SCOPED_TRACE(method + sig);
        logs.clear();
        JavaMethod info;
        EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, classPath, method, sig));
        EXPECT_FALSE(info.classReferenced);
        EXPECT_EQ(logCount("JavaBridge"), 1u);
        JavaBridge::callStaticVoidMethod(info, {1});
        EXPECT_EQ(JavaBridge::callStaticStringMethod(info), "");
    }
    EXPECT_TRUE(java->calls.empty());
}

// Catches a bridge that dereferences a missing Java side.
TEST_F(ServicesTest, WithoutAJavaSideEveryLookupFails) {
    JavaMethod info;
    EXPECT_FALSE(JavaBridge::getStaticMethodInfo(info, "com/x/Ads", "show", "(II)V"));
    EXPECT_EQ(logCount("JavaBridge"), 1u);
}

}  // namespace
