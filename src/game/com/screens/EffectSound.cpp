/*
 * Passes effect names straight on to FxSound; play hands back the result of playLogged unchanged.
 */
#include "com/screens/EffectSound.h"

#include "com/sounds/FxSound.h"

namespace com::screens {

bool EffectSound::play(const std::string& name, int repeats) { return sounds::FxSound::playLogged(name, repeats); }

void EffectSound::stop(const std::string& name) { sounds::FxSound::StopSound(name); }

}  // namespace com::screens
