// SDL_mixer sound: opens the device at exactly the format the clips are made in (SDL converts
// if the hardware differs), makes the clips on a worker thread, plays effects on a ring of
// channels and streams the music loop from the mixer's music hook with a short gain ramp, so
// starting, stopping and muting never click. The hook runs on the audio thread; everything
// it reads is either atomic or published once by the worker before an atomic flag is set.
// Relies on SDL2, SDL2_mixer, alsa-lib when it is there, the installed sound bank and the
// error log.
#include "platform/backends/sdl/audio/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/Clip.h"
#include "platform/audio/SoundBankHook.h"
#include "platform/services/ErrorLog.h"

namespace mm {

namespace {

// Samples a device buffer holds: about 12 ms at 44.1 kHz, short enough that a tap and its
// tick feel like one thing. Closing the device waits out two to three buffers (the audio
// thread finishing the one it is in), so the buffer's length is also what quitting costs:
// 1024 frames took about 60 ms to close, 512 take under 30.
constexpr int kDeviceFrames = 512;
// The music fades in and out over 60 ms when it starts, stops or is muted.
constexpr float kMusicRampFrames = 0.06f * audio::kSampleRate;
// Effects cut by a mute fade out rather than stop.
constexpr int kMuteFadeMs = 40;

// Only one sound may drive the mixer: it has one music hook and one set of channels.
std::atomic<bool> gMixerTaken{false};
// A desktop without speakers is said once per run, not once per sound.
std::atomic<bool> gSilenceLogged{false};

void LogSilence(const std::string& why) {
  if (!gSilenceLogged.exchange(true)) ErrorLog::Write("no sound: " + why + "; playing silently");
}

// alsa-lib prints its own lines ("ALSA lib ...") to standard error while SDL probes a machine
// without a sound card, before the game's one line says so. SDL loads the library at run time,
// so it is reached the same way: the same library, given a handler that keeps quiet. Absent,
// there is nothing to quieten.
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

void* QuietenAlsa() {
  const char* driver = SDL_GetHint(SDL_HINT_AUDIODRIVER);
  if (driver && *driver && !std::strstr(driver, "alsa")) return nullptr;
  void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return nullptr;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(&QuietAlsaError);
  return alsa;
}

}  // namespace

struct SdlSound::Impl {
  // Set on the main thread, read by the audio thread.
  std::atomic<bool> musicWanted{false};
  std::atomic<bool> musicMuted{false};
  std::atomic<float> musicVolume{1.0f};
  std::atomic<std::uint64_t> musicFramesPlayed{0};
  // Published once by the worker.
  std::atomic<bool> effectsReady{false};
  std::atomic<bool> musicReady{false};
  std::vector<audio::Clip> effects;
  audio::Clip music;
  // Audio thread only.
  std::size_t musicPos = 0;
  float musicGain = 0;

  // Read on the worker; set before it starts.
  const audio::ISoundBank* bank = nullptr;
  // Set when the sound closes: the worker leaves what it has not made yet.
  std::atomic<bool> stopWorker{false};

  // Main thread only.
  bool open = false;
  bool holdsMixer = false;
  void* alsa = nullptr;  // alsa-lib, held while its quiet handler is in place
  bool effectsMuted = false;
  std::vector<Mix_Chunk*> chunks;  // one per effect, made when first needed
  struct Channel {
    audio::Clip pitched;  // this channel's own copy of a clip played at another pitch
    Mix_Chunk* chunk = nullptr;
  };
  std::array<Channel, kEffectChannels> channels;
  int next = 0;
  int lastChannel = -1;
  int started = 0;

  std::thread worker;
  mutable std::mutex readyMutex;
  mutable std::condition_variable readyChanged;

  bool Open() {
    if (gMixerTaken.exchange(true)) {
      LogSilence("another sound holds the mixer");
      return false;
    }
    holdsMixer = true;
    alsa = QuietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      LogSilence(std::string("cannot start SDL audio (") + SDL_GetError() + ")");
      return false;
    }
    // No changes allowed: the device takes 16-bit stereo at 44.1 kHz and SDL converts for
    // hardware that wants something else, so clips and hook never need converting.
    if (Mix_OpenAudioDevice(audio::kSampleRate, AUDIO_S16SYS, audio::kChannels, kDeviceFrames,
                            nullptr, 0) != 0) {
      LogSilence(std::string("cannot open an audio device (") + Mix_GetError() + ")");
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    Mix_AllocateChannels(kEffectChannels);
    Mix_HookMusic(&Impl::Hook, this);
    open = true;
    bank = audio::InstalledSoundBank();
    worker = std::thread([this] { Synthesize(); });
    return true;
  }

  void Close() {
    stopWorker.store(true);
    if (worker.joinable()) worker.join();
    if (open) {
      Mix_HookMusic(nullptr, nullptr);  // waits out a running hook
      Mix_HaltChannel(-1);
      for (Mix_Chunk* c : chunks) Mix_FreeChunk(c);
      for (Channel& ch : channels)
        if (ch.chunk) Mix_FreeChunk(ch.chunk);
      Mix_CloseAudio();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      open = false;
    }
    if (holdsMixer) gMixerTaken.store(false);
    holdsMixer = false;
    if (alsa) dlclose(alsa);
    alsa = nullptr;
  }

