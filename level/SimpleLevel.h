// The play layer: one level of seven differences, with its lives, hints, clock, modes, pause
// and outcome. Every node it makes is a named child; the members are non-owning pointers
// (particle members retain what they hold, see engine/Retained.h). Arrays are indexed from 1.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/Label.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ParticleSystem.h"
#include "engine/ProgressBar.h"
#include "engine/Retained.h"
#include "engine/Sprite.h"
#include "kit/OnceOnlyButton.h"
#include "level/PictureZoom.h"

class SimpleLevel : public engine::Layer {
public:
    static engine::Scene* createScene();
    static SimpleLevel* create();
    // The node as a play layer, or nullptr (the page's program has no run-time type information).
    static const SimpleLevel* of(const engine::Node* node);
    SimpleLevel();
    ~SimpleLevel() override;
    bool init() override;

    // Input (registered at set-up).
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void onKeyReleased(engine::KeyCode key);
    // Zoom and pan: every finger, the wheel, and the + - 0 keys.
    void onPointer(long long id, engine::PointerPhase phase, const engine::Vec2& viewPoint);
    void onWheel(const engine::Vec2& viewPoint, float steps);
    void onZoomKey(engine::KeyCode key);

    // Finding.
    void after_touch();
    void randomtouchsound();

    // Lives, hints and the clock.
    void modestart(float dt);
    void CounterStart(float dt);
    void clocksound_methode(float dt);
    void stop_clocksound(float dt);

    // Outcome.
    void levelcomplate();
    void levelfailed();
    void computerModeLevelcom();
    void RapidModeLevelcom();
    void callLevel(int kind);

    // Mode openings, computer opponent and rapid rush
    void callblackbg();
    void hardmodeblackbg();
    void callcomputerblackbg();
    void computercode(float dt);
    void rapidrushblackbg();
    void rapidmodestart(float dt);
    void rapidtimemanage(float dt);
    void rapidModeCounterStart(float dt);
    void rapid_diffrentUIcall(float dt);
    void diffrenttextCall(float dt);

    // The difference the opponent takes next and a hint points at on levels without rounds:
    // the highest of 3..7 still hidden, else 1 if hidden, else 2.
    int nextUnfoundFromTop() const;

    // ---- The level's nodes and counters ------------------------------------------------------
    engine::Vec2 touchlocation;
    int computerturn = 0;
    int computermode = 0;
    int rapidmode = 0;
    int foundindex = 0;
    int computerfound = 0;
    int rapidmissed = 0;
    int rapidfound = 0;
    unsigned int clocksoundid = 0;
    int second = 0;
    int minute = 0;
    int rapidsecond = 0;
    int hintshown[8] = {};
    int hinttarget = 0;
    int rapidround = 0;
    engine::Sprite* levelbg = nullptr;
    engine::Sprite* Panel_Up_Side = nullptr;
    engine::Sprite* Panel_Down_Side = nullptr;
    engine::Sprite* Frame_Up_Part = nullptr;
    engine::Sprite* Frame_Down_Part = nullptr;
    engine::Sprite* Pause_Button = nullptr;
    engine::Sprite* Pause_Icon = nullptr;
    engine::Sprite* Play_Icon = nullptr;
    engine::Sprite* Level_Box = nullptr;
    engine::Sprite* Numeric_Panel = nullptr;
    engine::Sprite* Numeric_Sequence_0 = nullptr;
    engine::Sprite* Numeric_Sequence_77 = nullptr;
    engine::Sprite* Empty_Icon[8] = {};
    engine::Sprite* Right_Icon[8] = {};
    engine::Sprite* Mark[8] = {};
    engine::Sprite* Mark_Icon_Up[8] = {};
    engine::Sprite* Mark_Icon_Down[8] = {};
    engine::Sprite* Life_Heart_Back_Part[4] = {};
    engine::Sprite* Life_Heart_Front_Part[4] = {};
    engine::Sprite* Life_Heart_Left_Part[4] = {};
    engine::Sprite* Life_Heart_Right_Part[4] = {};
    engine::Sprite* Cancel_Button = nullptr;
    engine::Sprite* Hint_Bulb_Light = nullptr;
    engine::Sprite* Hint_Numeric = nullptr;
    engine::Sprite* Hint_Bulb = nullptr;
    engine::Sprite* Hint_Numeric_Round = nullptr;
    engine::Sprite* clock_part = nullptr;
    engine::Sprite* Clock_Hour_Hand = nullptr;
    engine::Sprite* Clock_Minutes_Hand = nullptr;
    engine::Sprite* Clock_Round = nullptr;
    engine::Sprite* Timer = nullptr;
    engine::Sprite* Night_Mode_Find_Background = nullptr;
    engine::Sprite* Night_Mode_Find_Backgroundfull = nullptr;
    engine::Sprite* Night_Mode_Panel = nullptr;
    engine::Sprite* Light = nullptr;
    engine::Sprite* Torch_Use = nullptr;
    engine::Sprite* Computer_Transparent_Bg = nullptr;
    engine::Sprite* Computer_Mode_Panel = nullptr;
    engine::Sprite* Robot_In_Panel = nullptr;
    engine::Sprite* Robot_In_Circle = nullptr;
    engine::Sprite* Hard_Transparent_Bg = nullptr;
    engine::Sprite* Hard_Level = nullptr;
    engine::Sprite* Rapid_Transparent_Bg = nullptr;
    engine::Sprite* Rapid_Rush_Mode_Panel = nullptr;
    engine::Sprite* Big_Watch = nullptr;
    engine::Sprite* rapidrushclose[8] = {};
    engine::Sprite* Icon_020[8] = {};
    engine::Sprite* Level_Object_04 = nullptr;
    engine::Sprite* Level_Object_05 = nullptr;
    engine::Sprite* Level_Object_06 = nullptr;
    engine::Sprite* Level_Object_07 = nullptr;
    engine::Sprite* Level32_Object_06 = nullptr;
    engine::Sprite* Level32_Object_03 = nullptr;
    engine::Sprite* Level32_Object_05 = nullptr;
    engine::Sprite* Level32_Object_01 = nullptr;
    engine::Sprite* Level32_Object_04 = nullptr;
    engine::Sprite* Level32_Object_07 = nullptr;
    engine::Sprite* Text_Transparent_Bg = nullptr;
    engine::Sprite* Difference = nullptr;
    engine::Sprite* Difference_Round_02 = nullptr;
    engine::Label* colonlabel = nullptr;
    engine::Label* minutelabel = nullptr;
    engine::Label* secondlabel = nullptr;
    engine::Label* levellabel = nullptr;
    engine::Layer* clocklayer = nullptr;
    engine::Layer* pauselayer = nullptr;
    engine::Layer* computerlayer = nullptr;
    engine::Layer* rapidlayer = nullptr;
    engine::Layer* hardlayer = nullptr;
    engine::ProgressBar* clockprogress = nullptr;
    engine::Sprite* Pause_Transparent_Bg = nullptr;
    engine::Sprite* pausePanel = nullptr;
    engine::Sprite* Game_Paused = nullptr;
    OnceOnlyButton* Retry_Button = nullptr;
    engine::Sprite* pauseLevel_Screen_Button = nullptr;
    // Made during play. Each keeps its system alive while it holds it, so a burst that removed
    // itself when finished, or a trail that removed itself on arrival, never dangles here.
    engine::Retained<engine::ParticleSystem> starparticle;
    engine::Retained<engine::ParticleSystem> findparticleup;
    engine::Retained<engine::ParticleSystem> findparticledown;
    engine::Retained<engine::ParticleSystem> missparticle;
    engine::Retained<engine::ParticleSystem> hintparticle;
    engine::Retained<engine::ParticleSystem> indicationparticle;

