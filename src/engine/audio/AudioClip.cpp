/*
 * Builds a clip from finished samples or from a generator that Data() runs on the first read and
 * then drops, which is how loaded() tells the two states apart.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

// The size is read before data_ takes the vector, which relies on samples_ being declared first.
AudioClip::AudioClip(std::string name, int frequency, std::vector<float> samples)
    : name_(std::move(name)),
      frequency_(frequency),
      samples_(static_cast<int>(samples.size())),
      data_(std::move(samples)) {}

AudioClip::AudioClip(std::string name, int frequency, int samples, Generator generate)
    : name_(std::move(name)),
      frequency_(frequency),
      samples_(samples < 0 ? 0 : samples),
      generate_(std::move(generate)) {}

const std::vector<float>& AudioClip::Data() {
    if (generate_) {
        data_ = generate_();
        generate_ = nullptr;
        // A longer result is cut, so Data() always matches samples().
        data_.resize(static_cast<size_t>(samples_), 0.0f);
    }
    return data_;
}

}  // namespace engine
