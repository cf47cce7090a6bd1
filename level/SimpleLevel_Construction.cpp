// Building the play layer: the factories and the set-up of every node, in drawing order.
#include <iterator>
#include <vector>

#include "engine/Actions.h"
#include "engine/Runtime.h"
#include "engine/Settings.h"
#include "kit/BannerFitting.h"
#include "kit/Kelvaro.h"
#include "kit/Placement.h"
#include "kit/ScreenKit.h"
#include "level/DailyPuzzle.h"
#include "level/LevelKit.h"
#include "level/LevelLayout.h"
#include "level/LevelPictures.h"
#include "level/SimpleLevel.h"
#include "state/GameState.h"
#include "state/SavedProgress.h"

namespace {
const engine::Color3B kBlack{0, 0, 0};

engine::Sprite* addHidden(engine::Node* parent, const std::string& file, const std::string& name,
                          const engine::Vec2& position, float scale) {
    engine::Sprite* sprite = addSprite(parent, file, name, position, scale, scale);
    sprite->setVisible(false);
    return sprite;
}

// The collapsed layer of a mode's intro panel; its opening grows it.
engine::Layer* addIntroLayer(engine::Node* parent, const char* name) {
    // The new layer is still at full scale here. addFramesAndPanels fills it first and then sets
    // its scale to 0, the collapsed state from which popIntroPanel grows it.
    engine::Layer* layer = engine::Layer::create();
    layer->setName(name);
    parent->addChild(layer);
    return layer;
}

engine::Label* addLabel(engine::Node* parent, const char* text, const char* name, const engine::Vec2& position,
                        float scale) {
    engine::Label* label = engine::Label::createWithSystemFont(
        text, "arial.ttf", 30, engine::Size(), engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    label->setName(name);
    label->setPosition(position);
    label->setScale(scale);
    label->setColor(kBlack);
    parent->addChild(label);
    return label;
}

// A row of sprites made one by one, then placed side by side: slot i at x0 + step * (i - 1).
void addRow(engine::Node* parent, engine::Sprite** row, int count, const char* file, const char* member, bool visible,
            const Placement& p, float x0, float y, float step) {
    // Slots run from 1 to count, so row needs count + 1 entries: 8 for the seven differences, 4
    // for the three hearts. Entry 0 is not written and stays null.
    for (int i = 1; i <= count; ++i) {
        row[i] = addSprite(parent, file, indexedName(member, i), engine::Vec2(), p.sx, p.sy);
        row[i]->setVisible(visible);
    }
    for (int i = 1; i <= count; ++i) {
        // The screen scale applies to x0 and y, while step is added as it is. With p.sx at 1, a
        // row from 230 with step 65 has slot 1 at 230, slot 3 at 360 and slot 7 at 620.
        row[i]->setPosition(x0 * p.sx + step * float(i - 1), y * p.sy);
    }
}
}  // namespace

engine::Scene* SimpleLevel::createScene() { return createScreenScene<SimpleLevel>(); }

SimpleLevel* SimpleLevel::create() { return createScreenLayer<SimpleLevel>(); }

namespace {
// Every play layer alive, so that a node can be told to be one; never destroyed, as the last
// scene may go only when the runtime does, at exit.
std::vector<const SimpleLevel*>& liveLevels() {
    static auto& levels = *new std::vector<const SimpleLevel*>();
    return levels;
}
}  // namespace

// Registering in the constructor makes the layer known to of() while init is still building it.
// The destructor must take it off again: a stale entry could match a new node at the same address
// and pass it off as a play layer.
SimpleLevel::SimpleLevel() { liveLevels().push_back(this); }

SimpleLevel::~SimpleLevel() { std::erase(liveLevels(), this); }

const SimpleLevel* SimpleLevel::of(const engine::Node* node) {
    for (const SimpleLevel* level : liveLevels()) {
        // Only addresses are compared and node is not dereferenced, so null or a node of another
        // kind simply finds no match. The level is converted to its Node base first, so both sides
        // point at the same part of an object.
        if (static_cast<const engine::Node*>(level) == node) {
            return level;
        }
    }
    return nullptr;
}

// Builds the whole layer in an order that later steps rely on. The markers are made before
// placeMarkers positions them, and putNodesOnPicture runs once the nodes exist. startMode comes
// last because an opening such as callcomputerblackbg uses the intro layer and Robot_In_Panel
// straight away. Moving an adder can also change what is drawn over what. If the base init fails,
// nothing is built and the node members stay null.
bool SimpleLevel::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setName("SimpleLevel");
    BannerFitting::fitUnderBanner(this);
    Kelvaro::hideRectangleBanner();
    Kelvaro::showBannerAdsTop();
    Kelvaro::hideIconAd();

