/*
 * Stands in for the Java side: lookups succeed for one class unless a method was marked missing,
 * and String calls answer from a table. Both kinds of call end in traceCall, which prefers
 * ready-printed text and falls back to JSON fields.
 */
#include "tools/sim/SimJava.h"

#include <nlohmann/json.hpp>

#include "kit/KelvaroMethods.h"
#include "tools/sim/SimJavaFields.h"

namespace {

nlohmann::ordered_json traced(const std::vector<engine::JavaArg>& args) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const engine::JavaArg& arg : args) {
        // Each argument keeps its own type in the JSON list, whichever alternative the variant
        // holds.
        std::visit([&list](const auto& value) { list.push_back(value); }, arg);
    }
    return list;
}

}  // namespace

ScriptedJava::ScriptedJava(TraceFn trace, PrintedTraceFn printed)
    : trace_(std::move(trace)),
      printed_(std::move(printed)),
      answers_{{"bannerHeight", "0"}, {"isIconLoaded", "NO"}, {"isAlertLoaded", "NO"}} {}

void ScriptedJava::setAnswer(const std::string& method, const std::string& text) {
    answers_[method] = text;
    // A scripted answer also makes the method findable again, so the later of setAnswer and
    // setMissing decides.
    missing_.erase(method);
}

void ScriptedJava::setMissing(const std::string& method) {
    missing_.insert(method);
}

bool ScriptedJava::hasStaticMethod(const std::string& classPath, const std::string& method,
                                   const std::string& signature) {
    // Only failed lookups are traced here; a found method shows up once it is called.
    const bool found = classPath == kelvaro::kJavaClass && !missing_.contains(method);
    if (!found) {
        trace_("java-missing", {{"method", method}, {"sig", signature}});
    }
    return found;
}

void ScriptedJava::callVoid(const std::string&, const std::string& method, const std::string& signature,
                            const std::vector<engine::JavaArg>& args) {
    traceCall(method, signature, args, nullptr);
}

std::optional<std::string> ScriptedJava::callString(const std::string&, const std::string& method,
                                                    const std::string& signature,
                                                    const std::vector<engine::JavaArg>& args) {
    // A method without an answer gives an empty string, not an empty optional.
    const auto answer = answers_.find(method);
    const std::string text = answer == answers_.end() ? "" : answer->second;
    traceCall(method, signature, args, &text);
    return text;
}

void ScriptedJava::traceCall(const std::string& method, const std::string& signature,
                             const std::vector<engine::JavaArg>& args, const std::string* result) {
    // Clearing first drops the last call's text, and whatever a refused attempt left behind.
    fields_.clear();
    if (printed_ && appendJavaFields(fields_, method, signature, args, result)) {
        printed_("java", fields_);
        return;
    }
    // Field by field: a braced list would build each pair as an array first.
    nlohmann::ordered_json fields;
    fields["method"] = method;
    fields["sig"] = signature;
    fields["args"] = traced(args);
    // Void calls pass a null result and so have no "result" field, which sets them apart from a
    // String call answering "".
    if (result) {
        fields["result"] = *result;
    }
    trace_("java", std::move(fields));
}
