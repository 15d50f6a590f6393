// The game's sound bank: the recipes of its thirteen effect clips, their names, and the bank
// that hands them and the music loop to the engine's mixer. Relies on the sound kit, the
// instruments and the music.
#include "sound/SoundBank.h"

#include <array>
#include <cmath>

#include "platform/audio/SoundBankHook.h"
#include "platform/audio/SoundKit.h"
#include "sound/Instruments.h"
#include "sound/Music.h"

namespace mm::sound {

using audio::AddEcho;
using audio::AddRoom;
using audio::Clip;
using audio::Env;
using audio::Filter;
using audio::Hz;
using audio::InstallSoundBank;
using audio::ISoundBank;
using audio::Mix;
using audio::MusicInfo;
using audio::Noise;
using audio::Random;
using audio::Tone;
using audio::Wave;

namespace {

// Builds the effects from nothing but numbers: a Make function opens a Mix, adds tones, noise
// bursts and instrument voices at chosen times, may lay a room or echo over what the mix then
// holds, and ends in Finish, which yields the clip. SynthesizeEffect picks the recipe by number,
// GameSoundBank passes the mixer's requests on to it and to the music, and RegisterGameSound
// installs that bank. The recipes share no state, and their noise and scatter come from fixed
// seeds, so a clip comes out the same whatever was made before it.
Clip MakeButton() {
  Mix mix(0.09);
  Tone tick;
  tick.length = 0.03;
  tick.freq = 1500;
  tick.freqTo = 760;
  tick.glide = 0.012;
  tick.env = {0.0008f, 0.010f, 0.0f, 0.012f};
  tick.gain = 0.6f;
  mix.Add(tick);
  Tone body;
  body.length = 0.04;
  body.freq = 540;
  body.freqTo = 460;
  body.wave = Wave::Triangle;
  body.env = {0.001f, 0.018f, 0.0f, 0.015f};
  body.gain = 0.35f;
  mix.Add(body);
  Noise tap;
  tap.length = 0.008;
  tap.env = {0.0005f, 0.004f, 0.0f, 0.004f};
  tap.cutoff = 4200;
  tap.q = 1.2f;
  tap.gain = 0.3f;
  tap.seed = 11;
  mix.Add(tap);
  return mix.Finish(0.42f);
}

Clip MakeClaim() {
  Mix mix(1.3);
  const std::array<double, 4> notes = {84, 88, 91, 96};  // C6 E6 G6 C7
  // The notes start 0.055 apart while gain falls from 0.5 to 0.35 and pan moves from -0.3 to 0.3,
  // so the chime climbs, softens and crosses to the right together.
  for (std::size_t i = 0; i < notes.size(); ++i)
    Bell(mix, 0.055 * double(i), Hz(notes[i]), 0.5f - 0.05f * float(i), -0.3f + 0.2f * float(i),
         0.45f);
  // Two slightly apart sines on the top note shimmer as they beat against each other.
  for (float detune : {1.0f, 1.004f}) {
    Tone shine;
    // 0.165 is 3 * 0.055, the start of the fourth bell. Change the spacing of the run and this
    // must follow, or the shimmer parts from its note.
    shine.at = 0.165;
    shine.length = 0.35;
    // Note 96 is about 2093 Hz, so the 1.004 copy lies some 8 Hz higher and the pair beats about
    // eight times a second.
    shine.freq = Hz(96) * detune;
    shine.env = {0.01f, 0.35f, 0.0f, 0.25f};
    shine.gain = 0.12f;
    shine.pan = detune > 1.0f ? 0.4f : -0.4f;
    mix.Add(shine);
  }
  Sparkle(mix, 0.2, 0.6, 4, 0.18f, 21);
  AddRoom(mix, 0.78f, 0.35f, 0.22f);
  return mix.Finish(0.72f);
}

Clip MakeClose() {
  Mix mix(0.3);
  Noise whoosh;
  whoosh.length = 0.15;
  whoosh.env = {0.03f, 0.2f, 0.35f, 0.07f};
  whoosh.cutoff = 2600;
  whoosh.cutoffTo = 480;
  whoosh.q = 0.9f;
  whoosh.gain = 0.55f;
  whoosh.seed = 31;
  mix.Add(whoosh);
  Tone click;
  // The click starts at 0.11, before the whoosh's 0.15 is over, so the two are heard as one
  // closing movement.
  click.at = 0.11;
  click.length = 0.05;
  click.freq = 720;
  click.freqTo = 430;
  click.glide = 0.03;
  click.env = {0.001f, 0.028f, 0.0f, 0.02f};
  click.gain = 0.32f;
  mix.Add(click);
  return mix.Finish(0.45f);
}

Clip MakeLevelUp() {
  Mix mix(1.9);
  const std::array<double, 4> run = {67, 72, 76, 79};  // G4 C5 E5 G5
  for (std::size_t i = 0; i < run.size(); ++i) {
    const double at = 0.1 * double(i);
    // Each brass note lasts 0.08 of its 0.1 step, which sets the notes of the run apart. The bell
    // doubles it an octave up (+12) and pans the opposite way.
    Brass(mix, at, Hz(run[i]), 0.08, 0.3f, -0.2f + 0.13f * float(i));
    Bell(mix, at, Hz(run[i] + 12), 0.16f, 0.3f - 0.2f * float(i), 0.35f);
  }
  // The run fills steps 0 to 3, so 0.4 is where its fifth note would fall. The chord, the high
  // bell and the drum all start there and have to move together if the tempo changes.
  const std::array<double, 4> chord = {72, 76, 79, 84};  // C major, C5..C6
  for (std::size_t i = 0; i < chord.size(); ++i)
    Brass(mix, 0.4, Hz(chord[i]), 0.55, 0.2f, -0.3f + 0.2f * float(i));
  Bell(mix, 0.4, Hz(96), 0.22f, 0.0f, 0.7f);
  Tone drum;
  drum.at = 0.4;
  drum.length = 0.25;
  drum.freq = 130;
  drum.freqTo = 98;
  drum.glide = 0.08;
  drum.env = {0.002f, 0.15f, 0.0f, 0.1f};
  drum.gain = 0.4f;
  mix.Add(drum);
  Sparkle(mix, 0.45, 1.0, 5, 0.12f, 33);
  AddRoom(mix, 0.8f, 0.4f, 0.25f);
  // The Finish peaks set how loud the clips are against each other: 0.8 for the fanfares and the
  // purchase, 0.42 for the button, the landing and the shower coin, which must stay modest.
  return mix.Finish(0.8f);
}

Clip MakeMerge() {
  Mix mix(0.75);
  Pop(mix, 0.0, 260, 820, 0.8f, 41);
  Tone thump;
  thump.length = 0.05;
  thump.freq = 190;
  thump.freqTo = 110;
  thump.env = {0.001f, 0.04f, 0.0f, 0.03f};
  thump.gain = 0.3f;
  mix.Add(thump);
  Sparkle(mix, 0.06, 0.38, 6, 0.26f, 43);
  // The echo works on what is already in the mix, so it comes after the thump and the sparkles; a
  // sound added below it would stay dry.
  AddEcho(mix, 0.09, 0.3f, 0.22f);
  return mix.Finish(0.75f);
}

Clip MakeDiscovery() {
  Mix mix(2.1);
  // A celesta glissando up the pentatonic scale, sweeping left to right.
  const std::array<double, 12> gliss = {72, 74, 76, 79, 81, 84, 86, 88, 91, 93, 96, 100};
  // Dividing by size() - 1 puts the first of the twelve notes at pan -0.6 and the last at 0.6. The
  // list needs at least two notes, or this divides by zero.
  for (std::size_t i = 0; i < gliss.size(); ++i)
    Bell(mix, 0.04 * double(i), Hz(gliss[i]), 0.3f,
         -0.6f + 1.2f * float(i) / float(gliss.size() - 1), 0.5f);
  // A warm, softly wavering chord swells underneath (Cmaj7), each note doubled a hair sharp.
  for (double note : {72.0, 76.0, 79.0, 83.0})
    for (int side = 0; side < 2; ++side)
      mix.Add(0.05, Hz(note) * (side ? 1.0025 : 1.0), {{1.0f, 1.0f, 0.0f}, {2.0f, 0.12f, 0.0f}},
              Env{0.25f, 0.5f, 0.7f, 0.6f}, 0.9, 0.09f, side ? 0.5f : -0.5f);
  Noise air;
  air.at = 0.1;
  air.length = 0.7;
  air.env = {0.3f, 0.4f, 0.5f, 0.4f};
  air.filter = Filter::Highpass;
  air.cutoff = 6000;
  air.gain = 0.04f;
  air.seed = 51;
  mix.Add(air);
  Sparkle(mix, 0.5, 1.3, 7, 0.14f, 53);
  AddRoom(mix, 0.84f, 0.3f, 0.35f);
  return mix.Finish(0.7f);
}

Clip MakeGoldenBox() {
  Mix mix(1.55);
  // "Ta-da-daaa" on a bright C major.
  const std::array<double, 3> hit = {76, 79, 84};
  for (int beat = 0; beat < 3; ++beat) {
    const double at = 0.15 * beat;
    // Beats start at 0, 0.15 and 0.3. The first two last 0.1 and leave a gap; the third is held
    // for 0.5.
    const double length = beat == 2 ? 0.5 : 0.1;
    for (std::size_t i = 0; i < hit.size(); ++i)
      Brass(mix, at, Hz(hit[i]), length, 0.2f, -0.3f + 0.3f * float(i));
  }
  // The root, an octave below the top note, joins only the held third beat and gives it more
  // weight than the two before.
  Brass(mix, 0.3, Hz(72), 0.5, 0.2f, 0.0f);
  Random rng(61);
  for (int i = 0; i < 10; ++i) {
    // Coins are 0.075 apart with a jitter scaled by 0.03, less than half a step, so they sound
    // scattered yet keep their order. All draws come from one generator, so adding or removing a
    // draw changes every coin after it.
    const double at = 0.05 + 0.075 * i + 0.03 * rng.Unit();
    Clink(mix, at, 2300.0 * rng.Range(0.88f, 1.15f), rng.Range(0.2f, 0.34f), rng.Range(-0.7f, 0.7f),
          62 + uint32_t(i));
  }
  Sparkle(mix, 0.3, 1.0, 6, 0.14f, 63);
  AddRoom(mix, 0.8f, 0.35f, 0.2f);
  return mix.Finish(0.8f);
}

Clip MakeOpen() {
  Mix mix(0.55);
  Noise whoosh;
  whoosh.length = 0.09;
  whoosh.env = {0.04f, 0.2f, 0.5f, 0.03f};
  whoosh.cutoff = 700;
  whoosh.cutoffTo = 2800;
  whoosh.q = 0.9f;
  whoosh.gain = 0.35f;
  whoosh.seed = 71;
  mix.Add(whoosh);
  // The pop comes in at 0.085, just before the 0.09 whoosh ends, so the rising noise seems to
  // burst into it.
  Pop(mix, 0.085, 300, 900, 0.6f, 72);
  Bell(mix, 0.1, Hz(91), 0.16f, 0.2f, 0.18f);
  return mix.Finish(0.58f);
}

Clip MakeArrival() {
  Mix mix(0.3);
  // The thud sits high enough for a phone's small speaker to carry it.
  Tone thud;
  thud.length = 0.1;
  thud.freq = 210;
  thud.freqTo = 95;
  thud.glide = 0.06;
  thud.env = {0.001f, 0.06f, 0.0f, 0.04f};
  thud.gain = 0.6f;
  mix.Add(thud);
  Noise knock;
  knock.length = 0.015;
  knock.env = {0.001f, 0.012f, 0.0f, 0.01f};
  knock.filter = Filter::Lowpass;
  knock.cutoff = 900;
  knock.gain = 0.45f;
  knock.seed = 81;
  mix.Add(knock);
  // The boing: a springy wobble of pitch that settles.
  Tone boing;
  boing.at = 0.005;
  boing.length = 0.18;
  // 330 to 392 is a rise of about three semitones; the vibrato wobbles around that glide.
  boing.freq = 330;
  boing.freqTo = 392;
  boing.glide = 0.05;
  boing.wave = Wave::Triangle;
  boing.env = {0.004f, 0.09f, 0.0f, 0.05f};
  boing.gain = 0.42f;
  boing.vibratoHz = 16;
  boing.vibratoSemis = 1.4f;
  boing.vibratoFade = 0.08f;
  mix.Add(boing);
  return mix.Finish(0.42f);
}

Clip MakeShowerCoin() {
  Mix mix(0.36);
  Clink(mix, 0.0, 2450, 0.8f, 0.0f, 91);
  return mix.Finish(0.42f);
}

Clip MakePurchase() {
  Mix mix(1.2);
  // "Ka": the drawer's latch, two mechanical clacks.
  for (int i = 0; i < 2; ++i) {
    Noise clack;
    clack.at = 0.045 * i;
    clack.length = 0.02;
    clack.env = {0.0005f, 0.012f, 0.0f, 0.01f};
    // The second clack is brighter and quieter than the first (2600 against 1800, 0.45 against
    // 0.6), so the pair sounds like two parts of a latch and not one sound repeated.
    clack.cutoff = i ? 2600.0f : 1800.0f;
    clack.q = 2.0f;
    clack.gain = i ? 0.45f : 0.6f;
    clack.seed = 101 + uint32_t(i);
    mix.Add(clack);
    Tone knock;
    knock.at = 0.045 * i;
    knock.length = 0.025;
    knock.freq = i ? 260 : 210;
    knock.freqTo = 150;
    knock.env = {0.0008f, 0.02f, 0.0f, 0.015f};
    knock.gain = 0.35f;
    mix.Add(knock);
  }
  // "Ching": the register's bell, two bright strikes together.
  const double ching = 0.085;
  mix.Add(ching, Hz(96),
          {{1.0f, 1.0f, 0.45f},
           {1.5f, 0.5f, 0.35f},
           {2.0f, 0.45f, 0.3f},
           {2.52f, 0.3f, 0.22f},
           {3.17f, 0.18f, 0.15f}},
          0.0008f, 0.42f, -0.15f, 1.0);
  mix.Add(ching + 0.004, Hz(100), {{1.0f, 1.0f, 0.4f}, {2.0f, 0.4f, 0.25f}, {2.76f, 0.25f, 0.15f}},
          0.0008f, 0.3f, 0.15f, 0.9);
  // Three coins follow at 0.15, 0.21 and 0.27, each 180 higher than the last, going from left
  // through centre to right.
  for (int i = 0; i < 3; ++i)
    Clink(mix, 0.15 + 0.06 * i, 2200.0 + 180.0 * i, 0.22f, -0.4f + 0.4f * float(i),
          103 + uint32_t(i));
  AddRoom(mix, 0.75f, 0.4f, 0.15f);
  return mix.Finish(0.8f);
}

Clip MakeUnbox() {
  Mix mix(0.9);
  Random rng(111);
  Noise bed;
  bed.length = 0.22;
  bed.env = {0.05f, 0.3f, 0.6f, 0.06f};
  bed.cutoff = 3200;
  bed.q = 0.8f;
  bed.gain = 0.1f;
  bed.seed = 112;
  mix.Add(bed);
  // Paper crinkles: short bursts of bright noise, each with its own colour and place.
  for (int i = 0; i < 9; ++i) {
    Noise crinkle;
    // Each crinkle gets its own ninth of 0.28 and starts somewhere in the first 70% of it, so the
    // spacing is uneven but the order holds. The last starts by about 0.271, ahead of the pop at
    // 0.3.
    crinkle.at = 0.28 * (double(i) + 0.7 * rng.Unit()) / 9.0;
    crinkle.length = rng.Range(0.006f, 0.02f);
    crinkle.env = {0.002f, rng.Range(0.008f, 0.025f), 0.0f, 0.012f};
    crinkle.cutoff = rng.Range(1600, 5200);
    crinkle.q = 1.5f;
    crinkle.gain = rng.Range(0.15f, 0.4f);
    crinkle.pan = rng.Range(-0.5f, 0.5f);
    crinkle.seed = 120 + uint32_t(i);
    mix.Add(crinkle);
  }
  Pop(mix, 0.3, 240, 760, 0.7f, 113);
  Sparkle(mix, 0.34, 0.6, 3, 0.2f, 114);
  return mix.Finish(0.68f);
}

Clip MakeBoost() {
  Mix mix(1.6);
  for (int voice = 0; voice < 2; ++voice) {
    Tone rise;
    rise.length = 0.55;
    // The voices start a fifth apart (270 / 180 = 1.5) and both climb two octaves, to 1080 and
    // 720, so they stay a fifth apart all the way up.
    rise.freq = voice ? 270 : 180;
    rise.freqTo = voice ? 1080 : 720;
    rise.wave = voice ? Wave::Square : Wave::Saw;
    rise.env = {0.05f, 1.0f, 0.8f, 0.1f};
    rise.gain = voice ? 0.18f : 0.32f;
    rise.pan = voice ? 0.35f : -0.35f;
    rise.vibratoHz = 7;
    rise.vibratoSemis = 0.15f;
    rise.lowpass = 400;
    rise.lowpassTo = 5000;
    mix.Add(rise);
  }
  Noise whoosh;
  whoosh.length = 0.5;
  whoosh.env = {0.3f, 0.5f, 0.8f, 0.12f};
  whoosh.cutoff = 500;
  whoosh.cutoffTo = 6000;
  whoosh.gain = 0.16f;
  whoosh.seed = 121;
  mix.Add(whoosh);
  // The bells strike at 0.58, just after the 0.55 rise, as its arrival. Pan follows pitch: 84
  // gives -0.6, 91 gives 0.1 and 96 gives 0.6.
  for (double note : {84.0, 91.0, 96.0})
    Bell(mix, 0.58, Hz(note), 0.3f, float(note - 90.0) / 10.0f, 0.45f);
  Sparkle(mix, 0.62, 1.05, 5, 0.15f, 122);
  AddRoom(mix, 0.8f, 0.35f, 0.2f);
  return mix.Finish(0.75f);
}

// What the mixer asks for: the effects above, by number, and the music loop.
class GameSoundBank final : public ISoundBank {
 public:
  int EffectCount() const override { return kEffectCount; }
  // The sound:: prefix is needed here and below: a bare EffectName(index) would find this member
  // first and call itself without end.
  const char* EffectName(int index) const override { return sound::EffectName(index); }
  Clip SynthesizeEffect(int index) const override { return sound::SynthesizeEffect(index); }
  MusicInfo MusicLayout() const override { return sound::MusicLayout(); }
  Clip SynthesizeMusic() const override { return sound::SynthesizeMusic(); }
  Clip SynthesizeMusicStoppable(const std::atomic<bool>& stop) const override {
    // Only the flag's address is passed on, so the caller has to keep the flag alive until this
    // returns.
    return sound::SynthesizeMusic(&stop);
  }
};

}  // namespace

const char* EffectName(int index) {
  // The order must match the Effect enum, since the number is the array index. A name too many
  // does not compile, but one too few leaves a null pointer at the end.
  static constexpr std::array<const char*, kEffectCount> kNames = {
      "button", "claim",   "close",       "level_up", "merge", "discovery", "golden_box",
      "open",   "arrival", "shower_coin", "purchase", "unbox", "boost"};
  return index >= 0 && index < kEffectCount ? kNames[std::size_t(index)] : "";
}

Clip SynthesizeEffect(int index) {
  // Effect has int as its fixed underlying type, so casting any number is well defined. One that
  // matches no case, such as -1 or 13, leaves the switch and gets the empty clip.
  switch (Effect(index)) {
    case Effect::Button: return MakeButton();
    case Effect::Claim: return MakeClaim();
    case Effect::Close: return MakeClose();
    case Effect::LevelUp: return MakeLevelUp();
    case Effect::Merge: return MakeMerge();
    case Effect::Discovery: return MakeDiscovery();
    case Effect::GoldenBox: return MakeGoldenBox();
    case Effect::Open: return MakeOpen();
    case Effect::Arrival: return MakeArrival();
    case Effect::ShowerCoin: return MakeShowerCoin();
    case Effect::Purchase: return MakePurchase();
    case Effect::Unbox: return MakeUnbox();
    case Effect::Boost: return MakeBoost();
  }
  return {};
}

std::vector<Clip> SynthesizeEffects() {
  std::vector<Clip> clips;
  clips.reserve(kEffectCount);
  // Clips go in by rising number, so a clip's position in the vector is its effect number.
  for (int i = 0; i < kEffectCount; ++i) clips.push_back(SynthesizeEffect(i));
  return clips;
}

void RegisterGameSound() {
  // A function static lives until the program ends, so the installed pointer stays valid, and a
  // second call passes the same address again.
  static const GameSoundBank bank;
  InstallSoundBank(&bank);
}

}  // namespace mm::sound
