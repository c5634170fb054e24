// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Owning handles for what GLib and GIO hand out, so that every early return releases them.

#include <glib-object.h>
#include <glib.h>

#include <memory>

struct GObjectRelease {
    void operator()(gpointer object) const { g_object_unref(object); }
};
struct GMemoryRelease {
    void operator()(gpointer memory) const { g_free(memory); }
};
struct GErrorRelease {
    void operator()(GError* error) const { g_error_free(error); }
};

/// A reference to a GObject (GAppInfo, GFile, GIcon, ...), released with g_object_unref.
template <typename Object>
using GObjectHandle = std::unique_ptr<Object, GObjectRelease>;
/// A string that GLib allocated, released with g_free.
using GStringHandle = std::unique_ptr<gchar, GMemoryRelease>;
/// An error that GLib reported, released with g_error_free.
using GErrorHandle = std::unique_ptr<GError, GErrorRelease>;
