#pragma once
// Counts the heap allocations of the whole process: include it in one benchmark's source (it
// replaces the global operator new) and read Allocations() around what is measured. While
// stacks are being recorded, the call stacks of the last kStacks allocations are kept (in place,
// so recording allocates nothing) for PrintStacks to write out.
#include <execinfo.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
inline std::atomic<uint64_t> allocationCount{0};
inline uint64_t Allocations() {
    return allocationCount.load(std::memory_order_relaxed);
}

constexpr int kStackDepth = 32;
constexpr int kStacks = 256;
struct Stack {
    void* frames[kStackDepth];
    int depth;
};
inline Stack stacks[kStacks];
inline std::atomic<int> stackCount{0};
inline std::atomic<bool> recording{false};

inline void RecordStacks(bool on) {
    if (on) {
        // The first backtrace loads the unwinder; not while an allocation is being recorded.
        void* warm[1];
        backtrace(warm, 1);
    }
    recording.store(on, std::memory_order_relaxed);
}
// The number kept so far, to forget the ones after it (DropStacks).
inline int StackMark() {
    return stackCount.load(std::memory_order_relaxed);
}
inline void DropStacks(int mark) {
    stackCount.store(mark, std::memory_order_relaxed);
}
// Each stack as the binary's offsets (addr2line -Cfipe BINARY turns them into lines).
inline void PrintStacks() {
    const int end = StackMark();
    for (int i = end > kStacks ? end - kStacks : 0; i < end; ++i) {
        std::fprintf(stderr, "allocation %d:\n", i);
        std::fflush(stderr);
        backtrace_symbols_fd(stacks[i % kStacks].frames, stacks[i % kStacks].depth, 2);
    }
}
inline void Record() {
    Stack& s = stacks[stackCount.fetch_add(1, std::memory_order_relaxed) % kStacks];
    s.depth = backtrace(s.frames, kStackDepth);
}
}  // namespace bench

void* operator new(std::size_t size) {
    bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (bench::recording.load(std::memory_order_relaxed)) bench::Record();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
