// Each module's process-wide state, made before the runtime. Statics go at exit in the reverse
// order of their making, so all of it then outlives the runtime, and a run still alive is torn
// down with the sound, Java side, settings, log, assets, fonts and particle records its nodes use.
#pragma once

namespace engine::detail {

void makeAudioState();
void makeJavaState();
void makeSettingsState();
void makeLogState();
void makeAssetsState();
void makeFontState();
void makeParticleState();

}  // namespace engine::detail
