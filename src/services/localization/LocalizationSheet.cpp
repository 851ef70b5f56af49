#include "services/localization/LocalizationSheet.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "services/localization/WhiteSpace.h"

namespace Brevanto::Localization {
namespace {

using Engine::Device::SystemLanguage;

struct Column {
    std::optional<SystemLanguage> language;
    std::string header;  // the header cell, no-break spaces made plain
};

// A packaged CR LF file leaves its CR at the end of each row; it is no part of any text.
std::string_view RowText(std::string_view row, RowBreaks breaks) {
    if (breaks == RowBreaks::LineFeed && !row.empty() && row.back() == '\r') row.remove_suffix(1);
    return row;
}

std::string PlainSpaces(std::string_view cell) {
    static constexpr std::string_view NO_BREAK_SPACE = "\xC2\xA0";
    std::string out;
    out.reserve(cell.size());
    for (std::size_t i = 0; i < cell.size();) {
        if (cell.substr(i, 2) == NO_BREAK_SPACE) {
            out.push_back(' ');
            i += 2;
        } else {
            out.push_back(cell[i]);
            ++i;
        }
    }
    return out;
}

std::vector<Column> ReadHeader(std::string_view row, char separator) {
    std::vector<Column> columns;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = row.find(separator, start);
        const std::string_view cell =
            row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        Column column;
        column.header = PlainSpaces(cell);
        column.language = Engine::Device::ParseSystemLanguage(TrimWhiteSpace(column.header));
        columns.push_back(std::move(column));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return columns;
}

}  // namespace

std::uint32_t LocalizationSheet::KeyId(std::string_view key) {
    const auto found = keys_.find(key);
    if (found != keys_.end()) return found->second;
    const auto id = static_cast<std::uint32_t>(keys_.size());
    keys_.emplace(std::string(key), id);
    return id;
}

void LocalizationSheet::Parse(std::string text, RowBreaks breaks, char separator, const ErrorSink& onError) {
    const std::string& source = sources_.emplace_back(std::move(text));
    const std::vector<std::string_view> rows = SplitRows(source, breaks);
    if (rows.empty()) {
        sources_.pop_back();
        if (onError) onError("Invalid google sheet!");
        return;
    }
    const std::vector<Column> columns = ReadHeader(RowText(rows[0], breaks), separator);
    keys_.reserve(keys_.size() + rows.size());

    std::size_t added = 0;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::string_view row = RowText(rows[r], breaks);
        std::size_t end = row.find(separator);
        if (end == std::string_view::npos) continue;  // a key alone adds nothing
        const std::string_view key = TrimWhiteSpace(row.substr(0, end));
        bool haveId = false;
        std::uint32_t id = 0;
        for (std::size_t column = 1; column < columns.size() && end != std::string_view::npos; ++column) {
            const std::size_t start = end + 1;
            end = row.find(separator, start);
            const std::string_view cell =
                row.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
            const Column& header = columns[column];
            if (!header.language) {
                if (onError) onError("Cannot parse language " + header.header);
                continue;
            }
            Table& table = tables_[static_cast<std::size_t>(*header.language)];
            table.present = true;
            if (cell.empty()) continue;
            if (!haveId) {
                id = KeyId(key);
                haveId = true;
            }
            if (table.texts.size() <= id)
                table.texts.resize(std::max<std::size_t>(id + 1, table.texts.size() * 2));
            if (table.texts[id].empty()) {
                table.texts[id] = cell;
                ++added;
            }
        }
    }
    // Nothing points into a text that added nothing.
    if (added == 0) sources_.pop_back();
}

bool LocalizationSheet::NamesAnyLanguage(std::string_view text, RowBreaks breaks, char separator) {
    std::size_t end = 0;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
    if (end == 0) return false;
    const std::vector<Column> columns = ReadHeader(RowText(text.substr(0, end), breaks), separator);
    for (std::size_t column = 1; column < columns.size(); ++column) {
        if (columns[column].language) return true;
    }
    return false;
}

LocalizationSheet::Lookup LocalizationSheet::Find(Language language, std::string_view key,
                                                  std::string_view* text) const {
    const auto index = static_cast<std::size_t>(language);
    if (index >= tables_.size() || !tables_[index].present) return Lookup::MissingLanguage;
    const Table& table = tables_[index];
    const auto it = keys_.find(key);
    if (it == keys_.end() || it->second >= table.texts.size() || table.texts[it->second].empty()) {
        return Lookup::MissingKey;
    }
    if (text) *text = table.texts[it->second];
    return Lookup::Found;
}

bool LocalizationSheet::HasLanguage(Language language) const {
    const auto index = static_cast<std::size_t>(language);
    return index < tables_.size() && tables_[index].present;
}

}  // namespace Brevanto::Localization
