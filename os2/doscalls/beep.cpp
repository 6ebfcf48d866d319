// DosBeep: a sine tone through ALSA when the machine has it, loaded at run
// time so that the program builds and runs without it; silence for the
// same time otherwise.

#include <dlfcn.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <thread>
#include <vector>

#include "doscalls.h"
#include "tone.h"

void (*os2_tone_hook)(USHORT frequency, USHORT duration) = nullptr;

namespace {

constexpr USHORT LOWEST_TONE = 37;
constexpr USHORT HIGHEST_TONE = 32767;
constexpr unsigned RATE = 48000;

// The few ALSA calls a tone needs, with the library's own constants.
struct Alsa {
    using Pcm = void;
    using ErrorHandler = void (*)(const char *, int, const char *, int, const char *, ...);
    static constexpr int STREAM_PLAYBACK = 0;
    static constexpr int NONBLOCK = 1;
    static constexpr int FORMAT_S16_LE = 2;
    static constexpr int ACCESS_RW_INTERLEAVED = 3;

    int (*open)(Pcm **, const char *, int, int);
    int (*nonblock)(Pcm *, int);
    int (*set_params)(Pcm *, int, int, unsigned, unsigned, int, unsigned);
    long (*writei)(Pcm *, const void *, unsigned long);
    int (*recover)(Pcm *, int, int);
    int (*drain)(Pcm *);
    int (*close)(Pcm *);
    int (*set_error_handler)(ErrorHandler);
};

// A machine without a sound card must not fill the program's stderr.
void quiet(const char *, int, const char *, int, const char *, ...) {}

template <typename F> bool bind(void *library, const char *name, F &function)
{
    function = reinterpret_cast<F>(dlsym(library, name));
    return function != nullptr;
}

const Alsa *alsa()
{
    static const Alsa *loaded = []() -> const Alsa * {
        static Alsa a;
        void *library = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
        if (library == nullptr) return nullptr;
        if (!bind(library, "snd_pcm_open", a.open) || !bind(library, "snd_pcm_nonblock", a.nonblock) ||
            !bind(library, "snd_pcm_set_params", a.set_params) || !bind(library, "snd_pcm_writei", a.writei) ||
            !bind(library, "snd_pcm_recover", a.recover) || !bind(library, "snd_pcm_drain", a.drain) ||
            !bind(library, "snd_pcm_close", a.close) ||
            !bind(library, "snd_lib_error_set_handler", a.set_error_handler)) {
            dlclose(library);
            return nullptr;
        }
        a.set_error_handler(quiet);
        return &a;
    }();
    return loaded;
}

std::vector<int16_t> sine(USHORT frequency, size_t frames)
{
    std::vector<int16_t> samples(frames);
    const double step = 2 * std::numbers::pi * frequency / RATE;
    for (size_t i = 0; i < frames; ++i)
        samples[i] = static_cast<int16_t>(8000 * std::sin(step * i));
    return samples;
}

// The frames that reached the sound system before it ended or failed.
size_t sound(USHORT frequency, size_t frames)
{
    // Tones above half the rate would come out as lower ones; no one hears
    // them anyway.
    if (frequency >= RATE / 2) return 0;
    const Alsa *a = alsa();
    Alsa::Pcm *pcm = nullptr;
    // Opened without blocking so that a busy device cannot hold the program.
    if (a == nullptr || a->open(&pcm, "default", Alsa::STREAM_PLAYBACK, Alsa::NONBLOCK) < 0) return 0;
    size_t played = 0;
    if (a->nonblock(pcm, 0) == 0 &&
        a->set_params(pcm, Alsa::FORMAT_S16_LE, Alsa::ACCESS_RW_INTERLEAVED, 1, RATE, 1, 50000) == 0) {
        const std::vector<int16_t> samples = sine(frequency, frames);
        while (played < frames) {
            long n = a->writei(pcm, samples.data() + played, frames - played);
            if (n < 0) n = a->recover(pcm, static_cast<int>(n), 1);
            if (n < 0) break;
            played += static_cast<size_t>(n);
        }
        if (played == frames) a->drain(pcm);
    }
    a->close(pcm);
    return played;
}

} // namespace

USHORT DosBeep(USHORT usFrequency, USHORT usDuration)
{
    if (usFrequency < LOWEST_TONE || usFrequency > HIGHEST_TONE) return ERROR_INVALID_PARAMETER;
    if (os2_tone_hook != nullptr) os2_tone_hook(usFrequency, usDuration);
    const size_t frames = size_t{usDuration} * RATE / 1000;
    const size_t played = frames == 0 ? 0 : sound(usFrequency, frames);
    // What the sound system did not play is waited out in silence.
    std::this_thread::sleep_for(std::chrono::microseconds((frames - played) * 1000000 / RATE));
    return NO_ERROR;
}
