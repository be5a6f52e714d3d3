// Debian's libpng reads and writes plain PNG only, so the animation chunks
// (acTL, fcTL, fdAT) are written here, compressed with zlib.
#include "pictures/png/png_io.h"

#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen needs no separate handling.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// The error pointer is the string given when the png struct was created, so the message reaches
// the caller that way. libpng requires that an error handler doesn't return; the jump lands at the
// setjmp of the reading or writing function.
void png_fail(png_structp png, png_const_charp message) {
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = message;
    png_longjmp(png, 1);
}
// Warnings are dropped; without a handler of its own, libpng would print them to stderr.
void png_quiet(png_structp, png_const_charp) {}

// libpng reports failures by jumping back here: nothing with a destructor
// may be created between setjmp and the calls that can fail.
bool read_with_libpng(std::FILE* file, IndexedImage* image, std::vector<png_bytep>* rows, std::string* error) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, error, png_fail, png_quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // setjmp gives 0 on the first pass; after png_fail it returns again with 1, and this one
    // branch frees the structs for every later failure. It also serves a null info.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE) {
        *error = "not an indexed-colour (palette) image";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_packing(png);  // one byte per pixel whatever the bit depth
    // Makes the packing request take effect in the row layout before the rows are read.
    png_read_update_info(png, info);
    image->width = png_get_image_width(png, info);
    image->height = png_get_image_height(png, info);
    png_colorp colours = nullptr;
    int count = 0;
    // The colours, like the alpha values below, stay in libpng's own storage, so they are copied
    // out before the structs are destroyed.
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alpha = nullptr;
    int alpha_count = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alpha, &alpha_count, nullptr);
    image->palette.resize(size_t(count));
    // tRNS may be shorter than the palette, and colours beyond its end are opaque: with 16 colours
    // and 3 alpha values, entries 3 to 15 get 255.
    for (int i = 0; i < count; ++i)
        image->palette[size_t(i)] = {colours[i].red, colours[i].green, colours[i].blue,
                                     uint8_t(i < alpha_count ? alpha[i] : 255)};
    // At most 67108864 pixels, so 8192 x 8192 just passes. The product is taken in 64 bits because
    // two 32-bit sides could wrap round to a small number.
    if (uint64_t{image->width} * image->height > (64u << 20)) {
        *error = "image too large";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    image->pixels.resize(size_t(image->width) * image->height);
    rows->resize(image->height);
    // The row pointers lead straight into the pixel vector, which must not be resized from here
    // until reading ends.
    for (uint32_t y = 0; y < image->height; ++y) (*rows)[y] = image->pixels.data() + size_t(y) * image->width;
    png_read_image(png, rows->data());
    // Reads on through the closing chunks, so a file damaged after its pixels still fails.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// The colour, alpha and row vectors come from the caller, because a jump out of libpng would skip
// the destructors of any created here.
bool write_with_libpng(std::FILE* file, const IndexedImage& image, const std::vector<png_color>& colours,
                       const std::vector<png_byte>& alpha, std::vector<png_bytep>* rows, std::string* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, png_fail, png_quiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
    png_write_info(png, info);
    png_write_image(png, rows->data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// Most significant byte first, as PNG stores its numbers: 320 becomes 0, 0, 1, 64.
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}
void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v));
}

// Length, type, data and a CRC over type and data.
void put_chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
    // The length counts the data alone, while the CRC starts at the type, hence the start position
    // taken after the length. An empty chunk such as IEND still has a CRC, over its four type
    // bytes.
    put32(out, uint32_t(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    put32(out, uint32_t(crc32(0, out.data() + start, uInt(out.size() - start))));
}

// Scanlines with filter type 0, deflated.
bool compress_frame(const IndexedImage& frame, std::vector<uint8_t>* out) {
    std::vector<uint8_t> raw;
    // One extra byte per row for the filter type: a 320 x 160 frame takes 321 x 160 = 51360 bytes.
    raw.reserve((frame.width + 1) * size_t(frame.height));
    for (uint32_t y = 0; y < frame.height; ++y) {
        raw.push_back(0);
        const uint8_t* row = frame.pixels.data() + size_t(y) * frame.width;
        raw.insert(raw.end(), row, row + frame.width);
    }
    // compressBound gives the worst case, so the output can't run out of room. compress2 then
    // replaces size with the length really used, and the second resize trims to it.
    uLongf size = compressBound(uLong(raw.size()));
    out->resize(size);
    if (compress2(out->data(), &size, raw.data(), uLong(raw.size()), 9) != Z_OK) return false;
    out->resize(size);
    return true;
}

}  // namespace