    HintUseeD = engine::Settings::getInstance();
    HintUseeD->flush();
    hintCurrentValue = readSavedHintStock(*HintUseeD, hintCurrentValue);

    // These counters live outside the layer, so they still hold what the last level left in them.
    // They are reset before play can count: computercode, for one, raises findobject with each
    // difference it takes, and a leftover count would start the new level part-way.
    levelscenevar = 1;
    hintactive = 1;
    totolobect = kDifferences;
    healthmanage = 3;
    findobject = 0;
    healthvalue = 0;

    addLevelPicture();
    addModeObjects();
    addFramesAndPanels();
    addTopBar();
    addHearts();
    addLevelNumberAndHint();
    addClock();
    addMarkers();
    placeMarkers();
    addNightTorchAndBanners();
    addPausePanel();
    listenForInput();
    putNodesOnPicture();

    // The bulb's light was made hidden with its pulse already running; this is where it first
    // appears.
    Hint_Bulb_Light->setVisible(true);
    Hint_Numeric->setVisible(true);
    runAction(engine::Sequence::create({engine::Call::create([this] { showHintCount(); })}));

    startMode();
    return true;
}

void SimpleLevel::addLevelPicture() {
    const Placement p = Placement::current();
    const engine::Vec2 centre(384 * p.sx, 512 * p.sy);
    // A level number without a picture (a tampered state) gets an empty sprite, so every test
    // against the picture's box still has a node to ask.
    // Today's puzzle shows the picture composed for its date.
    const std::string file = runningDailyPuzzle() ? composeRunningDailyPicture() : levelPictureFile(levelbgnumber);
    // The name is empty when no level has this number, and also when a daily puzzle is running but
    // its picture could not be composed. The composed picture has to be in the texture cache by
    // now, since it is looked up by name like a file.
    if (!file.empty()) {
        levelbg = addSprite(this, file, "levelbg", centre, p.s, p.s);
    } else {
        levelbg = engine::Sprite::create();
        levelbg->setName("levelbg");
        levelbg->setPosition(centre);
        levelbg->setScale(p.s);
        addChild(levelbg);
    }
}

namespace {
// The member that holds each rapid rush object, in the order of the object table.
struct RushObjectMember {
    // This is a pointer to a data member, not to a sprite: the table belongs to no particular
    // layer, and this->* picks the field in the layer being built.
    engine::Sprite* SimpleLevel::*sprite;
    const char* name;
};
// Row k is paired with entry k of kRapidRushObjects by position alone. Index 4, for example, joins
// Level32_Object_06 to 32Level_Object_06.png, difference 2 of level 32. The size check in
// addModeObjects catches a missing row but not two swapped ones, which would put the wrong picture
// in a member.
constexpr RushObjectMember kRushObjectMembers[] = {
    {&SimpleLevel::Level_Object_04, "Level_Object_04"},     {&SimpleLevel::Level_Object_05, "Level_Object_05"},
    {&SimpleLevel::Level_Object_06, "Level_Object_06"},     {&SimpleLevel::Level_Object_07, "Level_Object_07"},
    {&SimpleLevel::Level32_Object_06, "Level32_Object_06"}, {&SimpleLevel::Level32_Object_03, "Level32_Object_03"},
    {&SimpleLevel::Level32_Object_05, "Level32_Object_05"}, {&SimpleLevel::Level32_Object_01, "Level32_Object_01"},
    {&SimpleLevel::Level32_Object_04, "Level32_Object_04"}, {&SimpleLevel::Level32_Object_07, "Level32_Object_07"},
};
}  // namespace

