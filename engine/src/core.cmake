# The platform-free core (scene graph, actions, scheduler, input, run level) and the headless platform.
target_sources(engine PRIVATE
  src/base/Assert.cpp
  src/base/Math.cpp
  src/text/Numbers.cpp
  src/text/TextPieces.cpp
  src/base/RefCounted.cpp
  src/scene/Node.cpp
  src/scene/Layer.cpp
  src/actions/Action.cpp
  src/actions/InstantActions.cpp
  src/actions/Composites.cpp
  src/actions/Tweens.cpp
  src/actions/Easing.cpp
  src/actions/ActionRunner.cpp
  src/input/Listeners.cpp
  src/input/InputDispatcher.cpp
  src/ui/Button.cpp
  src/runtime/Scheduler.cpp
  src/runtime/View.cpp
  src/runtime/SlideInFromTop.cpp
  src/runtime/Application.cpp
  src/runtime/Runtime.cpp
  src/runtime/DrawPhase.cpp
  src/platform/headless/HeadlessPlatform.cpp
  src/platform/FixedStepClock.cpp
  src/platform/EngineFrame.cpp
)
