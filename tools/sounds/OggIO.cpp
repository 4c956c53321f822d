/*
 * Moves PCM between memory and Ogg Vorbis, using vorbisfile for reading and libvorbis with libogg
 * for writing. decodeOgg reads a whole file into one float vector per channel and rejects any
 * later chained section whose channel count or rate differs from the first. encodeOgg first
 * flushes the three Vorbis header packets to pages, then feeds samples in 4096-frame chunks and
 * drains the encoder's blocks into packets and pages, which appendPage adds to the returned
 * string. For a loop it feeds up to 8192 frames of the start again after the end and cuts the
 * stream back to the true length through the granule position.
 */
#include "OggIO.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace sounds {

// Largest absolute sample over every channel; stays 0 for PCM with no samples.
float Pcm::peak() const {
    float p = 0.0f;
    for (const auto& ch : channels)
        for (float s : ch)
            p = std::max(p, std::fabs(s));
    return p;
}

bool decodeOgg(const std::filesystem::path& file, Pcm& out, std::string* error) {
    out = Pcm{};
    OggVorbis_File vf;
    if (ov_fopen(file.string().c_str(), &vf) != 0) {
        if (error)
            *error = "not a readable Ogg Vorbis file: " + file.string();
        return false;
    }
    // The -1 asks for the current section's info; its rate and channel count fix the shape that
    // every later section must match.
    const vorbis_info* vi = ov_info(&vf, -1);
    out.rate = int(vi->rate);
    out.channels.assign(size_t(vi->channels), {});
    // ov_pcm_total gives frames per channel, or a negative error when the length is unknown, so
    // the vectors are reserved only when a real count came back.
    const ogg_int64_t total = ov_pcm_total(&vf, -1);
    if (total > 0)
        for (auto& ch : out.channels)
            ch.reserve(size_t(total));
    bool ok = true;
    for (;;) {
        float** pcm = nullptr;
        int section = 0;
        // n is frames per channel, at most 4096; pcm points at one decoder-owned array per
        // channel, so the samples are copied out before the next read.
        long n = ov_read_float(&vf, &pcm, 4096, &section);
        if (n == 0)
            break;
        // Any negative result other than OV_HOLE stops decoding and fails the call.
        if (n < 0) {
            // A hole in the stream: keep going, the data after it is still good.
            if (n == OV_HOLE)
                continue;
            ok = false;
            break;
        }
        const vorbis_info* cur = ov_info(&vf, section);
        if (cur->channels != int(out.channels.size()) || cur->rate != out.rate) {
            ok = false;  // chained streams of another shape are not something we make or use
            break;
        }
        for (size_t c = 0; c < out.channels.size(); ++c)
            out.channels[c].insert(out.channels[c].end(), pcm[c], pcm[c] + n);
    }
    ov_clear(&vf);
    // A stream that decodes to no frames counts as a failure, so success always comes with at
    // least one frame.
    if (!ok || out.frames() == 0) {
        if (error)
            *error = "damaged or empty Ogg Vorbis stream: " + file.string();
        out = Pcm{};
        return false;
    }
    return true;
}

namespace {

// An Ogg page is written as its header followed by its body.
void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::string encodeOgg(const Pcm& pcm, float quality, int serial, bool loop) {
    const int channels = int(pcm.channels.size());
    if (channels < 1 || channels > 2)
        throw std::runtime_error("only mono or stereo can be encoded");
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, channels, pcm.rate, quality) != 0) {
        vorbis_info_clear(&vi);
        throw std::runtime_error("the Vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "thaloric sounds");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);

    std::string out;
    ogg_packet header, headerComm, headerCode;
    vorbis_analysis_headerout(&vd, &vc, &header, &headerComm, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComm);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    // Flushing rather than paging out forces the headers onto pages ahead of any audio page, which
    // Vorbis streams require.
    while (ogg_stream_flush(&os, &page) != 0)
        appendPage(out, page);

    const size_t frames = pcm.frames();
    // Example: a 100000-frame loop is fed 108192 frames; a 5000-frame loop is fed 10000, the whole
    // clip twice.
    const size_t fed = loop ? frames + std::min<size_t>(frames, 8192) : frames;
    const size_t chunk = 4096;
    size_t pos = 0;
    bool eos = false;
    bool ended = false;
    while (!eos) {
        if (pos < fed) {
            const size_t n = std::min(chunk, fed - pos);
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            for (int c = 0; c < channels; ++c)
                for (size_t i = 0; i < n; ++i)
                    buffer[c][i] = pcm.channels[size_t(c)][(pos + i) % frames];
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&vd, 0);  // end of input: the encoder flushes its last blocks
            ended = true;
        }
        // Each finished block is analysed and passed through bitrate management before its packets
        // are taken out.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet packet;
            while (!eos && vorbis_bitrate_flushpacket(&vd, &packet)) {
                // Granule positions count frames, so the first packet reaching the clip length is
                // given exactly that length and marked as the end; decoders drop samples past the
                // final granule, so the decoded length equals frames.
                if (loop && packet.granulepos >= ogg_int64_t(frames)) {
                    // The first packet to reach the loop's length ends the stream there.
                    packet.granulepos = ogg_int64_t(frames);
                    packet.e_o_s = 1;
                }
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page))
                        eos = true;
                }
            }
        }
        if (eos)
            break;
        // Once input has ended and no page carried end-of-stream, the pages still held are flushed
        // so no packet is lost.
        if (ended && !eos) {
            while (ogg_stream_flush(&os, &page) != 0)
                appendPage(out, page);
            break;
        }
    }
    // State is released in the reverse order of its setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace sounds
