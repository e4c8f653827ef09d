/*
 * Renders notes to samples in three passes: each note is added to a dry buffer, echoes of that
 * buffer are mixed in, and the result is scaled to the wanted peak. Within a note, each sample
 * goes from oscillator or noise through the optional filter to the envelope, whose states advance
 * sample by sample and so must run in order. For loops, both notes and echoes wrap round the
 * buffer's end. Peak scaling comes last because only then is the loudest sample known.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// Filter coefficients follow a cutoff sweep in blocks of this many samples.
constexpr int kFilterBlock = 16;

// Removes the step of a naive square or saw edge (polynomial band-limited step), which would
// otherwise alias into a harsh buzz at high pitches.
double PolyBlep(double t, double dt) {
    // Phase t counts cycles and dt is the phase step per sample, so only the sample on either side
    // of the edge is changed. The correction runs from -1 to 0 after the edge and from 0 to +1
    // before it, which suits an upward jump of 2; a downward jump subtracts it.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double Oscillator(SynthWave wave, double phase, double dt, float pulseWidth) {
    switch (wave) {
        case SynthWave::Sine:
            return std::sin(kTwoPi * phase);
        case SynthWave::Triangle:
            return 1.0 - 4.0 * std::fabs(phase - 0.5);
        case SynthWave::Square: {
            // The clamp keeps some of the cycle on each side, so the wave never turns into a
            // constant level.
            const double pw = std::clamp(static_cast<double>(pulseWidth), 0.05, 0.95);
            double v = phase < pw ? 1.0 : -1.0;
            v += PolyBlep(phase, dt);
            // Shifting the phase by 1 - pw puts the falling edge at 0, where PolyBlep expects it:
            // with a width of 0.25, phase 0.25 becomes 1.0 and wraps to 0.
            v -= PolyBlep(std::fmod(phase + 1.0 - pw, 1.0), dt);
            return v;
        }
        case SynthWave::Saw:
            return 2.0 * phase - 1.0 - PolyBlep(phase, dt);
        case SynthWave::Noise:
            return 0.0;
    }
    return 0.0;
}

// Second-order filter (the usual cookbook forms), direct form I.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs. Set leaves them alone, so a cutoff sweep changes
    // coefficients without restarting the filter.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void Set(SynthFilter kind, double cutoff, double q, int rate) {
        // The upper bound stays below half the sample rate, where the filter forms break down; at
        // 44100 Hz it is 19845 Hz.
        cutoff = std::clamp(cutoff, 20.0, 0.45 * rate);
        const double w0 = kTwoPi * cutoff / rate;
        const double c = std::cos(w0), alpha = std::sin(w0) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        switch (kind) {
            case SynthFilter::LowPass:
                b0 = (1.0 - c) / 2.0, b1 = 1.0 - c, b2 = (1.0 - c) / 2.0;
                break;
            case SynthFilter::HighPass:
                b0 = (1.0 + c) / 2.0, b1 = -(1.0 + c), b2 = (1.0 + c) / 2.0;
                break;
            case SynthFilter::BandPass:
                b0 = alpha, b1 = 0.0, b2 = -alpha;
                break;
            case SynthFilter::None:
                b0 = a0, b1 = 0.0, b2 = 0.0;
                break;
        }
        // Dividing by a0 here spares Step a division per sample.
        b0 /= a0, b1 /= a0, b2 /= a0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }
    double Step(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

// The envelope, one sample at a time (the decay as a running product: no exp per sample).
class Envelope {
public:
    Envelope(const SynthLayer& l, double length, int rate)
        : sustain_(l.sustain),
          attack_(std::max(static_cast<double>(l.attack), 0.001)),
          release_(std::min(std::max(static_cast<double>(l.release), 0.001), length)),
          length_(length),
          // Down to 1 % of the way from the peak to the sustain level within `decay`.
          fallPerSample_(std::exp(-4.6 / (std::max(static_cast<double>(l.decay), 0.001) * rate))) {}

    // Must be called once per sample in rising order, since the decay advances by calls and not by
    // t. With sustain 0.4 and half of the fall left, the level is 0.4 + 0.6 * 0.5 = 0.7.
    double At(double t) {
        double e;
        if (t < attack_) {
            e = t / attack_;
        } else {
            e = sustain_ + (1.0 - sustain_) * fall_;
            fall_ *= fallPerSample_;
        }
        // The release multiplies whatever level was reached, so it also fades a note that is still
        // in its attack or decay.
        if (t > length_ - release_) e *= std::max(0.0, (length_ - t) / release_);
        return e;
    }

private:
    double sustain_, attack_, release_, length_, fallPerSample_;
    double fall_ = 1;
};

// Adds one note to the buffer, wrapping past the end when `loop`.
void RenderNote(const SynthNote& note, std::vector<float>& out, bool loop, int rate) {
    const SynthLayer& l = *note.layer;
    const int n = static_cast<int>(std::lround(note.duration * rate));
    const long total = static_cast<long>(out.size());
    // Leaving early here also protects the division by n and the modulo by total below.
    if (n <= 0 || total == 0 || !(note.frequency > 0)) return;
    const long first = std::lround(note.start * rate);

    // The glides are exponential: a constant ratio per sample.
    const double glide = l.frequencyEnd > 0 ? std::log(l.frequencyEnd / l.frequency) : 0.0;
    // The glide is a ratio taken from the layer and applied to the note's own pitch, so transposed
    // notes glide by the same interval: a layer going from 520 to 880 takes a note at 1040 towards
    // 1760.
    const double glidePerSample = std::exp(glide / n);
    double glided = note.frequency;
    const double detuneRatio = std::pow(2.0, l.detune / 1200.0);
    const double c0 = l.cutoff;
    const double sweep = l.cutoffEnd > 0 ? std::log(l.cutoffEnd / l.cutoff) : 0.0;
    Envelope envelope(l, note.duration, rate);
    Biquad filter;
    uint32_t noise = note.seed ? note.seed : 1u;
    double phase = 0, phase2 = 0.25;
    const double gain = static_cast<double>(l.gain) * note.gain;

    for (int i = 0; i < n; ++i) {
        long at = first + i;
        if (loop) {
            // In a loop of 100 samples, a note starting at 90 writes its sample 15 to position 5.
            // Samples are added, so a note longer than the loop overlaps itself.
            at %= total;
            if (at < 0) at += total;
        } else if (at >= total) {
            break;
        }
        const double t = static_cast<double>(i) / rate;
        const double x = static_cast<double>(i) / n;
        double f = glided;
        glided *= glidePerSample;
        if (l.vibratoRate > 0 && l.vibratoDepth != 0)
            f *= std::pow(2.0, l.vibratoDepth / 12.0 * std::sin(kTwoPi * l.vibratoRate * t));
        double s;
        if (l.wave == SynthWave::Noise) {
            // Xorshift needs a state other than zero, which the fallback to 1 above ensures. The
            // next line maps the 32-bit value to between -1 and 1.
            noise ^= noise << 13, noise ^= noise >> 17, noise ^= noise << 5;
            s = static_cast<double>(noise) / 2147483648.0 - 1.0;
        } else {
            // Capped at half a cycle per sample, the highest pitch the rate can carry; this also
            // keeps PolyBlep's two ranges from overlapping.
            const double dt = std::min(f / rate, 0.5);
            s = Oscillator(l.wave, phase, dt, l.pulseWidth);
            phase += dt;
            phase -= std::floor(phase);
            if (l.detune != 0) {
                const double dt2 = std::min(dt * detuneRatio, 0.5);
                s = 0.5 * (s + Oscillator(l.wave, phase2, dt2, l.pulseWidth));
                phase2 += dt2;
                phase2 -= std::floor(phase2);
            }
        }
        if (l.filter != SynthFilter::None) {
            // The first sample always sets the coefficients, before any Step. A sweep from 3000 to
            // 1200 Hz is at about 1897 Hz halfway through.
            if (i % kFilterBlock == 0) filter.Set(l.filter, c0 * std::exp(sweep * x), l.resonance, rate);
            s = filter.Step(s);
        }
        // The envelope comes after the filter, so the release also fades the filter's ringing and
        // the note ends near silence.
        const double level = envelope.At(t);
        if (at >= 0) out[static_cast<size_t>(at)] += static_cast<float>(s * level * gain);
    }
}

int EchoTaps(const SynthMaster& m) {
    if (!(m.echoDelay > 0) || !(m.echoFeedback > 0) || !(m.echoMix > 0)) return 0;
    // The cap keeps the logarithm below zero. Feedback 0.3 gives 3.25, rounded up to 4 repeats;
    // 0.9 would need 38 and is held to 12.
    const float fb = std::min(m.echoFeedback, 0.9f);
    // Until a repeat is down to 2 % of the first.
    return std::clamp(static_cast<int>(std::ceil(std::log(0.02) / std::log(fb))), 1, 12);
}

}  // namespace

void SynthMaster::Read(AssetReader& r) {
    r.Optional("peak", peak);
    r.Optional("echoDelay", echoDelay);
    r.Optional("echoFeedback", echoFeedback);
    r.Optional("echoMix", echoMix);
    if (!r.Ok()) return;
    // Above 0.9 a full-scale sound would meet the mixer's limiter on its own.
    if (!(peak > 0) || peak > 0.9f)
        r.Fail("peak", "must be above 0 and at most 0.9");
    else if (echoFeedback < 0 || echoFeedback > 0.9f)
        r.Fail("echoFeedback", "must be between 0 and 0.9");
    else if (echoDelay < 0 || echoMix < 0)
        r.Fail("must not have negative echo values");
}

float SynthMaster::EchoTail() const {
    // Uses the same repeat count as Render, so a clip lengthened by this tail has room for the
    // last echo.
    return static_cast<float>(EchoTaps(*this)) * echoDelay;
}

int Synth::SamplesFor(float length, int sampleRate) {
    return length > 0 ? static_cast<int>(std::lround(static_cast<double>(length) * sampleRate)) : 0;
}

std::vector<float> Synth::Render(const std::vector<SynthNote>& notes, float length, bool loop,
                                 const SynthMaster& master, int sampleRate) {
    std::vector<float> dry(static_cast<size_t>(SamplesFor(length, sampleRate)), 0.0f);
    if (dry.empty()) return dry;
    for (const SynthNote& note : notes)
        if (note.layer) RenderNote(note, dry, loop, sampleRate);

    std::vector<float> out = dry;
    const int taps = EchoTaps(master);
    const long total = static_cast<long>(dry.size());
    const long delay = std::lround(master.echoDelay * sampleRate);
    double level = master.echoMix;
    // The repeats read the dry buffer and not the output, so they do not echo each other. With a
    // mix of 0.25 and feedback 0.3 their levels are 0.25, 0.075, 0.0225 and so on.
    for (int k = 1; k <= taps && delay > 0; ++k, level *= std::min(master.echoFeedback, 0.9f)) {
        const long shift = k * delay;
        for (long i = 0; i < total; ++i) {
            long from = i - shift;
            if (from < 0) {
                if (!loop) continue;
                // The second modulo is needed because % keeps the sign in C++: with 100 samples,
                // -240 gives -40, then 60.
                from = ((from % total) + total) % total;
            }
            out[static_cast<size_t>(i)] += static_cast<float>(level * dry[static_cast<size_t>(from)]);
        }
    }

    float loudest = 0;
    for (float s : out) loudest = std::max(loudest, std::fabs(s));
    // A silent clip has no peak to scale by and would divide by zero. Quiet clips are raised as
    // well as loud ones lowered.
    if (loudest > 0) {
        const float scale = master.peak / loudest;
        for (float& s : out) s *= scale;
    }
    return out;
}

}  // namespace engine
