// A battle on a save of random entries: the input is a list of entries, each a key byte (which
// entry of the save's catalogue, or a key of its own), a type byte and a length-prefixed value.
// The bot plays 30 game seconds on that save; nothing may crash, hang or overflow.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/MemoryStore.h"
#include "game/content/ContentCheck.h"
#include "game/save/PersistentData.h"
#include "game/save/SaveLocation.h"
#include "game/sim/SimSession.h"

namespace {

class Input {
public:
    Input(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string Bytes(size_t n) {
        n = std::min(n, size_ - std::min(at_, size_));
        std::string s(reinterpret_cast<const char*>(data_ + at_), n);
        at_ += n;
        return s;
    }

private:
    const uint8_t* data_;
    size_t size_;
    size_t at_ = 0;
};

void Fill(engine::MemoryStore& store, Input& in) {
    const auto& entries = game::PersistentDataBase::All();
    while (!in.Empty()) {
        const uint8_t which = in.Byte();
        const uint8_t type = in.Byte();
        const std::string value = in.Bytes(in.Byte());
        const std::string key = which < entries.size() ? entries[which]->Key() : "PlayerData:" + value;
        switch (type % 3) {
            case 0: {
                int32_t v = 0;
                std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
                store.SetInt(key, v);
                break;
            }
            case 1: {
                float v = 0;
                std::memcpy(&v, value.data(), std::min(value.size(), sizeof v));
                store.SetFloat(key, v);
                break;
            }
            default:
                store.SetString(key, value);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetQuiet(true);
    engine::Log::SetVerbose(false);
    engine::Resources::SetDataFolder(std::filesystem::path(SPINWARD_SOURCE_DIR) / "data");
    if (!game::CheckContent().empty()) __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Input in(data, size);
    const uint8_t seed = in.Byte();
    auto store = std::make_shared<engine::MemoryStore>();
    Fill(*store, in);
    game::UseStore(store);
    {
        game::sim::SimSession session(seed);
        session.stuckGameSeconds = 30;
        session.stuckWallSeconds = 60;
        if (session.Start()) (void)session.PlayBattle();
    }
    game::UseStore(nullptr);
    return 0;
}
