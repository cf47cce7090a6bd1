// The PNG encoder, with the median-cut quantiser behind its palette pictures.
#include "PngEncoder.h"

#include <png.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace art {
namespace {

// Libpng calls this with each finished piece of the file. The io pointer is the Bytes that
// writePng gave to png_set_write_fn, so the file grows at its end in the order libpng emits it.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Libpng still needs a flush function: given a null one it falls back to its own, which treats the
// io pointer as a FILE.
void noFlush(png_structp) {}

// A palette of up to 256 entries by median cut over a histogram of 5-bit colour and, for
// pictures with transparency, 4-bit alpha; and the palette entry of each histogram bin.
struct Quantized {
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;          // one per palette entry
    std::vector<unsigned char> binIndex;  // one per histogram bin
};

constexpr int kChannels = 4;

// Without alpha, (255, 128, 0) gives 31 << 10 | 16 << 5 | 0 = 32256, below the 2^15 bins. With
// alpha the number takes 19 bits, and bin 0 holds the clear pixels together with near-black ones
// whose alpha is below 16.
int binOf(const unsigned char* p, bool withAlpha) {
    if (!withAlpha) return (p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3);
    if (p[3] == 0) return 0;  // every clear pixel is the same
    return (p[0] >> 3) << 14 | (p[1] >> 3) << 9 | (p[2] >> 3) << 4 | (p[3] >> 4);
}

Quantized quantize(const unsigned char* rgba, std::size_t count, bool withAlpha) {
    struct Bin {
        uint32_t n = 0;
        double sum[kChannels] = {0, 0, 0, 0};
    };
    std::vector<Bin> bins(std::size_t(1) << (withAlpha ? 19 : 15));
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* p = rgba + i * 4;
        Bin& b = bins[std::size_t(binOf(p, withAlpha))];
        ++b.n;
        // A clear pixel adds zeros, so a colour hidden under alpha 0 cannot shift the mean of bin
        // 0.
        for (int c = 0; c < kChannels; ++c) b.sum[c] += p[3] == 0 && withAlpha ? 0 : p[c];
    }
    std::vector<int> used;
    for (std::size_t i = 0; i < bins.size(); ++i)
        if (bins[i].n) used.push_back(int(i));
    // Takes a bin number apart again on one scale: colours run from 0 to 31 and the 4-bit alpha is
    // doubled to 0 to 30, so their spreads can be compared.
    auto channel = [&](int bin, int c) {
        if (!withAlpha) return c == 0 ? bin >> 10 : c == 1 ? (bin >> 5) & 31 : c == 2 ? bin & 31 : 31;
        return c == 0 ? bin >> 14 : c == 1 ? (bin >> 9) & 31 : c == 2 ? (bin >> 4) & 31 : (bin & 15) * 2;
    };
    struct Box {
        std::size_t begin, end;
    };
    std::vector<Box> boxes{{0, used.size()}};
    const int weights[kChannels] = {3, 4, 2, 5};
    // Split the box whose pixels spread the most until there are 256.
    while (boxes.size() < 256) {
        double bestScore = 0;
        // An index past the end means that no box can be split. This happens once each box holds a
        // single bin, so a picture with at most 256 occupied bins gets one entry per bin.
        std::size_t best = boxes.size();
        int bestChannel = 0;
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            const Box& bx = boxes[k];
            if (bx.end - bx.begin < 2) continue;
            uint64_t n = 0;
            int lo[kChannels] = {99, 99, 99, 99}, hi[kChannels] = {0, 0, 0, 0};
            for (std::size_t i = bx.begin; i < bx.end; ++i) {
                n += bins[std::size_t(used[i])].n;
                for (int c = 0; c < kChannels; ++c) {
                    lo[c] = std::min(lo[c], channel(used[i], c));
                    hi[c] = std::max(hi[c], channel(used[i], c));
                }
            }
            for (int c = 0; c < (withAlpha ? 4 : 3); ++c) {
                // A green spread of 10 over 400 pixels scores 10 * 4 * 20 = 800 and beats a red
                // spread of 20 over 100 pixels, 20 * 3 * 10 = 600.
                const double score = double(hi[c] - lo[c]) * weights[c] * std::sqrt(double(n));
                if (score > bestScore) bestScore = score, best = k, bestChannel = c;
            }
        }
        if (best == boxes.size()) break;
        // A copy, because boxes[best] is overwritten below while bx.end is still needed, and
        // push_back may move the boxes.
        Box bx = boxes[best];
        std::sort(used.begin() + std::ptrdiff_t(bx.begin), used.begin() + std::ptrdiff_t(bx.end), [&](int a, int b) {
            const int ca = channel(a, bestChannel), cb = channel(b, bestChannel);
            // Ties go by bin number, so the order, and with it the palette, does not depend on how
            // std::sort treats equals.
            return ca != cb ? ca < cb : a < b;
        });
        uint64_t total = 0, half = 0;
        for (std::size_t i = bx.begin; i < bx.end; ++i) total += bins[std::size_t(used[i])].n;
        std::size_t cut = bx.begin + 1;
        // Cuts where half of the pixels are reached but stops before the last bin, so neither half
        // is empty. Counts 1, 1, 10 give a cut after the second bin.
        for (std::size_t i = bx.begin; i < bx.end - 1; ++i) {
            half += bins[std::size_t(used[i])].n;
            cut = i + 1;
            if (half * 2 >= total) break;
        }
        boxes[best] = {bx.begin, cut};
        boxes.push_back({cut, bx.end});
    }
    Quantized q;
    std::vector<std::array<double, kChannels>> entries;
    for (const Box& bx : boxes) {
        double n = 0, sum[kChannels] = {0, 0, 0, 0};
        for (std::size_t i = bx.begin; i < bx.end; ++i) {
            const Bin& bin = bins[std::size_t(used[i])];
            n += bin.n;
            for (int c = 0; c < kChannels; ++c) sum[c] += bin.sum[c];
        }
        std::array<double, kChannels> e{};
        for (int c = 0; c < kChannels; ++c) e[std::size_t(c)] = std::round(sum[c] / n);
        if (!withAlpha) e[3] = 255;
        entries.push_back(e);
        q.palette.push_back({static_cast<png_byte>(e[0]), static_cast<png_byte>(e[1]), static_cast<png_byte>(e[2])});
        q.alpha.push_back(static_cast<png_byte>(e[3]));
    }
    q.binIndex.assign(bins.size(), 0);
    // Each bin goes to the nearest entry, which may belong to another box than the one the bin was
    // sorted into.
    for (int i : used) {
        const Bin& bin = bins[std::size_t(i)];
        double v[kChannels];
        for (int c = 0; c < kChannels; ++c) v[c] = bin.sum[c] / bin.n;
        double bestD = 1e30;
        for (std::size_t k = 0; k < entries.size(); ++k) {
            const auto& e = entries[k];
            // Colour matters in proportion to how much of it shows.
            const double a = withAlpha ? std::max(v[3], e[3]) / 255.0 : 1.0;
            const double d = a * (3 * (v[0] - e[0]) * (v[0] - e[0]) + 4 * (v[1] - e[1]) * (v[1] - e[1]) +
                                  2 * (v[2] - e[2]) * (v[2] - e[2])) +
                             6 * (v[3] - e[3]) * (v[3] - e[3]) * withAlpha;
            // There are at most 256 entries, so k fits a byte; on equal distance the lower index
            // stays.
            if (d < bestD) bestD = d, q.binIndex[std::size_t(i)] = static_cast<unsigned char>(k);
        }
    }
    return q;
}

