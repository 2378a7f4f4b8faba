// SPDX-License-Identifier: GPL-2.0-or-later
#pragma once

// Declarations only: the library itself is loaded with dlopen.
#include <pulse/pulseaudio.h>

// The functions of libpulse that the sound output uses.
#define ZWIRBEL_PULSE_FUNCTIONS(X)                                                                 \
    X(pa_threaded_mainloop_new)                                                                    \
    X(pa_threaded_mainloop_free)                                                                   \
    X(pa_threaded_mainloop_start)                                                                  \
    X(pa_threaded_mainloop_stop)                                                                   \
    X(pa_threaded_mainloop_lock)                                                                   \
    X(pa_threaded_mainloop_unlock)                                                                 \
    X(pa_threaded_mainloop_get_api)                                                                \
    X(pa_proplist_new)                                                                             \
    X(pa_proplist_sets)                                                                            \
    X(pa_proplist_free)                                                                            \
    X(pa_context_new_with_proplist)                                                                \
    X(pa_context_set_state_callback)                                                               \
    X(pa_context_connect)                                                                          \
    X(pa_context_get_state)                                                                        \
    X(pa_context_disconnect)                                                                       \
    X(pa_context_unref)                                                                            \
    X(pa_context_get_sink_info_list)                                                               \
    X(pa_operation_unref)                                                                          \
    X(pa_operation_cancel)                                                                         \
    X(pa_stream_new_with_proplist)                                                                 \
    X(pa_stream_set_state_callback)                                                                \
    X(pa_stream_set_write_callback)                                                                \
    X(pa_stream_connect_playback)                                                                  \
    X(pa_stream_get_state)                                                                         \
    X(pa_stream_writable_size)                                                                     \
    X(pa_stream_write)                                                                             \
    X(pa_stream_drain)                                                                             \
    X(pa_stream_disconnect)                                                                        \
    X(pa_stream_unref)                                                                             \
    X(pa_sample_spec_valid)                                                                        \
    X(pa_channel_map_init_extend)                                                                  \
    X(pa_bytes_per_second)

// libpulse, loaded at run time, so that a machine without it still starts
// (without sound) and the program's start does not wait for it.
struct PulseLibrary
{
#define ZWIRBEL_PULSE_MEMBER(name) decltype(&::name) name = nullptr;
    ZWIRBEL_PULSE_FUNCTIONS(ZWIRBEL_PULSE_MEMBER)
#undef ZWIRBEL_PULSE_MEMBER

    // Loads the library and looks up every function; false when it is missing
    // or lacks one. The library stays loaded for the rest of the process.
    bool load();

    // The process's one table; filled once by load() before anything plays.
    static PulseLibrary& instance();
};
