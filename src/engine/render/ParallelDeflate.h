#pragma once
// A zlib stream deflated in pieces at once, one thread each, for pictures large enough that one
// thread's deflate is what a player waits for. Builds with zlib only (SPINWARD_ZLIB).
#ifdef SPINWARD_ZLIB
#include <cstddef>
#include <vector>

namespace engine {

// `data` as one zlib stream at `level`, deflated in up to `pieces` parts side by side. Each part is
// a raw deflate ended on a byte boundary, so the parts follow each other as one stream; each
// starts with an empty window, which costs a few bytes. Empty on a zlib failure.
std::vector<unsigned char> ParallelDeflate(const unsigned char* data, size_t size, int level, int pieces);

}  // namespace engine
#endif
