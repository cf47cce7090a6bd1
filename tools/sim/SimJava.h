// The Java side as the simulator plays it: scripted answers for the String methods, methods
// that can be made to fail their lookup, and a trace of every call.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "engine/JavaBridge.h"
#include "inspect/SimTrace.h"

// An event kind and its fields as printed, between the braces: the session adds the time.
using PrintedTraceFn = std::function<void(const std::string& ev, std::string_view fields)>;

class ScriptedJava : public engine::JavaBackend {
public:
    // With printed, the calls whose fields print plainly go there as text instead.
    explicit ScriptedJava(TraceFn trace, PrintedTraceFn printed = {});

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
    void traceCall(const std::string& method, const std::string& signature, const std::vector<engine::JavaArg>& args,
                   const std::string* result);

    TraceFn trace_;
    PrintedTraceFn printed_;
    std::string fields_;  // the printed fields, its buffer kept from one call to the next
    std::map<std::string, std::string> answers_;
    std::set<std::string> missing_;
};
