// The Java class as compiled declares exactly the methods the game looks up, each with the
// descriptor the game and the house ads use, and besides them only the tests' own helpers.
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "kit/KelvaroMethods.h"

namespace {

using Declared = std::set<std::pair<std::string, std::string>>;

// Every public static method of the class in the jar: its name and descriptor, as javap prints them.
Declared declaredMethods() {
    std::string className = kelvaro::kJavaClass;
    for (char& c : className)
        if (c == '/') c = '.';
    const std::string command =
        std::string(QUILMORE_JAVAP) + " -s -public -cp '" + QUILMORE_STAGEKIT_JAR + "' " + className + " 2>&1";
    const std::unique_ptr<FILE, int (*)(FILE*)> out(popen(command.c_str(), "r"), pclose);
    if (!out) return {};
    Declared declared;
    std::string name;
    char line[512];
    while (std::fgets(line, sizeof line, out.get())) {
        const std::string text = line;
        const std::size_t open = text.find('(');
        if (text.find("public static ") != std::string::npos && open != std::string::npos) {
            const std::size_t start = text.rfind(' ', open) + 1;
            name = text.substr(start, open - start);
        } else if (const std::size_t at = text.find("descriptor: "); at != std::string::npos && !name.empty()) {
            std::string descriptor = text.substr(at + 12);
            while (!descriptor.empty() && (descriptor.back() == '\n' || descriptor.back() == '\r')) descriptor.pop_back();
            declared.emplace(std::exchange(name, ""), descriptor);
        }
    }
    return declared;
}

}  // namespace

// Catches a method renamed or retyped on one side only: the game's lookup would then fail on a
// phone and its ads silently vanish, while the house ads still answer on the desktop and the page.
TEST(JavaClass, DeclaresExactlyTheGamesMethodsAndTheTestHelpers) {
    Declared expected = {
        {"echo", "(IFZLjava/lang/String;)Ljava/lang/String;"},
        {"reset", "()V"},
        {"answer", "(Ljava/lang/String;Ljava/lang/String;)V"},
        {"fail", "(Ljava/lang/String;)V"},
        {"takeCalls", "()Ljava/lang/String;"},
    };
    for (const kelvaro::Method& method : kelvaro::kMethods) expected.emplace(method.name, method.signature);
    EXPECT_EQ(declaredMethods(), expected);
}
