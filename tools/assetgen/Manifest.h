// The asset manifest: every file the generator wrote, with its size in bytes, SHA-256 and, for
// pictures, its size in pixels. The engine reads it at start; the browser build lays screens
// out from it before the pictures arrive.
#pragma once

#include <filesystem>

namespace manifest {

// Writes folder/manifest.txt listing every other file in folder.
void write(const std::filesystem::path& folder);

}  // namespace manifest