void SimpleLevel::addModeObjects() {
    const Placement p = Placement::current();
    // The rapid rush objects, hidden until their round reveals them.
    static_assert(std::size(kRushObjectMembers) == kRapidRushObjects.size());
    // The loop does not look at the level number: the objects for levels 12 and 32 are made hidden
    // on every level, so these members are non-null whichever mode is played.
    for (std::size_t k = 0; k < kRapidRushObjects.size(); ++k) {
        const RapidRushObject& object = kRapidRushObjects[k];
        this->*kRushObjectMembers[k].sprite =
            addHidden(this, object.file, kRushObjectMembers[k].name, p.at(object.centre.x, object.centre.y), p.s);
    }

    // The shade is placed at kTorchStart, the point from which the first move of kTorchPath sets
    // out. A different starting place would make the shade jump or change the speed of that first
    // move.
    Night_Mode_Find_Background = addHidden(this, "Night_Mode_Find_Background.png", "Night_Mode_Find_Background",
                                           p.at(kTorchStart.x, kTorchStart.y), p.s);
    Night_Mode_Find_Backgroundfull = addHidden(this, "Night_Mode_Find_Backgroundfull.png",
                                               "Night_Mode_Find_Backgroundfull", p.atSingle(384, 512), p.s);
}

void SimpleLevel::addFramesAndPanels() {
    const Placement p = Placement::current();
    // The frames match the zoom windows in PictureZoom: the upper window spans 515 to 925, so its
    // middle is 720, and the lower one starts at 97, so its middle is 302. The gap of 418 is
    // kCopyOffset. Moving a frame without its window would let the zoomed picture show outside the
    // frame.
    Frame_Up_Part = addSprite(this, "Frame_Up_Part.png", "Frame_Up_Part", p.atSingle(384, 720), p.s, p.s);
    Frame_Down_Part = addSprite(this, "Frame_Down_Part.png", "Frame_Down_Part", p.atSingle(384, 302), p.s, p.s);

    const engine::Vec2 centre(384 * p.sx, 512 * p.sy);
    // The robot and the big watch share this spot, 143 design units above the centre of their
    // panels.
    const engine::Vec2 badge(384 * p.sx, 655 * p.sy);
    computerlayer = addIntroLayer(this, "computerlayer");
    Computer_Transparent_Bg =
        addSprite(computerlayer, "Transparent_Bg.png", "Computer_Transparent_Bg", centre, p.s, p.s);
    Computer_Mode_Panel = addSprite(computerlayer, "Computer_Mode_Panel.png", "Computer_Mode_Panel", centre, p.s, p.s);
    Robot_In_Circle = addSprite(computerlayer, "Robot_In_Circle.png", "Robot_In_Circle", badge, p.s, p.s);
    // The scale is zeroed only on the layer; its children keep their own scale of p.s. When the
    // opening grows the layer, the backdrop, panel and badge therefore grow together. The rapid
    // and hard layers below work the same way.
    computerlayer->setScale(0.0f);

    rapidlayer = addIntroLayer(this, "rapidlayer");
    Rapid_Transparent_Bg = addSprite(rapidlayer, "Transparent_Bg.png", "Rapid_Transparent_Bg", centre, p.s, p.s);
    Rapid_Rush_Mode_Panel =
        addSprite(rapidlayer, "Rapid_Rush_Mode_Panel.png", "Rapid_Rush_Mode_Panel", centre, p.s, p.s);
    Big_Watch = addSprite(rapidlayer, "Big_Watch.png", "Big_Watch", badge, p.s, p.s);
    rapidlayer->setScale(0.0f);

    hardlayer = addIntroLayer(this, "hardlayer");
    Hard_Transparent_Bg = addSprite(hardlayer, "Transparent_Bg.png", "Hard_Transparent_Bg", centre, p.s, p.s);
    Hard_Level = addSprite(hardlayer, "Hard-Level.png", "Hard_Level", centre, p.s, p.s);
    hardlayer->setScale(0.0f);

    // The point 2000, 2000 lies outside the 768 x 1024 design area, so the button is both hidden
    // and parked off the screen. Making it visible is not enough to show it; it must be moved as
    // well.
    Cancel_Button = addHidden(this, "Cancel_Button.png", "Cancel_Button", p.atSingle(2000, 2000), p.s);
    Panel_Up_Side = addSprite(this, "Panel_Up_Side.png", "Panel_Up_Side", p.atSingle(384, 982), p.s, p.s);
    Panel_Down_Side = addSprite(this, "Panel_Down_Side.png", "Panel_Down_Side", p.atSingle(384, 50), p.s, p.s);
    // A little smaller and to the left, the robot sits between the last heart and the hint's
    // count badge, touching neither.
    Robot_In_Panel = addHidden(this, "Robot_In_Panel.png", "Robot_In_Panel", p.atSingle(643, 44), 0.8f * p.s);
}