// What libpng is given: the header, the palette if any, and the rows in the file's layout.
struct PngImage {
    int width, height, colorType;
    const png_color* palette;
    const png_byte* alpha;  // one per palette entry, or nullptr
    int paletteSize;
    const unsigned char* rows;
    std::size_t rowBytes;
};

// The libpng calls on their own, so that its error jump back here skips no C++ object.
bool writePng(Bytes* out, const PngImage& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // Libpng errors jump back to this setjmp with a nonzero value and take the same way out as a
    // failed info struct. The early test of info keeps setjmp from being reached without one.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, appendBytes, noFlush);
    png_set_compression_level(png, 9);
    png_set_IHDR(png, info, png_uint_32(image.width), png_uint_32(image.height), 8, image.colorType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (image.palette) {
        png_set_PLTE(png, info, image.palette, image.paletteSize);
        if (image.alpha) png_set_tRNS(png, info, image.alpha, image.paletteSize, nullptr);
        // Palette indices are not amounts, so differences between neighbours, which the other row
        // filters store, would seldom compress better.
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    }
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.rows + std::size_t(y) * image.rowBytes);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<unsigned char> paletteColours(const unsigned char* rgba, int width, int height, bool opaque) {
    const std::size_t count = std::size_t(width) * std::size_t(height);
    const Quantized q = quantize(rgba, count, !opaque);
    std::vector<unsigned char> out(count * 4);
    for (std::size_t i = 0; i < count; ++i) {
        // The same quantiser, bin function and alpha flag as in encodePng give the same entry for
        // each pixel. Change them in both places or the colours shown here stop matching the
        // stored picture.
        const std::size_t k = q.binIndex[std::size_t(binOf(rgba + i * 4, !opaque))];
        out[i * 4] = q.palette[k].red, out[i * 4 + 1] = q.palette[k].green, out[i * 4 + 2] = q.palette[k].blue;
        out[i * 4 + 3] = opaque ? 255 : q.alpha[k];
    }
    return out;
}

Bytes encodePng(const unsigned char* rgba, int width, int height, bool opaque, bool palette) {
    const bool indexed = palette;
    Quantized q;
    if (indexed) q = quantize(rgba, std::size_t(width) * height, !opaque);
    // A row 100 pixels wide takes 100 bytes with a palette, 300 as RGB and 400 as RGBA.
    const std::size_t rowBytes = std::size_t(width) * (indexed ? 1 : opaque ? 3 : 4);
    std::vector<unsigned char> rows(rowBytes * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const unsigned char* src = rgba + std::size_t(y) * width * 4;
        unsigned char* row = rows.data() + std::size_t(y) * rowBytes;
        if (indexed) {
            for (int x = 0; x < width; ++x) row[x] = q.binIndex[std::size_t(binOf(src + x * 4, !opaque))];
        } else if (opaque) {
            for (int x = 0; x < width; ++x) std::memcpy(row + std::size_t(x) * 3, src + x * 4, 3);
        } else {
            std::memcpy(row, src, rowBytes);
        }
    }
    // The image borrows pointers into q and rows, so both must stay alive and unchanged until
    // writePng returns.
    const PngImage image{width,
                         height,
                         indexed ? PNG_COLOR_TYPE_PALETTE : opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA,
                         indexed ? q.palette.data() : nullptr,
                         indexed && !opaque ? q.alpha.data() : nullptr,
                         int(q.palette.size()),
                         rows.data(),
                         rowBytes};
    Bytes out;
    if (!writePng(&out, image)) throw std::runtime_error("PNG encoding failed");
    return out;
}

}  // namespace art
