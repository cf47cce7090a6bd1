// Key names, defaults and ranges match engine/docs/particles.md.
#include "particles/ParticlePlist.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <functional>
#include <map>

// The parser reports a damaged file by a jump back to the parse rather than an exception, so the
// program needs no exception support (on the page that support costs a tenth of the program).
// Nothing the jump skips has a destructor: the parser's frames hold pointers into the text.
#define RAPIDXML_NO_EXCEPTIONS
namespace rapidxml {
// Declared ahead of the include because with exceptions turned off RapidXML calls this function
// and leaves its definition to the program.
[[noreturn]] void parse_error_handler(const char* what, void* where);
}  // namespace rapidxml
#include <rapidxml.hpp>

#include "engine/Numbers.h"

namespace {
// Points at the jump buffer in the frame of the running parseParticlePlist. Being per thread, a
// failed parse cannot jump into the stack of another thread.
thread_local std::jmp_buf* parseFailed = nullptr;
}  // namespace

namespace rapidxml {
// Must not return, as the parser cannot go on after an error. The 1 becomes the result of setjmp
// in parseParticlePlist, which has to have set parseFailed before parsing.
[[noreturn]] void parse_error_handler(const char*, void*) {
    std::longjmp(*parseFailed, 1);
}
}  // namespace rapidxml