void SimpleLevel::addTopBar() {
    const Placement p = Placement::current();
    Numeric_Panel = addSprite(this, "Numeric_Panel.png", "Numeric_Panel", p.atSingle(95, 980), p.s, p.s);
    Numeric_Sequence_0 =
        addSprite(this, "Numeric_Sequence_0.png", "Numeric_Sequence_0", p.at(94.799332, 982.535095), p.s, p.s);
    Numeric_Sequence_77 =
        addSprite(this, "Numeric_Sequence_77.png", "Numeric_Sequence_77", p.at(101.999329, 984.337769), p.s, p.s);

    // The five rows use the same start, height and step, so slot i of each lies exactly on slot i
    // of the others. Only the empty icons start visible; a slot changes its look by changing which
    // sprites are visible. The numbers must be changed in all five calls together.
    addRow(this, Empty_Icon, kDifferences, "Empty_Icon.png", "Empty_Icon", true, p, 230, 982, 65);
    addRow(this, Right_Icon, kDifferences, "Right_Icon.png", "Right_Icon", false, p, 230, 982, 65);
    addRow(this, rapidrushclose, kDifferences, "rapidrushclose.png", "rapidrushclose", false, p, 230, 982, 65);
    addRow(this, Icon_020, kDifferences, "020.png", "Icon_020", false, p, 230, 982, 65);
    addRow(this, Mark, kDifferences, "Mark.png", "Mark", false, p, 230, 982, 65);

    // Button, pause icon and play icon share one point, so the icons can be exchanged by
    // visibility alone, without moving anything.
    const engine::Vec2 pausePoint = p.at(717.598999, 978.929321);
    Pause_Button = addSprite(this, "Pause_Button.png", "Pause_Button", pausePoint, p.s, p.s);
    Pause_Icon = addSprite(this, "Pause_Icon.png", "Pause_Icon", pausePoint, p.s, p.s);
    Play_Icon = addHidden(this, "Play_Icon.png", "Play_Icon", pausePoint, p.s);
}

void SimpleLevel::addHearts() {
    const Placement p = Placement::current();
    // Each heart is four sprites at one x: with p.sx at 1 the hearts stand at 430, 510 and 590.
    // The back part sits at height 40 and the other three at 45, so the front and its two halves
    // coincide. All four parts start visible.
    addRow(this, Life_Heart_Back_Part, kHearts, "Life_Heart_Back_Part.png", "Life_Heart_Back_Part", true, p, 430, 40,
           80);
    addRow(this, Life_Heart_Front_Part, kHearts, "Life_Heart_Front_Part.png", "Life_Heart_Front_Part", true, p, 430, 45,
           80);
    addRow(this, Life_Heart_Left_Part, kHearts, "Life_Heart_Left_Part.png", "Life_Heart_Left_Part", true, p, 430, 45,
           80);
    addRow(this, Life_Heart_Right_Part, kHearts, "Life_Heart_Right_Part.png", "Life_Heart_Right_Part", true, p, 430, 45,
           80);
}

void SimpleLevel::addLevelNumberAndHint() {
    const Placement p = Placement::current();
    Level_Box = addSprite(this, "Level_Box.png", "Level_Box", p.at(297.599213, 43.267838), p.s, p.s);
    levellabel = addLabel(this, "1", "levellabel", p.at(344.39917, 44.169228), p.s);
    // The text "1" is only a placeholder. For a daily puzzle levelbgnumber was set to the date's
    // scene, so the label receives the scene's number.
    levellabel->setString(std::to_string(levelbgnumber));

    const engine::Vec2 bulbPoint = p.at(712.79895, 52.281921);
    Hint_Bulb = addSprite(this, "Hint_Bulb.png", "Hint_Bulb", bulbPoint, p.s, p.s);
    Hint_Bulb_Light = addHidden(this, "Hint_Bulb_Light.png", "Hint_Bulb_Light", bulbPoint, p.s);
    // One pulse takes two seconds: one down to 0.6 of the normal scale and one back. It ends at
    // p.s, the scale the sprite was made with, so the repeat joins without a jump.
    Hint_Bulb_Light->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1.0f, 0.6f * p.s), engine::ScaleTo::create(1.0f, p.s)})));
    const engine::Vec2 countPoint = p.at(682.79895, 64.000214);
    Hint_Numeric_Round = addSprite(this, "Hint_Numeric_Round.png", "Hint_Numeric_Round", countPoint, p.s, p.s);
    Hint_Numeric = addSprite(this, "Hint_Numeric_020.png", "Hint_Numeric", countPoint, p.s, p.s);
}

