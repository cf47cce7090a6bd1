// The names the game goes by where a platform shows or keeps something of it: the window's
// title, the folder of its saved progress on the desktop, the prefix of its keys in the
// page's storage.
#pragma once

inline constexpr const char* kAppTitle = "Quilmore";
inline constexpr const char* kAppDataFolder = "quilmore";
inline constexpr const char* kAppStorePrefix = "quilmore.";
