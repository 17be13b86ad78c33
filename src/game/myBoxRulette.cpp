/*
 * Hooks two frames: the first halts playback, the second plays the sound, then calls showPrize.
 */
#include "myBoxRulette.h"

#include "com/screens/EffectSound.h"

myBoxRulette::myBoxRulette() {
    addFrameScript(1, [this] { stop(); });
    addFrameScript(2, [this] {
        com::screens::EffectSound::play(OPEN_SOUND);
        showPrize();
    });
}