void SimpleLevel::addClock() {
    const Placement p = Placement::current();
    clocklayer = engine::Layer::create();
    clocklayer->setName("clocklayer");
    clocklayer->setScale(p.s);
    addChild(clocklayer);

    Timer = addSprite(clocklayer, "Timer.png", "Timer", p.at(127.19931, 41.465012), 1.4f * p.sx, 1.1f * p.sy);
    clock_part = addSprite(clocklayer, "clock-part.png", "clock_part", p.at(56.399372, 47.774879), p.s, p.s, 4);
    Clock_Minutes_Hand = engine::Sprite::create("Clock_Minutes_Hand.png");
    Clock_Minutes_Hand->setName("Clock_Minutes_Hand");
    Clock_Minutes_Hand->setPosition(p.at(53.999355, 44.169228));
    Clock_Minutes_Hand->setScale(p.s);
    // The anchor is the point that is placed and turned about. This hand pivots on its bottom left
    // corner, the hour hand on the middle of its foot, and Clock_Round on a point a tenth of the
    // way up. Changing an anchor shifts the picture as well as its pivot.
    Clock_Minutes_Hand->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    Clock_Minutes_Hand->setRotation(-40.0f);
    clocklayer->addChild(Clock_Minutes_Hand, 4);
    Clock_Hour_Hand = engine::Sprite::create("Clock_Hour_Hand.png");
    Clock_Hour_Hand->setName("Clock_Hour_Hand");
    Clock_Hour_Hand->setPosition(p.at(55.199364, 46.873493));
    Clock_Hour_Hand->setScale(p.s);
    Clock_Hour_Hand->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    clocklayer->addChild(Clock_Hour_Hand, 4);
    Clock_Round = engine::Sprite::create("Clock_Round.png");
    Clock_Round->setName("Clock_Round");
    Clock_Round->setPosition(p.at(55.199364, 41.465012));
    Clock_Round->setScale(p.s);
    Clock_Round->setAnchorPoint(engine::Vec2(0.5f, 0.1f));
    clocklayer->addChild(Clock_Round, 4);

    // The face is not added to the layer itself; it is handed to the progress bar, which draws it
    // as a radial fill around its middle, empty at 0 percent.
    engine::Sprite* face = engine::Sprite::create("clickincircle.png");
    face->setName("clickincircle");
    clockprogress = engine::ProgressBar::create(face);
    clockprogress->setName("clockprogress");
    clockprogress->setKind(engine::ProgressBar::Kind::Radial);
    clockprogress->setPosition(p.at(56.399372, 44.169228));
    clockprogress->setMidpoint(engine::Vec2(0.5f, 0.5f));
    clockprogress->setBarChangeRate(engine::Vec2(1.0f, 1.0f));
    clockprogress->setPercentage(0.0f);
    // Order 2 keeps the fill beneath the clock part, hands and round, which are at 4, even though
    // it is added after them.
    clocklayer->addChild(clockprogress, 2);

    // The three labels are children of the play layer, not of clocklayer, so hiding or scaling
    // clocklayer leaves them as they are.
    minutelabel = addLabel(this, "01", "minutelabel", p.at(104.399345, 42.366451, 5, 0), p.s);
    colonlabel = addLabel(this, ":", "colonlabel", p.at(125.999329, 45.070667, 5, 0), p.s);
    secondlabel = addLabel(this, "30", "secondlabel", p.at(155.999298, 42.366451, 5, 0), p.s);
    // These values must agree with the label texts above, which are written out separately: 1
    // minute and 30 seconds, 90 seconds in all. rapidsecond is set on every level, whatever its
    // mode.
    second = 30;
    minute = 1;
    rapidsecond = 20;
}