  // Worker thread: effects first (they are short and wanted soon), then the music. Without a
  // bank there is nothing to make: the sound is ready at once and plays nothing. A sound
  // closed meanwhile stops between clips (and the music between its steps), so quitting
  // early never waits for the whole set.
  void Synthesize() {
    std::vector<audio::Clip> made;
    const int count = bank ? bank->EffectCount() : 0;
    made.reserve(std::size_t(std::max(0, count)));
    for (int i = 0; i < count && !stopWorker.load(); ++i) made.push_back(bank->SynthesizeEffect(i));
    {
      std::lock_guard lock(readyMutex);
      effects = std::move(made);
      effectsReady.store(true, std::memory_order_release);
    }
    readyChanged.notify_all();
    audio::Clip loop =
        bank && !stopWorker.load() ? bank->SynthesizeMusicStoppable(stopWorker) : audio::Clip{};
    {
      std::lock_guard lock(readyMutex);
      music = std::move(loop);
      musicReady.store(true, std::memory_order_release);
    }
    readyChanged.notify_all();
  }

  static Mix_Chunk* Wrap(audio::Clip& clip) {
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(clip.samples.data()),
                             Uint32(clip.samples.size() * sizeof(int16_t)));
  }

  void Play(int clip, float volume, float pitch) {
    if (!open || effectsMuted || clip < 0) return;
    if (!effectsReady.load(std::memory_order_acquire)) return;  // the first moments after start-up
    if (std::size_t(clip) >= effects.size()) return;
    if (chunks.empty())
      for (audio::Clip& c : effects) chunks.push_back(Wrap(c));
    Mix_Chunk* chunk = chunks[std::size_t(clip)];
    if (!chunk) return;
    // The ring: the next channel is the one whose effect started longest ago.
    const int ch = next;
    next = (next + 1) % kEffectChannels;
    Channel& slot = channels[std::size_t(ch)];
    // Halted before its buffer is replaced: the mixer must not read a freed clip.
    Mix_HaltChannel(ch);
    if (slot.chunk) {
      Mix_FreeChunk(slot.chunk);
      slot.chunk = nullptr;
    }
    if (std::isfinite(pitch) && std::fabs(pitch - 1.0f) > 0.005f) {
      audio::RepitchInto(effects[std::size_t(clip)], pitch, slot.pitched);
      slot.chunk = Wrap(slot.pitched);
      if (slot.chunk) chunk = slot.chunk;
    }
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    Mix_Volume(ch, int(std::lround(v * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(ch, chunk, 0) >= 0) {
      lastChannel = ch;
      ++started;
    }
  }

  // Audio thread. The stream arrives as silence; the effects are mixed over it afterwards.
  static void SDLCALL Hook(void* self, Uint8* stream, int bytes) {
    static_cast<Impl*>(self)->FillMusic(reinterpret_cast<int16_t*>(stream),
                                        std::size_t(bytes) / (sizeof(int16_t) * audio::kChannels));
  }
  void FillMusic(int16_t* out, std::size_t frames) {
    if (!musicReady.load(std::memory_order_acquire)) return;
    const bool wanted = musicWanted.load(std::memory_order_relaxed);
    if (!wanted && musicGain <= 0.0f) {
      musicPos = 0;  // stopped: the next start is from the top
      return;
    }
    const float target = wanted && !musicMuted.load(std::memory_order_relaxed)
                             ? musicVolume.load(std::memory_order_relaxed)
                             : 0.0f;
    const float step = 1.0f / kMusicRampFrames;
    const int16_t* loop = music.samples.data();
    const std::size_t length = music.Frames();
    if (length == 0) return;
    for (std::size_t i = 0; i < frames; ++i) {
      if (musicGain < target)
        musicGain = std::min(target, musicGain + step);
      else if (musicGain > target)
        musicGain = std::max(target, musicGain - step);
      for (std::size_t c = 0; c < 2; ++c) {
        const float mixed = float(out[2 * i + c]) + float(loop[2 * musicPos + c]) * musicGain;
        out[2 * i + c] = int16_t(std::clamp(mixed, -32768.0f, 32767.0f));
      }
      if (++musicPos == length) musicPos = 0;
    }
    musicFramesPlayed.fetch_add(frames, std::memory_order_relaxed);
  }
};

SdlSound::SdlSound() : impl_(std::make_unique<Impl>()) { impl_->Open(); }

SdlSound::~SdlSound() { impl_->Close(); }

void SdlSound::PlayEffect(int clip, float volume, float pitch) { impl_->Play(clip, volume, pitch); }

void SdlSound::PlayMusic(float volume) {
  impl_->musicVolume.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
  impl_->musicWanted.store(true);
}

void SdlSound::StopMusic() { impl_->musicWanted.store(false); }

void SdlSound::SetEffectsMuted(bool muted) {
  impl_->effectsMuted = muted;
  if (muted && impl_->open) Mix_FadeOutChannel(-1, kMuteFadeMs);
}

void SdlSound::SetMusicMuted(bool muted) { impl_->musicMuted.store(muted); }

bool SdlSound::IsMusicPlaying() const { return impl_->musicWanted.load(); }

bool SdlSound::IsOpen() const { return impl_->open; }

bool SdlSound::WaitUntilReady(std::chrono::milliseconds limit) const {
  if (!impl_->open) return false;
  std::unique_lock lock(impl_->readyMutex);
  return impl_->readyChanged.wait_for(
      lock, limit, [&] { return impl_->effectsReady.load() && impl_->musicReady.load(); });
}

int SdlSound::EffectsStarted() const { return impl_->started; }

int SdlSound::LastEffectChannel() const { return impl_->lastChannel; }

int SdlSound::EffectsPlaying() const { return impl_->open ? Mix_Playing(-1) : 0; }

std::uint64_t SdlSound::MusicFramesPlayed() const { return impl_->musicFramesPlayed.load(); }

std::unique_ptr<ISound> MakeSdlSound() { return std::make_unique<SdlSound>(); }

}  // namespace mm
