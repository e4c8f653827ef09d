#pragma once
// Multicast callback. Handlers added or removed while the event is being raised take effect from
// the next raise: a raise calls the handlers that were subscribed when it began.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Id = int;

    // The owner lets a subscriber remove all its handlers at once (RemoveAll on disable).
    Id Add(Handler handler, const void* owner = nullptr) {
        Id id = ++lastId_;
        handlers_ = Copy();
        handlers_->push_back({id, owner, std::move(handler)});
        return id;
    }
    void Remove(Id id) {
        handlers_ = Copy();
        auto& list = *handlers_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == id; }), list.end());
    }
    void RemoveAll(const void* owner) {
        handlers_ = Copy();
        auto& list = *handlers_;
        list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.owner == owner; }),
                   list.end());
    }
    void Clear() { handlers_ = std::make_shared<std::vector<Entry>>(); }
    int Count() const { return handlers_ ? static_cast<int>(handlers_->size()) : 0; }

    void Raise(Args... args) const {
        if (!handlers_) return;
        // Holding the list keeps it alive and unchanged: changes made by handlers copy it first.
        const std::shared_ptr<const std::vector<Entry>> snapshot = handlers_;
        for (const Entry& e : *snapshot) e.handler(args...);
    }
    void operator()(Args... args) const { Raise(args...); }

private:
    struct Entry {
        Id id;
        const void* owner;
        Handler handler;
    };
    std::shared_ptr<std::vector<Entry>> Copy() const {
        return handlers_ ? std::make_shared<std::vector<Entry>>(*handlers_) : std::make_shared<std::vector<Entry>>();
    }
    std::shared_ptr<std::vector<Entry>> handlers_;
    Id lastId_ = 0;
};

}  // namespace engine