    // ---- What keeps a decided level decided and a hint tidy -----------------------------------
    // The current hint's own indication (also put in indicationparticle, which on computer
    // levels may hold the robot burst instead); removed when the hint ends.
    engine::Retained<engine::ParticleSystem> hintIndication;
    // Bumped when a hint starts and when it ends, so the delayed indication of a hint that has
    // already ended is never made.
    int hintSequence = 0;
    // Set once the level is won or lost; nothing reopens play or adds a second overlay after it.
    bool levelDecided = false;
    // What the pause panel stopped, recorded by the first pause while the panel is hidden:
    // whether play was open and whether the 1:30 clock was ticking. The resume restores only these.
    bool pausedPlayOpen = false;
    bool pausedClockRunning = false;

    // ---- The picture's zoom, and what a touch on it turned out to be --------------------------
    PictureZoom zoom;
    // Shared by every node drawn on the picture: the two windows while zoomed, none at 1x.
    std::shared_ptr<engine::NodeViews> pictureviews = std::make_shared<engine::NodeViews>();
    // The pinch of the first two pointers down, from where they were when the second went
    // down (or the first lifted): the scene point held under their midpoint, the scale and
    // their gap.
    engine::Vec2 pinchheld;
    float pinchscale = 1.0f;
    float pinchgap = 0.0f;
    // Set once the game's touch is no tap: another pointer in play was down with it, or one
    // moved beyond the tap slop.
    bool touchGesture = false;
    // Set while a touch that found nothing on the picture waits to end as a tap and cost a life.
    bool pendingMiss = false;
    engine::Vec2 misspoint;  // the picture point it landed on

private:
    // Set-up steps.
    void addLevelPicture();
    void addModeObjects();
    void addFramesAndPanels();
    void addTopBar();
    void addHearts();
    void addLevelNumberAndHint();
    void addClock();
    void addMarkers();
    void addNightTorchAndBanners();
    void addPausePanel();
    void listenForInput();
    void listenForGestures();
    // Draws the node through the picture's windows, so it zooms with the picture.
    void drawOnPicture(engine::Node* node);
    void putNodesOnPicture();
    void showZoom();
    void startPinch();
    bool canZoom() const;
    // A pointer (other than `besides`) is down and in play: it went down on the picture or
    // has moved (a finger resting on a bar is not).
    bool isPointerInPlay(std::optional<long long> besides) const;
    // Where a picture point is shown on the layer now (in its copy's window).
    engine::Vec2 shownAt(const engine::Vec2& picturePoint) const { return zoom.toLayer(picturePoint); }
    // Marker placement and mode start, from the level table.
    void placeMarkers();
    void startMode();

    // Touch branches.
    bool findDifferenceAt(const engine::Vec2& point);
    void useHint();
    void wrongTouch(const engine::Vec2& picturePoint);
    void handlePause();
    void endHint(int difference);
    int chooseHintTarget() const;
    void showHintCount();

    // Outcome.
    void decide(int kind, float delay);
    void timeOut();
    void cancelOpponent();
    void stopRounds();
    void openExitPopUp();
};
