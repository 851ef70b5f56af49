#pragma once
// A quick reader for the request bodies nearly every call sends: one object of plain fields
// (strings of printable ASCII without escapes, small whole numbers, true/false/null, {} and []).
// It builds the tree the library's parser builds for such text and declines anything else, which
// then goes to the library: what is accepted and every error stay the library's.

#include <nlohmann/json.hpp>

#include <string_view>

namespace LocalBackend {

// True with out set to what the library would parse text into; false (out unspecified) when
// text is not of that plain form, whether or not it is JSON.
bool ParseFlatObject(std::string_view text, nlohmann::json& out);

}  // namespace LocalBackend