namespace engine::detail {
namespace {

// Upper limits that sanitizeParticleConfig applies; this one bounds both the particle count and
// the emission rate.
constexpr float kMaxParticleCount = 10000.0f;
constexpr float kMaxSeconds = 3600.0f;
constexpr float kMaxDistance = 100000.0f;
constexpr float kMaxParticleSize = 4096.0f;
constexpr float kMaxAngle = 36000.0f;

bool isXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Only NaN and the infinities take the fallback; a finite value outside the range moves to the
// nearer bound. With a range of 0 to 3600, -5 gives 0 and 9000 gives 3600, while NaN gives the
// fallback, since clamping cannot bring it into range.
float clampOr(float value, float fallback, float low, float high) {
    return std::isfinite(value) ? std::clamp(value, low, high) : fallback;
}

// White space may surround the number; a number too small for a double reads as its rounded value.
std::optional<double> parseNumber(std::string_view text) {
    // For " 12.5 " begin is 1 and the number is 4 long, so end starts at 5 and the last space
    // takes it to 6, the size of the text: accepted. "12px" stops at 2 of 4 and is refused as a
    // whole.
    std::size_t begin = 0;
    while (begin < text.size() && isAsciiSpace(text[begin])) ++begin;
    const auto number = scanNumber<double>(text.substr(begin));
    if (!number) return std::nullopt;
    std::size_t end = begin + number->length;
    while (end < text.size() && isXmlSpace(text[end])) ++end;
    if (end != text.size() || !std::isfinite(number->value)) return std::nullopt;
    return number->value;
}

using NumberField = std::function<void(ParticleConfig&, float)>;

// Maps each numeric key to the field it sets. A new numeric key needs an entry here and a range in
// sanitizeParticleConfig.
const std::map<std::string, NumberField>& numberFields() {
    // The setters store values as they come and leave the ranges to sanitizeParticleConfig.
    // maxParticles alone is clamped here, because converting a huge float to int is undefined. Its
    // lower bound of -1 keeps a negative count negative, so the sanitizer still sees it and puts
    // in the default.
    static const std::map<std::string, NumberField> fields = {
        {"duration", [](ParticleConfig& c, float v) { c.duration = v; }},
        {"emissionRate", [](ParticleConfig& c, float v) { c.emissionRate = v; }},
        {"maxParticles", [](ParticleConfig& c, float v) { c.maxParticles = int(std::clamp(std::round(v), -1.0f, kMaxParticleCount)); }},
        {"particleLifespan", [](ParticleConfig& c, float v) { c.life = v; }},
        {"particleLifespanVariance", [](ParticleConfig& c, float v) { c.lifeVariance = v; }},
        {"speed", [](ParticleConfig& c, float v) { c.speed = v; }},
        {"speedVariance", [](ParticleConfig& c, float v) { c.speedVariance = v; }},
        {"angle", [](ParticleConfig& c, float v) { c.angle = v; }},
        {"angleVariance", [](ParticleConfig& c, float v) { c.angleVariance = v; }},
        {"gravityx", [](ParticleConfig& c, float v) { c.gravity.x = v; }},
        {"gravityy", [](ParticleConfig& c, float v) { c.gravity.y = v; }},
        {"startParticleSize", [](ParticleConfig& c, float v) { c.startSize = v; }},
        {"startParticleSizeVariance", [](ParticleConfig& c, float v) { c.startSizeVariance = v; }},
        {"finishParticleSize", [](ParticleConfig& c, float v) { c.endSize = v; }},
        {"startColorRed", [](ParticleConfig& c, float v) { c.startColor.r = v; }},
        {"startColorGreen", [](ParticleConfig& c, float v) { c.startColor.g = v; }},
        {"startColorBlue", [](ParticleConfig& c, float v) { c.startColor.b = v; }},
        {"startColorAlpha", [](ParticleConfig& c, float v) { c.startColor.a = v; }},
        {"finishColorRed", [](ParticleConfig& c, float v) { c.endColor.r = v; }},
        {"finishColorGreen", [](ParticleConfig& c, float v) { c.endColor.g = v; }},
        {"finishColorBlue", [](ParticleConfig& c, float v) { c.endColor.b = v; }},
        {"finishColorAlpha", [](ParticleConfig& c, float v) { c.endColor.a = v; }},
        {"sourcePositionVariancex", [](ParticleConfig& c, float v) { c.sourceVariance.x = v; }},
        {"sourcePositionVariancey", [](ParticleConfig& c, float v) { c.sourceVariance.y = v; }},
    };
    return fields;
}

// A null node matches no name, which covers a key at the end of the dict with no value after it.
bool isNamed(const rapidxml::xml_node<>* node, const char* name) {
    return node && std::strcmp(node->name(), name) == 0;
}

// Sets the one field the key names. An unknown key, or a value of the wrong element type, changes
// nothing, so the field keeps its default.
void applyEntry(ParticleConfig& config, const std::string& key, const rapidxml::xml_node<>* value) {
    if (key == "textureFileName") {
        if (isNamed(value, "string")) config.textureFile = value->value();
        return;
    }
    if (key == "blendAdditive") {
        // A property list writes a boolean as an empty <true/> or <false/> element, so the answer
        // is in the element's name and not in its text.
        if (isNamed(value, "true") || isNamed(value, "false")) config.additive = isNamed(value, "true");
        return;
    }
    auto field = numberFields().find(key);
    if (field == numberFields().end() || !(isNamed(value, "real") || isNamed(value, "integer"))) return;
    if (auto number = parseNumber(value->value())) {
        // Wider than float range saturates rather than overflowing the conversion.
        field->second(config, float(std::clamp(*number, -1e30, 1e30)));
    }
}

// Each channel is judged alone: a red of 1.5 becomes 1, and a NaN red takes the fallback's red
// without touching the others.
Color4F sanitizeColor(const Color4F& c, const Color4F& fallback) {
    return {clampOr(c.r, fallback.r, 0, 1), clampOr(c.g, fallback.g, 0, 1), clampOr(c.b, fallback.b, 0, 1),
            clampOr(c.a, fallback.a, 0, 1)};
}

// The parser recurses per element; deep nesting in a hostile file must not exhaust the stack.
constexpr int kMaxNesting = 32;

// Counts element depth as the parser sees it: comments, CDATA, declarations, processing
// instructions and quoted attribute values hold no tags, so a "</" inside them closes nothing.
bool nestingWithinLimit(const std::string& xml) {
    const auto startsAt = [&](std::size_t at, const char* text) { return xml.compare(at, std::strlen(text), text) == 0; };
    // Something never closed skips to the end of the text, which ends the scan. Whether the file
    // is well formed is left to the parser.
    const auto skipPast = [&](std::size_t from, const char* end) {
        const std::size_t found = xml.find(end, from);
        return found == std::string::npos ? xml.size() : found + std::strlen(end);
    };
    // Counts the elements open at this point: <plist><dict><key> makes 3 and </key> brings it back
    // to 2.
    int depth = 0;
    std::size_t i = 0;
    while ((i = xml.find('<', i)) != std::string::npos) {
        if (startsAt(i, "<!--")) {
            // The search starts behind the opening four characters, so the dashes of "<!-->" are
            // not taken for the comment's end as well.
            i = skipPast(i + 4, "-->");
        } else if (startsAt(i, "<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (startsAt(i, "<?")) {
            i = skipPast(i + 2, "?>");
        } else if (startsAt(i, "<!DOCTYPE") && i + 9 < xml.size() && isXmlSpace(xml[i + 9])) {
            // A document type ends at the first '>' outside its bracketed part.
            int brackets = 0;
            // Declarations inside the brackets have a '>' of their own, which must not end the
            // document type.
            for (i += 9; i < xml.size() && !(xml[i] == '>' && brackets == 0); ++i) {
                if (xml[i] == '[') ++brackets;
                else if (xml[i] == ']' && brackets > 0) --brackets;
            }
            ++i;
        } else if (startsAt(i, "<!")) {
            i = skipPast(i + 2, ">");
        } else if (startsAt(i, "</")) {
            --depth;
            i = skipPast(i + 2, ">");
        } else {
            // A '>' inside a quoted attribute value does not end the tag, and only the same kind
            // of quote closes the value.
            char quote = 0;
            for (++i; i < xml.size(); ++i) {
                if (quote) {
                    if (xml[i] == quote) quote = 0;
                } else if (xml[i] == '"' || xml[i] == '\'') {
                    quote = xml[i];
                } else if (xml[i] == '>') {
                    break;
                }
            }
            // An element such as <true/> opens and closes at once, so it adds no depth. A tag cut
            // off by the end of the text counts as open.
            const bool selfClosing = i < xml.size() && xml[i - 1] == '/';
            ++i;
            // 32 open elements pass; the 33rd refuses the file before the parser sees it.
            if (!selfClosing && ++depth > kMaxNesting) return false;
        }
    }
    return true;
}

}  // namespace

// Brings every number into its range, taking the default where a value is not usable. A duration
// of -3 becomes kDurationEndless, 7200 becomes 3600 and NaN the default.
ParticleConfig sanitizeParticleConfig(const ParticleConfig& in) {
    const ParticleConfig d;
    // Starts as a copy, so fields without a range, such as textureFile and additive, pass through
    // unchanged.
    ParticleConfig c = in;
    // Any negative duration means endless.
    c.duration = std::isfinite(in.duration) ? (in.duration < 0 ? ParticleSystem::kDurationEndless
                                                                 : std::min(in.duration, kMaxSeconds))
                                            : d.duration;
    c.emissionRate = clampOr(in.emissionRate, d.emissionRate, 0, kMaxParticleCount);
    // A negative count means the default, but 0 is kept as 0.
    c.maxParticles = in.maxParticles < 0 ? d.maxParticles : std::min(in.maxParticles, int(kMaxParticleCount));
    c.life = clampOr(in.life, d.life, 0, kMaxSeconds);
    c.lifeVariance = clampOr(in.lifeVariance, d.lifeVariance, 0, kMaxSeconds);
    // Speed, angle and gravity may be negative, while variances and sizes start at 0.
    c.speed = clampOr(in.speed, d.speed, -kMaxDistance, kMaxDistance);
    c.speedVariance = clampOr(in.speedVariance, d.speedVariance, 0, kMaxDistance);
    c.angle = clampOr(in.angle, d.angle, -kMaxAngle, kMaxAngle);
    c.angleVariance = clampOr(in.angleVariance, d.angleVariance, 0, kMaxAngle);
    c.gravity = {clampOr(in.gravity.x, d.gravity.x, -kMaxDistance, kMaxDistance),
                 clampOr(in.gravity.y, d.gravity.y, -kMaxDistance, kMaxDistance)};
    c.sourceVariance = {clampOr(in.sourceVariance.x, d.sourceVariance.x, 0, kMaxDistance),
                        clampOr(in.sourceVariance.y, d.sourceVariance.y, 0, kMaxDistance)};
    c.startSize = clampOr(in.startSize, d.startSize, 0, kMaxParticleSize);
    c.startSizeVariance = clampOr(in.startSizeVariance, d.startSizeVariance, 0, kMaxParticleSize);
    c.endSize = clampOr(in.endSize, d.endSize, 0, kMaxParticleSize);
    c.startColor = sanitizeColor(in.startColor, d.startColor);
    c.endColor = sanitizeColor(in.endColor, d.endColor);
    return c;
}

// Takes its own copy because RapidXML parses in place: it writes into the text, and the nodes
// point into it, so the copy must last until the config is filled.
std::optional<ParticleConfig> parseParticlePlist(std::string xml) {
    // Has to run before the parse, whose recursion it bounds.
    if (!nestingWithinLimit(xml)) return std::nullopt;
    rapidxml::xml_document<> document;
    std::jmp_buf failed;
    // The buffer must be in place before the parse, which may jump at any error. It is filled in
    // this very function because a jump is valid only while the function that called setjmp is
    // still running.
    parseFailed = &failed;
    // The first pass returns 0 and goes on to parse; a parse error lands here again with 1.
    if (setjmp(failed) != 0) return std::nullopt;
    document.parse<rapidxml::parse_default>(xml.data());
    const rapidxml::xml_node<>* plist = document.first_node("plist");
    const rapidxml::xml_node<>* dict = plist ? plist->first_node("dict") : nullptr;
    // Without a plist holding a dict there is no config at all, whereas single bad entries are
    // merely passed over.
    if (!dict) return std::nullopt;
    ParticleConfig config;
    // Pairs each key with the element right after it. If a value is missing, that element is the
    // next key, which applyEntry accepts as no type of value. When a key comes twice, the last
    // usable value wins.
    for (auto* key = dict->first_node("key"); key; key = key->next_sibling("key"))
        applyEntry(config, key->value(), key->next_sibling());
    return sanitizeParticleConfig(config);
}

}  // namespace engine::detail
