#pragma once
// ALSA writes every step of a failed device search to standard error (nine
// lines on a machine without a sound card), past any log. Silencing it leaves
// the one line that the sound system logs when it plays silently.
namespace rt {

// Idempotent; does nothing where ALSA is not installed.
void silenceAlsaMessages();

}  // namespace rt
