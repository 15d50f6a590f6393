// The installed sound bank (see SoundBankHook.h). Atomic, so a sound may open on another
// thread than the one that installed the bank. Relies on the standard library only.
#include "platform/audio/SoundBankHook.h"

#include <atomic>

namespace mm::audio {

namespace {
std::atomic<const ISoundBank*> gInstalled{nullptr};
}  // namespace

void InstallSoundBank(const ISoundBank* bank) { gInstalled.store(bank); }

const ISoundBank* InstalledSoundBank() { return gInstalled.load(); }

}  // namespace mm::audio
