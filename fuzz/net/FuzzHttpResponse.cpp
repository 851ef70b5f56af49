// Feeds outside input to every part of the HTTP layer that reads it: the URL gate, the response
// header parser and the picture decoder. The first byte picks the picture size limit, so both
// the refusal path and full decoding are reached.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/image/ImageDecoder.h"
#include "platform/net/HeaderParser.h"
#include "platform/net/HttpResponse.h"
#include "platform/net/UrlCheck.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    std::string error;
    if (!Engine::Net::CheckHttpUrl(input, &error)) Check(!error.empty());

    Engine::Net::HeaderParser parser;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = input.find('\n', start);
        const std::size_t stop = end == std::string_view::npos ? input.size() : end + 1;
        parser.Feed(input.substr(start, stop - start));
        if (end == std::string_view::npos) break;
        start = stop;
    }
    Engine::Net::HttpResponse response;
    response.headers = parser.Take();
    for (const auto& [name, value] : response.headers) {
        Check(!name.empty() && !IsSpace(name.front()) && !IsSpace(name.back()));
        Check(value.find('\n') == std::string::npos);
        Check(response.HasHeader(name));
    }

    const std::size_t maxPixels = size > 0 && (data[0] & 1) ? 64 : 1u << 20;
    Engine::Imaging::Image image;
    error.clear();
    if (Engine::Imaging::ImageDecoder::Decode(input, maxPixels, &image, &error)) {
        Check(image.width > 0 && image.height > 0);
        Check(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) <= maxPixels);
        Check(image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4);
    } else {
        Check(error.rfind("Cannot decode image: ", 0) == 0);
    }
    return 0;
}
