/*
 * Compresses and expands whole in-memory buffers with zlib: Compress writes into one buffer sized
 * beforehand, while Decompress goes through 16 KiB chunks because the expanded size is not known
 * in advance.
 */
#include "engine/net/gzip.h"

#include <zlib.h>

namespace engine::Gzip {

namespace {
constexpr int kGzipWindow = 15 + 16; // the largest window, with a gzip header and trailer
}

std::string Compress(std::string_view data) {
    z_stream stream{};
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindow, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the stream's settings, header included, so it is taken after
    // deflateInit2; it leaves room for a single Z_FINISH call.
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::optional<std::string> Decompress(std::string_view data, size_t maxSize) {
    z_stream stream{};
    if (inflateInit2(&stream, kGzipWindow) != Z_OK) return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    std::string out;
    char chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END) break;
        out.append(chunk, sizeof chunk - stream.avail_out);
        // This replaces Z_STREAM_END as well, so a stream that ends past the limit is still
        // refused.
        if (out.size() > maxSize) status = Z_MEM_ERROR;
    }
    // Bytes left after the trailer, a second gzip member included, fail here; a truncated or empty
    // input has already left the loop with Z_BUF_ERROR.
    const bool whole = status == Z_STREAM_END && stream.avail_in == 0;
    inflateEnd(&stream);
    if (!whole) return std::nullopt;
    return out;
}

} // namespace engine::Gzip
