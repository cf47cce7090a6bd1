// The Java side's calls handed to house ads that live elsewhere: the bridge owns this, the
// program owns the ads (the overlay that draws them shares them).
#pragma once

#include "house/HouseAds.h"

namespace house {

class HouseAdCalls final : public engine::JavaBackend {
public:
    explicit HouseAdCalls(HouseAds& ads) : ads_(ads) {}

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override {
        return ads_.hasStaticMethod(classPath, method, signature);
    }
    void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<engine::JavaArg>& args) override {
        ads_.callVoid(classPath, method, signature, args);
    }
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<engine::JavaArg>& args) override {
        return ads_.callString(classPath, method, signature, args);
    }

private:
    HouseAds& ads_;
};

}  // namespace house
