/*
 * Keeps at most one dated puzzle, in gRunning, from a successful start until it is stopped.
 * Starting derives the scene and picks from the date, reads the scene's pool table and checks that
 * both pictures exist, and only then stores the puzzle and points levelbgnumber at its scene. No
 * pixels are touched at that stage: composeRunningDailyPicture decodes and composes them later and
 * puts the result in the texture cache under the stored name. A start must therefore come before
 * composing, which otherwise returns an empty name.
 */
#include "level/DailyPuzzle.h"

#include <optional>

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"
#include "level/DailyPool.h"
#include "level/LevelPictures.h"
#include "state/GameState.h"

namespace {

std::optional<DailyPuzzle> gRunning;

void warn(const CalendarDate& date, const std::string& what) {
    engine::log(engine::LogPriority::Warning, "Daily", "no puzzle for " + isoDate(date) + ": " + what);
}

std::optional<std::vector<DailyCandidate>> poolOf(int scene) {
    const auto bytes = engine::Assets::read(dailyPoolTable(scene), 1 << 16);
    return bytes ? readDailyPoolTable(std::string(bytes->begin(), bytes->end())) : std::nullopt;
}

// A picture's pixels through the texture cache, or nullopt when the file is missing.
std::optional<RgbaPicture> decodedPicture(const std::string& name) {
    if (!engine::Assets::exists(name)) return std::nullopt;
    engine::Texture* texture = engine::Runtime::get().getTextureCache().addImage(name);
    if (!texture) return std::nullopt;
    RgbaPicture picture{texture->getPixelsWide(), texture->getPixelsHigh(), texture->getPixels()};
    // The pixels go into the picture first, because this call releases them from the texture.
    texture->releasePixels();
    return picture;
}

}  // namespace

bool startDailyPuzzle(const CalendarDate& date) {
    const DailyChoice choice = dailyChoiceFor(date);
    const auto pool = poolOf(choice.scene);
    if (!pool) {
        warn(date, "cannot read " + dailyPoolTable(choice.scene));
        return false;
    }
    if (!engine::Assets::exists(levelPictureFile(choice.scene)) || !engine::Assets::exists(dailyPoolPicture(choice.scene))) {
        warn(date, "its pictures are missing");
        return false;
    }
    gRunning = DailyPuzzle{date, choice, dailyLayout(*pool, choice), "Daily_" + isoDate(date) + ".png", 0};
    levelbgnumber = choice.scene;
    return true;
}

std::optional<RgbaPicture> dailyPicture(const CalendarDate& date) {
    const DailyChoice choice = dailyChoiceFor(date);
    const auto pool = poolOf(choice.scene);
    const auto level = decodedPicture(levelPictureFile(choice.scene));
    const auto patches = decodedPicture(dailyPoolPicture(choice.scene));
    if (!pool || !level || !patches) return std::nullopt;
    return composeDailyPicture(*level, *patches, *pool, choice);
}

std::string composeRunningDailyPicture() {
    if (!gRunning) return "";
    // Choice and pool are worked out again from the date. The rule depends on the date alone, so
    // the picks match those behind the stored layout.
    auto composed = dailyPicture(gRunning->date);
    if (!composed) {
        warn(gRunning->date, "its pictures cannot be read");
        return "";
    }
    if (!engine::Runtime::get().getTextureCache().addPixels(gRunning->picture, composed->width, composed->height,
                                                            std::move(composed->rgba)))
        return "";
    return gRunning->picture;
}

// The pointer looks into gRunning: it must not be kept past stopDailyPuzzle, and a later start
// overwrites the puzzle it points at.
DailyPuzzle* runningDailyPuzzle() { return gRunning ? &*gRunning : nullptr; }

void stopDailyPuzzle() { gRunning.reset(); }
