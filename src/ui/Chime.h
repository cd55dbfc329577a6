#pragma once

#include <QByteArray>
#include <atomic>
#include <optional>
#include <thread>

namespace tarvik::ui {

// The samples of a PCM WAV file as the sound device takes them: interleaved, little-endian.
struct PcmSound {
    int channels = 1;
    int rate = 22050;
    int bitsPerSample = 16; // 8 (unsigned) or 16 (signed)
    QByteArray samples;
};

// Reads a RIFF/WAVE file of uncompressed PCM with 8 or 16 bits and one or two channels; no value
// for anything else (another format, a cut-off header, a missing data chunk).
std::optional<PcmSound> readWav(const QByteArray& file);

// Plays short sounds without a multimedia framework: straight to the system's ALSA device (which
// the desktop's sound server takes over), loaded when first needed; without ALSA, or when the
// device cannot be opened, the system's beep. A new sound cuts off the one still playing.
class Chime {
  public:
    Chime() = default;
    ~Chime();
    Chime(const Chime&) = delete;
    Chime& operator=(const Chime&) = delete;

    // Starts the sound and returns at once.
    void play(PcmSound sound);
    // Whether the sound device's library could be loaded.
    static bool deviceLibraryAvailable();

  private:
    void stop();
    std::thread player_;
    std::atomic<bool> stopping_{false};
};

} // namespace tarvik::ui
