#include "engine/render/ParallelDeflate.h"

#ifdef SPINWARD_ZLIB
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <system_error>
#include <thread>

namespace engine {
namespace {

// Smaller parts lose more to their empty windows than their threads save.
constexpr size_t kSmallestPart = 64 * 1024;

struct Part {
    const unsigned char* in = nullptr;
    size_t size = 0;
    bool last = false;
    std::vector<unsigned char> out;
    uLong adler = 0;
    bool ok = false;
};

void DeflatePart(Part& part, int level) {
    part.adler = adler32(1, part.in, static_cast<uInt>(part.size));
    z_stream s{};
    if (deflateInit2(&s, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
    // The bound covers a finished stream; a sync flush adds its empty block of five bytes.
    part.out.resize(deflateBound(&s, static_cast<uLong>(part.size)) + 16);
    s.next_in = const_cast<unsigned char*>(part.in);
    s.avail_in = static_cast<uInt>(part.size);
    s.next_out = part.out.data();
    s.avail_out = static_cast<uInt>(part.out.size());
    const int rc = deflate(&s, part.last ? Z_FINISH : Z_SYNC_FLUSH);
    part.ok = s.avail_in == 0 && (part.last ? rc == Z_STREAM_END : rc == Z_OK && s.avail_out > 0);
    part.out.resize(s.total_out);
    deflateEnd(&s);
}

}  // namespace

std::vector<unsigned char> ParallelDeflate(const unsigned char* data, size_t size, int level, int pieces) {
    const size_t count =
        std::clamp<size_t>(size / kSmallestPart, 1, static_cast<size_t>(std::max(pieces, 1)));
    std::vector<Part> parts(count);
    const size_t step = size / count;
    for (size_t i = 0; i < count; ++i) {
        parts[i].in = data + i * step;
        parts[i].size = i + 1 < count ? step : size - i * step;
        parts[i].last = i + 1 == count;
    }
    std::vector<std::thread> threads;
    for (size_t i = 1; i < count; ++i) {
        try {
            threads.emplace_back(DeflatePart, std::ref(parts[i]), level);
        } catch (const std::system_error&) {
            DeflatePart(parts[i], level);  // no thread to be had: this one does it
        }
    }
    DeflatePart(parts[0], level);
    for (std::thread& t : threads) t.join();

    uLong adler = adler32(0, nullptr, 0);
    size_t total = 2 + 4;
    for (const Part& p : parts) {
        if (!p.ok) return {};
        adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.size));
        total += p.out.size();
    }
    std::vector<unsigned char> out;
    out.reserve(total);
    // The zlib header: deflate with a 32 KiB window, the level's class, and its check bits.
    const unsigned cmf = 0x78;
    unsigned flg = (level <= 1 ? 0u : level < 6 ? 1u : level == 6 ? 2u : 3u) << 6;
    flg += (31 - (cmf * 256 + flg) % 31) % 31;
    out.push_back(static_cast<unsigned char>(cmf));
    out.push_back(static_cast<unsigned char>(flg));
    for (const Part& p : parts) out.insert(out.end(), p.out.begin(), p.out.end());
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(adler >> shift));
    return out;
}

}  // namespace engine
#endif
