#include "platform/audio/AudioSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace orb {
namespace {

constexpr double kRate = AudioSynth::kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

double MidiFrequency(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

std::vector<int16_t> ToPcm(const std::vector<float>& mix, float peak) {
    float loudest = 0.0f;
    for (float s : mix) {
        loudest = std::max(loudest, std::abs(s));
    }
    const float gain = loudest > 0.0f ? peak / loudest : 0.0f;
    std::vector<int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        pcm[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f));
    }
    return pcm;
}

enum class Shape { Sine, SoftTriangle };

// One note of the music, mixed into a loop buffer: indices wrap, so a tail running past the end sounds at
// the start of the next pass.
struct Note {
    double start;    // seconds
    double hold;     // seconds at full level after the attack
    double attack;   // seconds
    double release;  // seconds
    double frequency;
    float level;
    Shape shape;
};

void MixNote(std::vector<float>& loop, const Note& note) {
    const auto total = static_cast<int64_t>(loop.size());
    const auto first = static_cast<int64_t>(std::lround(note.start * kRate));
    const auto attack = std::max<int64_t>(1, std::lround(note.attack * kRate));
    const auto hold = std::lround(note.hold * kRate);
    const auto release = std::max<int64_t>(1, std::lround(note.release * kRate));
    const int64_t length = attack + hold + release;
    // A sine by recurrence (s[n] = 2 cos w s[n-1] - s[n-2]) costs a multiply per sample instead of a sin
    // call; the triangle comes from a phase that runs 0..1.
    const double step = kTwoPi * note.frequency / kRate;
    const double k = 2.0 * std::cos(step);
    double previous = std::sin(-step);
    double current = 0.0;
    const double phaseStep = note.frequency / kRate;
    double phase = 0.0;
    const double attackStep = 1.0 / static_cast<double>(attack);
    const double releaseStep = 1.0 / static_cast<double>(release);
    auto index = static_cast<std::size_t>(first % total);
    for (int64_t n = 0; n < length; ++n) {
        double envelope = 1.0;
        if (n < attack) {
            envelope = static_cast<double>(n) * attackStep;
        } else if (n >= attack + hold) {
            const double left = 1.0 - static_cast<double>(n - attack - hold) * releaseStep;
            envelope = left * left;  // a curved release fades out without a corner
        }
        double value = current;
        if (note.shape == Shape::SoftTriangle) {
            const double triangle = 4.0 * std::abs(phase - 0.5) - 1.0;
            value = 0.6 * current + 0.4 * triangle;  // the sine rounds off the triangle's edge
            phase += phaseStep;
            if (phase >= 1.0) {
                phase -= 1.0;
            }
        }
        loop[index] += static_cast<float>(value * envelope * note.level);
        if (++index == loop.size()) {
            index = 0;
        }
        const double next = k * current - previous;
        previous = current;
        current = next;
    }
}

}  // namespace

namespace {

constexpr double kClickLength = 0.1;
constexpr double kBeat = 60.0 / 72.0;
constexpr double kBar = 4.0 * kBeat;
constexpr int kBars = 4;

std::size_t ClickSamples() {
    return static_cast<std::size_t>(kClickLength * kRate);
}

std::size_t CalmLoopSamples() {
    return static_cast<std::size_t>(std::lround(kBars * kBar * kRate));
}

std::vector<int16_t> SynthesiseClick() {
    constexpr double kLength = kClickLength;
    constexpr double kAttack = 0.0015;
    constexpr double kDecay = 0.02;   // time constant of the fall after the attack
    constexpr double kGlide = 0.03;   // time constant of the pitch fall
    constexpr double kFrom = 1320.0;  // Hz
    constexpr double kTo = 660.0;
    constexpr double kFadeOut = 0.01;  // the last stretch goes to exact silence
    const std::size_t count = ClickSamples();
    std::vector<float> mix(count);
    double phase = 0.0;
    double overtonePhase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double frequency = kTo + (kFrom - kTo) * std::exp(-t / kGlide);
        phase += kTwoPi * frequency / kRate;
        overtonePhase += kTwoPi * 2.0 * frequency / kRate;
        double envelope = t < kAttack ? t / kAttack : std::exp(-(t - kAttack) / kDecay);
        if (t > kLength - kFadeOut) {
            envelope *= (kLength - t) / kFadeOut;
        }
        const double overtone = 0.2 * std::sin(overtonePhase) * std::exp(-t / (kDecay * 0.5));
        mix[i] = static_cast<float>(envelope * (std::sin(phase) + overtone));
    }
    return ToPcm(mix, 0.55f);
}

std::vector<int16_t> SynthesiseCalmLoop() {
    struct Chord {
        int bass;
        std::array<int, 3> pad;  // MIDI notes
    };
    constexpr std::array<Chord, kBars> kChords = {{
        {48, {64, 67, 71}},  // C major 7: C / E G B
        {45, {60, 64, 67}},  // A minor 7: A / C E G
        {41, {60, 64, 69}},  // F major 7: F / C E A
        {43, {59, 62, 64}},  // G with a sixth: G / B D E
    }};
    // An eighth-note figure over the chord, an octave up: up, down, and up to the top again.
    constexpr std::array<int, 8> kFigure = {0, 1, 2, 1, 0, 1, 2, 1};

    std::vector<float> loop(CalmLoopSamples());
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kChords[static_cast<std::size_t>(bar)];
        const double start = bar * kBar;
        for (int note : chord.pad) {
            MixNote(loop, {start, kBar - 0.6, 0.6, 1.4, MidiFrequency(note), 0.07f, Shape::SoftTriangle});
        }
        MixNote(loop, {start, kBar - 0.3, 0.08, 0.9, MidiFrequency(chord.bass), 0.16f, Shape::Sine});
        for (std::size_t step = 0; step < kFigure.size(); ++step) {
            const int note = chord.pad[static_cast<std::size_t>(kFigure[step])] + 12;
            const double at = start + static_cast<double>(step) * kBeat / 2.0;
            MixNote(loop, {at, 0.02, 0.006, 0.7, MidiFrequency(note), 0.045f, Shape::Sine});
        }
    }
    return ToPcm(loop, 0.5f);
}

}  // namespace

std::shared_ptr<const AudioClip> AudioSynth::Click() {
    return std::make_shared<const AudioClip>("click", kSampleRate, ClickSamples(), SynthesiseClick);
}

std::shared_ptr<const AudioClip> AudioSynth::CalmLoop() {
    return std::make_shared<const AudioClip>("calm loop", kSampleRate, CalmLoopSamples(), SynthesiseCalmLoop);
}

}  // namespace orb
