// SPDX-License-Identifier: GPL-2.0-or-later
#include "platform/sound/pulsestream.h"

#include "platform/sound/pulselibrary.h"

#include <algorithm>
#include <utility>

namespace {

constexpr quint32 asDefault = quint32(-1);

const PulseLibrary& pulse()
{
    return PulseLibrary::instance();
}

pa_sample_format_t sampleFormat(WaveSamples::Encoding encoding)
{
    switch (encoding) {
    case WaveSamples::Encoding::Signed16:
        return PA_SAMPLE_S16LE;
    case WaveSamples::Encoding::Signed24:
        return PA_SAMPLE_S24LE;
    case WaveSamples::Encoding::Signed32:
        return PA_SAMPLE_S32LE;
    case WaveSamples::Encoding::Float32:
        return PA_SAMPLE_FLOAT32LE;
    }
    return PA_SAMPLE_INVALID;
}

// A short sound asks for a buffer that holds all of it and is written in one
// piece as soon as the stream is there, so the server has the whole of it
// before it starts: started with a little queued and fed on demand, it breaks
// up on PipeWire. Longer sounds get the server's own buffer, which it also
// fills before it starts. (Starting corked and uncorking once filled makes
// PipeWire drop pieces.)
pa_buffer_attr bufferFor(const WaveSamples& sound, const pa_sample_spec& spec)
{
    const auto frame = quint32(sound.frameBytes());
    const auto shortSound = quint32(pulse().pa_bytes_per_second(&spec) / 2);
    const auto size = quint32(std::min<qsizetype>(sound.data.size(), shortSound + 1));
    pa_buffer_attr buffer{};
    buffer.maxlength = asDefault;
    buffer.tlength = size <= shortSound ? (size + frame - 1) / frame * frame : asDefault;
    buffer.prebuf = asDefault;
    buffer.minreq = asDefault;
    buffer.fragsize = asDefault;
    return buffer;
}

// Let go like the server's own player does, once the server has played
// everything: a stream kept on after that only holds the sink awake.
void drained(pa_stream*, int success, void* state)
{
    auto& voice = *static_cast<AudioVoice::State*>(state);
    pulse().pa_operation_unref(voice.drain);
    voice.drain = nullptr;
    if (success) {
        PulseStream::cutOff(voice);
        voice.sound.reset();
    }
}

// Writes as much as the server takes, from memory, so it never runs dry.
void feed(AudioVoice::State& voice)
{
    if (!voice.stream || !voice.sound ||
        pulse().pa_stream_get_state(voice.stream) != PA_STREAM_READY) {
        return;
    }
    const QByteArray& data = voice.sound->data;
    const auto frame = size_t(voice.sound->frameBytes());
    size_t room = pulse().pa_stream_writable_size(voice.stream);
    if (room == size_t(-1)) {
        return;
    }
    room -= room % frame;
    while (room > 0 && voice.written < data.size()) {
        const size_t n = std::min(room, size_t(data.size() - voice.written));
        if (pulse().pa_stream_write(voice.stream, data.constData() + voice.written, n, nullptr, 0,
                                    PA_SEEK_RELATIVE) < 0) {
            return;
        }
        voice.written += qsizetype(n);
        room -= n;
    }
    if (voice.written == data.size() && !voice.drain) {
        // Draining also starts a sound shorter than the server's least buffer.
        voice.drain = pulse().pa_stream_drain(voice.stream, &drained, &voice);
    }
}

void streamChanged(pa_stream* stream, void* state)
{
    auto& voice = *static_cast<AudioVoice::State*>(state);
    switch (pulse().pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        feed(voice);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        PulseStream::cutOff(voice);
        voice.sound.reset();
        break;
    default:
        break;
    }
}

void streamWants(pa_stream*, size_t, void* state)
{
    feed(*static_cast<AudioVoice::State*>(state));
}

void discardWhenMade(pa_stream* stream, void*)
{
    switch (pulse().pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        pulse().pa_stream_set_state_callback(stream, nullptr, nullptr);
        pulse().pa_stream_disconnect(stream);
        pulse().pa_stream_unref(stream);
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        pulse().pa_stream_set_state_callback(stream, nullptr, nullptr);
        pulse().pa_stream_unref(stream);
        break;
    default:
        break;
    }
}

} // namespace

namespace PulseStream {

void start(pa_context* context, AudioVoice::State& voice)
{
    voice.waiting = false;
    const WaveSamples& sound = *voice.sound;
    const pa_sample_spec spec{sampleFormat(sound.encoding), quint32(sound.rate),
                              quint8(sound.channels)};
    if (!pulse().pa_sample_spec_valid(&spec)) {
        voice.sound.reset();
        return;
    }
    pa_channel_map map;
    pulse().pa_channel_map_init_extend(&map, spec.channels, PA_CHANNEL_MAP_WAVEEX);
    pa_proplist* properties = pulse().pa_proplist_new();
    pulse().pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "game");
    voice.stream = pulse().pa_stream_new_with_proplist(context, "sound", &spec, &map, properties);
    pulse().pa_proplist_free(properties);
    if (!voice.stream) {
        voice.sound.reset();
        return;
    }
    const pa_buffer_attr buffer = bufferFor(sound, spec);
    pulse().pa_stream_set_state_callback(voice.stream, &streamChanged, &voice);
    pulse().pa_stream_set_write_callback(voice.stream, &streamWants, &voice);
    if (pulse().pa_stream_connect_playback(voice.stream, nullptr, &buffer, PA_STREAM_NOFLAGS,
                                           nullptr, nullptr) < 0) {
        cutOff(voice);
        voice.sound.reset();
    }
}

void cutOff(AudioVoice::State& voice)
{
    voice.waiting = false;
    if (voice.drain) {
        pulse().pa_operation_cancel(voice.drain);
        pulse().pa_operation_unref(voice.drain);
        voice.drain = nullptr;
    }
    pa_stream* stream = std::exchange(voice.stream, nullptr);
    if (!stream) {
        return;
    }
    pulse().pa_stream_set_write_callback(stream, nullptr, nullptr);
    if (pulse().pa_stream_get_state(stream) == PA_STREAM_CREATING) {
        // The server cannot be told to drop a stream it has not made yet.
        pulse().pa_stream_set_state_callback(stream, &discardWhenMade, nullptr);
        return;
    }
    pulse().pa_stream_set_state_callback(stream, nullptr, nullptr);
    if (pulse().pa_stream_get_state(stream) == PA_STREAM_READY) {
        pulse().pa_stream_disconnect(stream);
    }
    pulse().pa_stream_unref(stream);
}

} // namespace PulseStream
