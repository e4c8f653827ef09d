#pragma once
// A mono sound: samples in [-1, 1] at a sample rate. A clip may be generated on first use: its
// length is known from the start, its samples are made the first time anything reads them, so a
// headless run that never mixes never pays for synthesis.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioClip {
public:
    using Generator = std::function<std::vector<float>()>;

    AudioClip(std::string name, int frequency, std::vector<float> samples);
    // `generate` must return exactly `samples` samples; a shorter result is padded with silence.
    AudioClip(std::string name, int frequency, int samples, Generator generate);

    const std::string& name() const { return name_; }
    // Samples per second.
    int frequency() const { return frequency_; }
    int samples() const { return samples_; }
    float length() const { return frequency_ > 0 ? static_cast<float>(samples_) / frequency_ : 0.0f; }

    bool loaded() const { return !generate_; }
    // Generates the samples on the first call.
    const std::vector<float>& Data();

private:
    std::string name_;
    int frequency_;
    int samples_;
    std::vector<float> data_;
    Generator generate_;
};

}  // namespace engine
