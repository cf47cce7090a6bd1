# Pictures, text, particles, sound, settings, Java bridge, random numbers, assets, log, and the
# bootstrap that installs them for a platform.
target_sources(engine PRIVATE
  src/base/AssetManifest.cpp
  src/base/Assets.cpp
  src/base/Files.cpp
  src/base/Log.cpp
  src/base/Random.cpp
  src/sprite/PngImage.cpp
  src/sprite/ProgressBar.cpp
  src/sprite/Sprite.cpp
  src/sprite/Texture.cpp
  src/sprite/TextureCache.cpp
  src/sprite/UpcomingPictures.cpp
  src/text/Label.cpp
  src/text/TrueTypeCheck.cpp
  src/text/TrueTypeFont.cpp
  src/text/Utf8.cpp
  src/particles/ParticlePlist.cpp
  src/particles/ParticleSystem.cpp
  src/audio/Audio.cpp
  src/audio/QueuedAudioBackend.cpp
  src/audio/null/SilentAudioBackend.cpp
  src/store/Settings.cpp
  src/store/file/FileSettingsBackend.cpp
  src/store/file/SettingsText.cpp
  src/store/file/UserSettings.cpp
  src/store/memory/MemorySettingsBackend.cpp
  src/bridge/JavaBridge.cpp
  src/platform/Bootstrap.cpp
)

find_path(RAPIDXML_INCLUDE_DIR rapidxml.hpp PATH_SUFFIXES rapidxml REQUIRED)
target_include_directories(engine PRIVATE ${RAPIDXML_INCLUDE_DIR})
