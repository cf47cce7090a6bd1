/*
 * Builds the labels, the streak strip and the share action for a day's result. addDailyStrip reads
 * the saved record, writes its numbers through addDailyLabel and returns the new nodes, so that
 * the caller can test touches on the share button itself. shareDailyResult then turns a date,
 * stars and seconds into text and hands it on for sharing.
 */
#include "screens/DailyResult.h"

#include "engine/Audio.h"
#include "kit/ScreenKit.h"
#include "level/DailyPictures.h"
#include "screens/DailyShareLine.h"
#include "state/DailyProgress.h"
#include "state/SavedProgress.h"
#include "state/ShareHook.h"

engine::Label* addDailyLabel(engine::Node* parent, const std::string& text, const char* name, const engine::Vec2& at,
                             float scale) {
    engine::Label* label = engine::Label::createWithSystemFont(text, "arial.ttf", 30, engine::Size(),
                                                               engine::TextHAlignment::Center,
                                                               engine::TextVAlignment::Center);
    label->setName(name);
    label->setPosition(at);
    label->setScale(scale);
    label->setColor(engine::Color3B{74, 44, 42});
    parent->addChild(label);
    return label;
}

DailyStrip addDailyStrip(engine::Node* parent, const Placement& p, const CalendarDate& date, float stripY,
                         const engine::Vec2& shareAt) {
    const DailyRecord record = readDailyRecord(*progressStore(nullptr));
    DailyStrip s;
    s.strip = addSprite(parent, kDailyStripPicture, "dailyStrip", p.at(384, stripY), p.s, p.s);
    // The streak is worked out for the given date, while best is shown as saved. The two numbers
    // sit evenly about the strip's centre: 384 - 101 = 283 and 384 + 101 = 485.
    s.streakLabel = addDailyLabel(parent, std::to_string(streakOn(record, date)), "streakLabel",
                                  p.at(283, stripY + 15), 1.4f * p.s);
    s.bestLabel = addDailyLabel(parent, std::to_string(record.best), "bestLabel", p.at(485, stripY + 15), 1.4f * p.s);
    s.shareButton = addSprite(parent, kDailyShareButtonPicture, "shareButton", p.at(shareAt.x, shareAt.y), p.s, p.s);
    return s;
}

void shareDailyResult(const CalendarDate& date, int stars, int seconds) {
    engine::Audio::playEffect("button_touch.mp3");
    shareText(dailyShareLine(date, stars, seconds));
}
