// The settings file: any bytes read as checked, plain or damaged, and whatever is read
// survives the store's own format unchanged.
#include <cstdint>
#include <string_view>

#include "store/file/SettingsText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::detail::SettingsFileKind;
    const auto file = engine::detail::parseSettings(std::string_view(reinterpret_cast<const char*>(data), size));
    if (file.kind == SettingsFileKind::Damaged && !file.values.empty()) __builtin_trap();
    const auto again = engine::detail::parseSettings(engine::detail::formatSettings(file.values));
    if (again.kind != SettingsFileKind::Checked || again.values != file.values) __builtin_trap();
    return 0;
}
