// The Java side as the simulator plays it: scripted answers for the String methods, methods
// that can be made to fail their lookup, and a trace of every call.
#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/JavaBridge.h"
#include "inspect/SimTrace.h"

class ScriptedJava : public engine::JavaBackend {
public:
    explicit ScriptedJava(TraceFn trace);

    // From now on the String method answers this text.
    void setAnswer(const std::string& method, const std::string& text);
    // From now on the lookup of this method fails.
    void setMissing(const std::string& method);

    bool hasStaticMethod(const std::string& classPath, const std::string& method,
                         const std::string& signature) override;
    void callVoid(const std::string& classPath, const std::string& method, const std::string& signature,
                  const std::vector<engine::JavaArg>& args) override;
    std::optional<std::string> callString(const std::string& classPath, const std::string& method,
                                          const std::string& signature,
                                          const std::vector<engine::JavaArg>& args) override;

private:
    TraceFn trace_;
    std::map<std::string, std::string> answers_;
    std::set<std::string> missing_;
};
