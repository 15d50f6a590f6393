// The game's instruments: each places one note (or one small event, such as a scatter of
// sparkles) on a mix. Shared by the effect recipes and the music loop.
// Owns: nothing. Relies on: the engine's sound kit.
#pragma once
#include <cstdint>

#include "platform/audio/SoundKit.h"

namespace mm::sound {

// Tuned bar struck with a soft mallet; lower bars ring longer.
void Marimba(audio::Mix& mix, double at, double freq, float gain, float pan);
// What comes back of a marimba note from an echo: its fundamental, rounder.
void MarimbaEcho(audio::Mix& mix, double at, double freq, float gain, float pan);
// Glockenspiel and celesta bell; `ring` is the time constant of its fundamental.
void Bell(audio::Mix& mix, double at, double freq, float gain, float pan, float ring = 0.6f);
// A coin: dense metallic partials and a tiny tick of contact.
void Coin(audio::Mix& mix, double at, double freq, float gain, float pan, uint32_t seed);
// A coin touching another: two strikes close together, a little apart in pitch.
void Clink(audio::Mix& mix, double at, double freq, float gain, float pan, uint32_t seed);
// `count` small high bell pings scattered from `from` to `to` seconds and across the stereo
// field, softer as they go.
void Sparkle(audio::Mix& mix, double from, double to, int count, float gain, uint32_t seed);
// A round pop: a sine that leaps from `from` to `to` Hz, with a puff of air.
void Pop(audio::Mix& mix, double at, double from, double to, float gain, uint32_t seed);
// Soft brass for fanfares.
void Brass(audio::Mix& mix, double at, double freq, double length, float gain, float pan);
// The music's drums.
void Kick(audio::Mix& mix, double at, float gain);
void Clap(audio::Mix& mix, double at, float gain, uint32_t seed);
void Shaker(audio::Mix& mix, double at, float gain, float pan, uint32_t seed);
// Round, soft bass that still carries on a phone's small speaker.
void Bass(audio::Mix& mix, double at, double freq, double length, float gain);
// Soft electric-piano stab for the off-beat chords.
void Keys(audio::Mix& mix, double at, double freq, float gain, float pan);

}  // namespace mm::sound
