#pragma once

#include <future>

// The first text laid out waits for fontconfig to read its configuration and caches, then for Qt
// to list every installed font: every Qt program with text pays both once. Started on worker
// threads, they run while the main thread connects to the display and builds the window, which
// then finds them done (both guard their own set-up). Keep each result until the end of main:
// it waits for its thread.

// Before the application object: fontconfig alone.
std::future<void> ReadFontConfigurationAhead();
// Once the application object exists: Qt's list of installed fonts, from that configuration.
std::future<void> ListInstalledFontsAhead();
