/*
 * Decodes PCM WAV data and plays it on the ALSA device from a background thread. readWav walks the
 * RIFF chunks into a PcmSound. play stops any earlier sound, opens and sets up the device on the
 * calling thread, then hands the device and the samples to player_, which writes them in chunks of
 * about 50 ms and checks stopping_ between chunks. The ALSA functions are bound once, on first
 * use, through dlopen and dlsym. When the library, a symbol or the device is missing,
 * QApplication::beep plays instead; stop, called by play and by the destructor, joins the thread
 * before anything else happens.
 */
#include "ui/Chime.h"

#include <QApplication>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <type_traits>

namespace tarvik::ui {
namespace {

// Builds the value least significant byte first: the loop starts at the highest byte and shifts it
// up, so bytes 0x10, 0, 0, 0 give 16. The caller keeps at + 3 inside the array.
std::uint32_t little32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

std::uint16_t little16(const QByteArray& bytes, qsizetype at) {
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                      (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
}

// The few calls of the ALSA library the chime needs, looked up in libasound.so.2 at run time, so
// that neither the build nor the package needs more than the library itself.
struct Alsa {
    using Pcm = void;
    int (*open)(Pcm**, const char*, int, int) = nullptr;
    int (*setParams)(Pcm*, int, int, unsigned, unsigned, int, unsigned) = nullptr;
    long (*writei)(Pcm*, const void*, unsigned long) = nullptr;
    int (*recover)(Pcm*, int, int) = nullptr;
    int (*drain)(Pcm*) = nullptr;
    int (*drop)(Pcm*) = nullptr;
    int (*close)(Pcm*) = nullptr;
    int (*nonblock)(Pcm*, int) = nullptr;

    // The function-local static runs load once, on the first call, and keeps its result, a failure
    // included; later calls only return the stored pointer.
    static const Alsa* get() {
        static const Alsa* loaded = load();
        return loaded;
    }

  private:
    static const Alsa* load() {
        // RTLD_NOW resolves the library's symbols at load time, so a library that cannot be bound
        // fails here instead of at a later call.
        void* library = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!library) return nullptr;
        static Alsa alsa;
        // Casts each looked-up symbol to the pointer type of the field it fills; the && chain
        // below stops at the first missing name, and one missing name makes the whole table
        // unavailable.
        const auto bind = [library](auto& function, const char* name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
            return function != nullptr;
        };
        const bool all = bind(alsa.open, "snd_pcm_open") && bind(alsa.setParams, "snd_pcm_set_params") &&
                         bind(alsa.writei, "snd_pcm_writei") && bind(alsa.recover, "snd_pcm_recover") &&
                         bind(alsa.drain, "snd_pcm_drain") && bind(alsa.drop, "snd_pcm_drop") &&
                         bind(alsa.close, "snd_pcm_close") && bind(alsa.nonblock, "snd_pcm_nonblock");
        return all ? &alsa : nullptr;
    }
};

constexpr int PlaybackStream = 0;    // SND_PCM_STREAM_PLAYBACK
constexpr int OpenNonBlocking = 1;   // SND_PCM_NONBLOCK
constexpr int FormatU8 = 1;          // SND_PCM_FORMAT_U8
constexpr int FormatS16Le = 2;       // SND_PCM_FORMAT_S16_LE
constexpr int InterleavedAccess = 3; // SND_PCM_ACCESS_RW_INTERLEAVED

} // namespace

std::optional<PcmSound> readWav(const QByteArray& file) {
    if (file.size() < 12 || !file.startsWith("RIFF") || file.mid(8, 4) != "WAVE") return std::nullopt;
    std::optional<PcmSound> sound;
    bool haveFormat = false;
    // Walks the chunks after the 12-byte header; each chunk has a four-byte id, a little-endian
    // size and then its body.
    for (qsizetype at = 12; at + 8 <= file.size();) {
        const QByteArray id = file.mid(at, 4);
        const qsizetype size = static_cast<qsizetype>(little32(file, at + 4));
        const qsizetype body = at + 8;
        // A chunk that claims more bytes than remain ends the parse, unless it is a data chunk
        // after a format chunk, which is cut to the end of the file below.
        if (size < 0 || size > file.size() - body) {
            if (id != "data" || !haveFormat) return std::nullopt;
        }
        if (id == "fmt ") {
            if (size < 16) return std::nullopt;
            sound.emplace();
            const int format = little16(file, body);
            sound->channels = little16(file, body + 2);
            sound->rate = static_cast<int>(little32(file, body + 4));
            sound->bitsPerSample = little16(file, body + 14);
            // Only format code 1 (uncompressed PCM) with one or two channels, a rate from 1000 to
            // 192000 and 8 or 16 bits is accepted; anything else rejects the whole file.
            if (format != 1 || sound->channels < 1 || sound->channels > 2 || sound->rate < 1000 ||
                sound->rate > 192000 || (sound->bitsPerSample != 8 && sound->bitsPerSample != 16))
                return std::nullopt;
            haveFormat = true;
        } else if (id == "data" && haveFormat) {
            // A data chunk longer than the file (a recording cut short) plays as far as it goes.
            sound->samples = file.mid(body, std::min(size, file.size() - body));
            // Drops a trailing partial frame. With two channels of 16 bits a frame is 4 bytes, so
            // 4099 sample bytes become 4096.
            const int frame = sound->channels * sound->bitsPerSample / 8;
            sound->samples.truncate(sound->samples.size() / frame * frame);
            return sound->samples.isEmpty() ? std::nullopt : sound;
        }
        // Chunk bodies are padded to an even length, so an odd size skips one byte more: a chunk
        // at 12 with size 17 leads to the next at 38. A data chunk that comes before any format
        // chunk is skipped this way.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

bool Chime::deviceLibraryAvailable() {
    return Alsa::get() != nullptr;
}

Chime::~Chime() {
    stop();
}

void Chime::stop() {
    // The running thread sees the flag between chunks, drops what is queued and closes the device;
    // after the join the flag is cleared for the next sound.
    stopping_ = true;
    if (player_.joinable()) player_.join();
    stopping_ = false;
}

void Chime::play(PcmSound sound) {
    stop(); // a sound still playing is cut off by the next one
    const Alsa* alsa = Alsa::get();
    Alsa::Pcm* device = nullptr;
    // Opened here, without waiting for a busy device, so that a failure still beeps.
    if (!alsa || alsa->open(&device, "default", PlaybackStream, OpenNonBlocking) < 0) {
        QApplication::beep();
        return;
    }
    const int format = sound.bitsPerSample == 8 ? FormatU8 : FormatS16Le;
    // The device was opened non-blocking; nonblock(device, 0) switches it back to blocking, so
    // writei in the thread waits for room. set_params gets the format, access, channels, rate,
    // soft resampling allowed (1) and a latency of 100000 µs.
    if (alsa->nonblock(device, 0) < 0 ||
        alsa->setParams(device, format, InterleavedAccess, static_cast<unsigned>(sound.channels),
                        static_cast<unsigned>(sound.rate), 1, 100000) < 0) {
        alsa->close(device);
        QApplication::beep();
        return;
    }
    // The thread owns the device and the sound; this is captured only for stopping_, and stop in
    // the destructor joins the thread before the object goes away.
    player_ = std::thread([this, alsa, device, sound = std::move(sound)] {
        const int frameBytes = sound.channels * sound.bitsPerSample / 8;
        const qsizetype frames = sound.samples.size() / frameBytes;
        // At 22050 Hz a chunk is 1102 frames; a rate under 20 would give 0, hence the floor of 1.
        const qsizetype chunk = std::max(1, sound.rate / 20); // about 50 ms between looks at the stop
        qsizetype done = 0;
        while (done < frames && !stopping_) {
            const auto count = static_cast<unsigned long>(std::min(chunk, frames - done));
            long written = alsa->writei(device, sound.samples.constData() + done * frameBytes, count);
            // A negative count is an error code; recover, with its silent flag set, tries to
            // repair the stream, and if the result is still negative, playback ends.
            if (written < 0) written = alsa->recover(device, static_cast<int>(written), 1);
            if (written < 0) break;
            done += written;
        }
        // A stopped sound is dropped at once. A finished one is drained, which waits until the
        // queued frames have played.
        if (stopping_) {
            alsa->drop(device);
        } else {
            alsa->drain(device);
        }
        alsa->close(device);
    });
}

} // namespace tarvik::ui
