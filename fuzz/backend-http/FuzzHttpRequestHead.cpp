// The back-end transport's request-head reader on arbitrary bytes: it must refuse or accept
// without a crash, and what it accepts must be consistent.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "backend/HttpServer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    // The transport hands over the head up to its blank line, so the text ends in a line break.
    std::string head(reinterpret_cast<const char*>(data), size);
    head += "\r\n";
    const LocalBackend::HttpHead parsed = LocalBackend::ParseHttpHead(head, 1 << 20);
    if (parsed.refusal == 0) {
        if (parsed.request.path.empty() || parsed.request.path[0] != '/') std::abort();
        if (parsed.contentLength > (1u << 20)) std::abort();
    }
    return 0;
}