void SimpleLevel::addMarkers() {
    const Placement p = Placement::current();
    // Both markers of difference i carry index i, and computercode shows the pair together by that
    // index. They are made hidden at the origin, and placeMarkers, which init calls next, gives
    // them their places.
    for (int i = 1; i <= kDifferences; ++i) {
        Mark_Icon_Up[i] =
            addSprite(this, "Mark_Icon_05.png", indexedName("Mark_Icon_Up", i), engine::Vec2(), p.sx, p.sy);
        Mark_Icon_Up[i]->setVisible(false);
    }
    for (int i = 1; i <= kDifferences; ++i) {
        Mark_Icon_Down[i] =
            addSprite(this, "Mark_Icon_05.png", indexedName("Mark_Icon_Down", i), engine::Vec2(), p.sx, p.sy);
        Mark_Icon_Down[i]->setVisible(false);
    }
}

void SimpleLevel::addNightTorchAndBanners() {
    const Placement p = Placement::current();
    const engine::Vec2 centre(384 * p.sx, 512 * p.sy);
    Night_Mode_Panel = addHidden(this, "Night_Mode_Panel.png", "Night_Mode_Panel", centre, p.s);
    // Unlike its light, the torch is left visible: the extra 1000 to the right keeps it out of
    // view, since at scale 1 it stands near x 1138 on a screen 768 wide.
    Torch_Use = addSprite(this, "Torch_Use.png", "Torch_Use", p.at(137.999298, 562.478882, 1000, 0), p.s, p.s);
    // The light is a child of the torch, so its position is relative to the torch and it moves
    // along with it.
    Light = addHidden(Torch_Use, "Light.png", "Light", p.at(14.399382, 237.070587), p.s);

    Text_Transparent_Bg = addHidden(this, "Transparent_Bg.png", "Text_Transparent_Bg", centre, p.s);
    // Both banners are visible from the start and kept out of sight by distance alone. At scale 1
    // this one waits at height 3590 and the round banner at -2550, while the screen ends at 1024
    // and 0. Their backdrop stays in place and is hidden instead.
    Difference = addSprite(this, "Difference.png", "Difference", p.atSingle(394, 590, 0, 3000), p.s, p.s);
    Difference_Round_02 =
        addSprite(this, "Difference_Round_02.png", "Difference_Round_02", p.atSingle(385, 450, 0, -3000), p.s, p.s);
}

void SimpleLevel::addPausePanel() {
    const Placement p = Placement::current();
    pauselayer = engine::Layer::create();
    pauselayer->setName("pauselayer");
    // At 500 the pause panel lies above the effects and overlays, which use 100, so a burst still
    // running cannot cover it.
    addChild(pauselayer, kPanelZOrder);
    const engine::Vec2 centre(384 * p.sx, 512 * p.sy);
    Pause_Transparent_Bg = addSprite(pauselayer, "Transparent_Bg.png", "Pause_Transparent_Bg", centre, p.s, p.s);
    pausePanel = addSprite(pauselayer, "pausePanel.png", "pausePanel", centre, p.s, p.s);
    Game_Paused = addSprite(pauselayer, "Game_Paused.png", "Game_Paused", p.atSingle(384, 590), p.s, p.s);
    pauseLevel_Screen_Button = addSprite(pauselayer, "pauseLevel_Screen_Button.png", "pauseLevel_Screen_Button",
                                         p.atSingle(260, 430), p.s, p.s);
    Retry_Button = addSprite<OnceOnlyButton>(pauselayer, "Retry_Button.png", "Retry_Button", p.atSingle(515, 430), p.s, p.s);
    // Hiding the layer hides the backdrop, panel, title and both buttons at once, so their own
    // visibility can stay on.
    pauselayer->setVisible(false);
}

void SimpleLevel::listenForInput() {
    // The listener is given the address of touchlocation, a member, so the address holds for as
    // long as the layer does.
    engine::TouchListener* touches =
        listenForTouches(this, true, &touchlocation, [this](engine::Touch* touch) { return onTouchBegan(touch); });
    touches->onTouchEnded = [this](engine::Touch* touch) { onTouchEnded(touch); };
    // A cancelled touch never ends as a tap, so the miss it was waiting to count is dropped and
    // costs no life.
    touches->onTouchCancelled = [this](engine::Touch*) { pendingMiss = false; };
    listenForGestures();
    listenForKeyReleases(this, [this](engine::KeyCode key) { onKeyReleased(key); });
}
