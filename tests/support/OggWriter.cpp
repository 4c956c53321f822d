/*
 * Encodes a generated tone as Ogg Vorbis with libvorbis and libogg. writeOgg fills the encoder's
 * analysis buffer in chunks, turns the blocks it gives back into packets, and writes them to the
 * file as pages through writePage. The three header packets are flushed onto pages of their own
 * before any audio. The encoder and stream states live only for one call and are cleared before
 * the final flush.
 */
#include "support/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <stdexcept>

namespace ysmar::test {

namespace {

// Deleter for the unique_ptr: closes the file when the writer leaves scope, on an exception too.
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// An Ogg page keeps its header and body in separate buffers; both go out, header first.
void writePage(std::FILE* out, const ogg_page& page) {
    std::fwrite(page.header, 1, static_cast<std::size_t>(page.header_len), out);
    std::fwrite(page.body, 1, static_cast<std::size_t>(page.body_len), out);
}

}  // namespace

void writeOgg(const std::filesystem::path& path, double seconds) {
    constexpr long kRate = 8000;
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(path.c_str(), "wb"));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }

    vorbis_info info;
    vorbis_info_init(&info);
    // Mono, variable bitrate, quality 0.1. If set-up fails only the info exists yet, so only it is
    // cleared.
    if (vorbis_encode_init_vbr(&info, 1, kRate, 0.1f) != 0) {
        vorbis_info_clear(&info);
        throw std::runtime_error("vorbis encoder set-up failed");
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    // Flushing rather than paging out forces the headers onto pages of their own before audio
    // packets arrive.
    while (ogg_stream_flush(&stream, &page) != 0) {
        writePage(out.get(), page);
    }

    // Frame count, rounded: 1.5 s gives 12000 frames, fed as eleven chunks of 1024 and one of 736.
    const long total = std::lround(seconds * kRate);
    long written = 0;
    bool eos = false;
    while (!eos) {
        // Once every frame is handed over, chunk is zero and the pass signals end of stream; a
        // zero or negative total signals it on the first pass.
        const long chunk = std::min(1024L, total - written);
        if (chunk > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(chunk));
            for (long i = 0; i < chunk; ++i) {
                buffer[0][i] = 0.1f * static_cast<float>(std::sin(2 * M_PI * 440.0 * (written + i) / kRate));
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(chunk));
            written += chunk;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                // Paging stops at the page flagged end of stream, and that flag ends the outer
                // loop.
                while (!eos && ogg_stream_pageout(&stream, &page) != 0) {
                    writePage(out.get(), page);
                    eos = ogg_page_eos(&page) != 0;
                }
            }
        }
        if (chunk <= 0 && !eos) {
            // Everything was handed over; flush what the last call left behind.
            while (ogg_stream_flush(&stream, &page) != 0) {
                writePage(out.get(), page);
                eos = eos || ogg_page_eos(&page) != 0;
            }
            // Set even if no flushed page carried the end flag, so the loop ends once everything
            // is handed over.
            eos = true;
        }
    }

    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    // Buffered bytes are pushed out before the check, so a write failure throws here instead of
    // going unnoticed at fclose.
    if (std::fflush(out.get()) != 0) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace ysmar::test