bool png_read_indexed(const std::string& path, IndexedImage* image, std::string* error) {
    File file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        *error = std::string("cannot open: ") + std::strerror(errno);
        return false;
    }
    // libpng's own word for a file of another kind is only "Read Error".
    png_byte signature[8];
    size_t got = std::fread(signature, 1, sizeof signature, file.get());
    if (got != sizeof signature || png_sig_cmp(signature, 0, sizeof signature) != 0) {
        *error = "not a PNG image";
        return false;
    }
    // The signature check consumed 8 bytes, and libpng expects to read them itself.
    std::rewind(file.get());
    // Kept here, outside the function that libpng's errors jump out of, so that it is always
    // destroyed properly.
    std::vector<png_bytep> rows;
    *image = IndexedImage{};
    if (read_with_libpng(file.get(), image, &rows, error)) return true;
    if (*error == "Read Error") *error = "the PNG image is cut short";
    return false;
}

bool png_write_indexed(const std::string& path, const IndexedImage& image, std::string* error) {
    // Checked before opening, since "wb" would already have emptied an existing file.
    if (image.width == 0 || image.height == 0) {
        *error = "an image needs at least one pixel";
        return false;
    }
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        *error = std::string("cannot create: ") + std::strerror(errno);
        return false;
    }
    std::vector<png_color> colours;
    std::vector<png_byte> alpha;
    for (const auto& c : image.palette) {
        colours.push_back({c.red, c.green, c.blue});
        alpha.push_back(c.alpha);
    }
    // Transparency is written only when some colour has it, up to the last such colour.
    while (!alpha.empty() && alpha.back() == 255) alpha.pop_back();
    std::vector<png_bytep> rows(image.height);
    for (uint32_t y = 0; y < image.height; ++y)
        rows[y] = const_cast<png_bytep>(image.pixels.data() + size_t(y) * image.width);
    return write_with_libpng(file.get(), image, colours, alpha, &rows, error);
}

// Builds the whole file in memory and opens the path only at the end, so a failed compression
// leaves an existing file alone. Size and palette are taken from the first frame; the others must
// share them.
bool png_write_animated(const std::string& path, const std::vector<IndexedImage>& frames, uint16_t delay_ms,
                        uint32_t plays, std::string* error) {
    if (frames.empty() || frames[0].width == 0 || frames[0].height == 0) {
        *error = "an animation needs at least one frame of one pixel";
        return false;
    }
    const IndexedImage& first = frames[0];
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> data;
    put32(data, first.width);
    put32(data, first.height);
    data.insert(data.end(), {8, 3, 0, 0, 0});  // 8-bit palette, deflate, no filter variants, no interlace
    put_chunk(out, "IHDR", data);
    data.clear();
    for (const auto& c : first.palette) data.insert(data.end(), {c.red, c.green, c.blue});
    put_chunk(out, "PLTE", data);
    data.clear();
    put32(data, uint32_t(frames.size()));
    // In the APNG format, 0 plays means repeating for ever.
    put32(data, plays);
    put_chunk(out, "acTL", data);

    // fcTL and fdAT chunks share one running number, while IDAT has none. Three frames give fcTL
    // 0, IDAT, fcTL 1, fdAT 2, fcTL 3, fdAT 4.
    uint32_t sequence = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        data.clear();
        put32(data, sequence++);
        put32(data, first.width);
        put32(data, first.height);
        put32(data, 0);  // x offset
        put32(data, 0);  // y offset
        // The delay is a fraction of a second, so a denominator of 1000 makes the numerator
        // milliseconds.
        put16(data, delay_ms);
        put16(data, 1000);
        data.push_back(0);  // dispose: none
        data.push_back(0);  // blend: source
        put_chunk(out, "fcTL", data);
        std::vector<uint8_t> compressed;
        if (!compress_frame(frames[i], &compressed)) {
            *error = "compression failed";
            return false;
        }
        // The first frame goes into an ordinary IDAT, so a reader that knows nothing of animation
        // still shows it as a still picture.
        if (i == 0) {
            put_chunk(out, "IDAT", compressed);
        } else {
            data.clear();
            // fdAT is IDAT's data with the sequence number in front.
            put32(data, sequence++);
            data.insert(data.end(), compressed.begin(), compressed.end());
            put_chunk(out, "fdAT", data);
        }
    }
    put_chunk(out, "IEND", {});

    File file(std::fopen(path.c_str(), "wb"));
    if (!file || std::fwrite(out.data(), 1, out.size(), file.get()) != out.size()) {
        *error = "cannot write";
        return false;
    }
    return true;
}
