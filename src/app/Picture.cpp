/*
 * Reads and writes PNG files through libpng, with a bounds-checked pixel lookup beside them. Both
 * directions open the file, create the libpng structs, run the steps that may fail in setjmp
 * helpers, destroy the structs and then turn the result into an error text. onError hands its text
 * back through a PngMessage held by the calling method. Reading fills a local picture and moves it
 * out at the end, so a failed read leaves the caller's picture as it was.
 */
#include "app/Picture.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace app {
namespace {

// unique_ptr calls this only for a non-null pointer, so a failed fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp: the steps that may fail run in plain functions whose frames hold
// nothing with a destructor, and the message is kept for the caller.
struct PngMessage {
    char text[200] = "";
};
// libpng requires that this does not return: it jumps to the setjmp of the helper now running,
// which then returns false. Text beyond 199 characters is cut.
[[noreturn]] void onError(png_structp png, png_const_charp msg) {
    if (auto* m = static_cast<PngMessage*>(png_get_error_ptr(png))) std::snprintf(m->text, sizeof m->text, "%s", msg ? msg : "error");
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

bool writeAll(png_structp png, png_infop info, std::FILE* f, const uint8_t* rgba, int width, int height) {
    // Set anew in each helper, because a jump target is valid only while the function that called
    // setjmp is still running.
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 3);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4);
    png_write_end(png, nullptr);
    return true;
}

bool readHeader(png_structp png, png_infop info, std::FILE* f, png_uint_32* w, png_uint_32* h, size_t* rowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, f);
    png_read_info(png, info);
    // Palette, low-bit grey and transparency data become full channels, 16-bit samples drop to 8
    // bits, grey becomes RGB, and images without alpha get an opaque 0xff: four bytes a pixel in
    // the end.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Must follow the transformations: only then does the row size describe converted rows, e.g.
    // 400 bytes for 100 pixels.
    png_read_update_info(png, info);
    *w = png_get_image_width(png, info);
    *h = png_get_image_height(png, info);
    *rowBytes = png_get_rowbytes(png, info);
    return true;
}

bool readRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

}  // namespace

Picture::Pixel Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    // Example: width 4, x 1, y 2 gives (2 * 4 + 1) * 4 = 36.
    const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

bool Picture::writePng(const std::filesystem::path& file, std::string& error) const {
    // A buffer that does not match the dimensions is refused too, since writeAll takes its row
    // addresses from them.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
        error = "the picture is empty";
        return false;
    }
    File f(std::fopen(file.c_str(), "wb"));
    if (!f) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    PngMessage message;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = png && info && writeAll(png, info, f.get(), rgba.data(), width, height);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok) {
        error = "cannot write " + file.string() + ": " + (message.text[0] ? message.text : "libpng could not start");
        return false;
    }
    // Buffered bytes may reach the disk only here, so a full disk can show after libpng has
    // reported success.
    if (std::fflush(f.get()) != 0 || std::ferror(f.get())) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool Picture::readPng(const std::filesystem::path& file, Picture& out, std::string& error) {
    File f(std::fopen(file.c_str(), "rb"));
    if (!f) {
        error = "cannot read " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    PngMessage message;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, onError, onWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    png_uint_32 w = 0, h = 0;
    size_t rowBytes = 0;
    bool ok = png && info && readHeader(png, info, f.get(), &w, &h, &rowBytes);
    // The cap bounds the allocation below at 16384 * 16384 * 4 bytes, 1 GiB; the row check makes
    // sure that converted rows fit their share of it.
    if (ok && (w == 0 || h == 0 || w > 16384 || h > 16384 || rowBytes != static_cast<size_t>(w) * 4)) {
        std::snprintf(message.text, sizeof message.text, "unsupported size or layout");
        ok = false;
    }
    Picture p;
    if (ok) {
        p.width = static_cast<int>(w);
        p.height = static_cast<int>(h);
        p.rgba.resize(static_cast<size_t>(w) * h * 4);
        std::vector<png_bytep> rows(h);
        // The row pointers lead straight into p.rgba, which must not be resized until readRows is
        // done.
        for (png_uint_32 y = 0; y < h; ++y) rows[y] = p.rgba.data() + static_cast<size_t>(y) * w * 4;
        ok = readRows(png, rows.data());
    }
    png_destroy_read_struct(png ? &png : nullptr, info ? &info : nullptr, nullptr);
    if (!ok) {
        error = file.string() + " is not a readable PNG: " + (message.text[0] ? message.text : "libpng could not start");
        return false;
    }
    out = std::move(p);
    return true;
}

}  // namespace app
