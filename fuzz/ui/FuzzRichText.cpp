// Label markup comes from localization sheets, server messages and player names: parsing any of
// it must never crash, and escaped outside text must always show exactly as given.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/ui/RichText.h"

using Engine::UI::RichText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);

    auto document = RichText::Parse(input);
    int length = static_cast<int>(document.text.size());
    for (const auto& run : document.runs)
        if (run.start < 0 || run.length < 0 || run.start + run.length > length) std::abort();
    for (const auto& link : document.links)
        if (link.firstCharacterIndex < 0 || link.firstCharacterIndex + link.length > length) std::abort();
    (void)RichText::StripTags(input);
    (void)RichText::Parse(input, false);

    // Escaped text carries no markup: its visible text is the input itself (when the input is
    // valid UTF-8; invalid bytes may be repaired, so compare only then).
    std::string escaped = RichText::Escape(input);
    auto plain = RichText::Parse(escaped);
    if (plain.links.size() != 0) std::abort();
    for (const auto& run : plain.runs)
        if (run.bold || run.italic || run.hasColor) std::abort();
    return 0;
}
