#pragma once
// Memory blocks of one size kept for reuse, for objects that come and go every few frames (the
// effect components added on demand and removed when done, the lifetime block every scene object
// shares with its handles): a new one takes the block the last one left instead of asking the
// heap. It is only memory: constructors and destructors run as for any new object. One list per
// block size for the whole process, holding at most kKept blocks (the rest go back to the heap);
// a spin lock makes it safe from any thread, though the game's objects live on one.
#include <atomic>
#include <cstddef>
#include <new>

namespace engine {

template <size_t Size>
class KeptBlocks {
public:
    static constexpr size_t kKept = 4096;

    static void* Take() {
        if (void* block = Pop()) return block;
        return ::operator new(Size);
    }
    static void Give(void* block) noexcept {
        if (!Push(block)) ::operator delete(block);
    }

private:
    struct Free {
        Free* next;
    };
    static_assert(Size >= sizeof(Free));

    class Lock {
    public:
        Lock() {
            while (busy_.test_and_set(std::memory_order_acquire)) {
            }
        }
        ~Lock() { busy_.clear(std::memory_order_release); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };

    static void* Pop() {
        Lock lock;
        Free* block = head_;
        if (block) {
            head_ = block->next;
            --count_;
        }
        return block;
    }
    static bool Push(void* block) {
        Lock lock;
        if (count_ >= kKept) return false;
        head_ = ::new (block) Free{head_};
        ++count_;
        return true;
    }

    // Plain values, so the lists outlive every static object that frees a block at exit.
    static inline std::atomic_flag busy_;
    static inline Free* head_ = nullptr;
    static inline size_t count_ = 0;
};

// An allocator over kept blocks, for std::allocate_shared.
template <typename T>
struct KeptAllocator {
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    using value_type = T;

    KeptAllocator() = default;
    template <typename U>
    KeptAllocator(const KeptAllocator<U>&) {}

    T* allocate(size_t n) {
        return static_cast<T*>(n == 1 ? KeptBlocks<sizeof(T)>::Take() : ::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) noexcept {
        if (n == 1)
            KeptBlocks<sizeof(T)>::Give(p);
        else
            ::operator delete(p);
    }
    template <typename U>
    bool operator==(const KeptAllocator<U>&) const {
        return true;
    }
};

// A base that gives a class kept blocks for its objects (`class X : public Base, public
// KeptStorage<X>`); a class derived from X, of another size, gets the heap's.
template <typename T>
class KeptStorage {
public:
    static void* operator new(size_t size) {
        static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
        return size == sizeof(T) ? KeptBlocks<sizeof(T)>::Take() : ::operator new(size);
    }
    static void operator delete(void* p, size_t size) noexcept {
        if (size == sizeof(T))
            KeptBlocks<sizeof(T)>::Give(p);
        else
            ::operator delete(p);
    }
};

}  // namespace engine
