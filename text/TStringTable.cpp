#include "text/TStringTable.h"

#include "platform/TDebug.h"
#include "platform/TFile.h"
#include "platform/TPlatform.h"
#include "text/TZxmlContainer.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

struct Entity {
    std::string_view name;
    char byte;
};
constexpr Entity kEntities[] = {
    {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''},
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Cell values in one pass from left to right: the five named entities, and
// "&#" up to the next ';' as the one byte of the decimal number after the '#'
// (0 without digits; larger numbers keep their low byte). Other ampersands,
// and "&#" with no ';' after it, stay as they are.
str unescape(std::string_view v) {
    str out;
    out.reserve(v.size());
    size_t i = 0;
    while (i < v.size()) {
        if (v[i] != '&') {
            out += v[i++];
            continue;
        }
        bool named = false;
        for (const Entity& e : kEntities) {
            if (v.substr(i, e.name.size()) == e.name) {
                out += e.byte;
                i += e.name.size();
                named = true;
                break;
            }
        }
        if (named) continue;
        if (i + 1 < v.size() && v[i + 1] == '#') {
            const size_t semi = v.find(';', i + 2);
            if (semi != std::string_view::npos) {
                unsigned value = 0;
                for (size_t j = i + 2; j < v.size() && isDigit(v[j]); ++j) value = (value * 10 + unsigned(v[j] - '0')) & 0xffu;
                out += char(value);
                i = semi + 1;
                continue;
            }
        }
        out += v[i++];
    }
    return out;
}

// A cell's value: from the first '>' after "<Data" to the next '<' (or the
// end of the text).
std::string_view cellValue(std::string_view text, size_t dataPos) {
    const size_t gt = text.find('>', dataPos + 5);
    if (gt == std::string_view::npos) return {};
    const size_t lt = text.find('<', gt + 1);
    return text.substr(gt + 1, lt == std::string_view::npos ? std::string_view::npos : lt - gt - 1);
}

bool stringTestMode() {
    return std::atoi(TPlatform::GetInstance()->GetConfig("stringtest", "").c_str()) != 0;
}

}  // namespace

bool TStringTable::LoadStringTable(const str& file) {
    Clear();
    return MergeStringTable(file);
}

bool TStringTable::MergeStringTable(const str& file) {
    // Binary: in text mode a pack entry loses its CR bytes, which would break
    // a container's compressed stream.
    PFILE* f = pf_open(file.c_str(), "rb");
    if (!f) return false;
    long size = -1;
    if (pf_seek(f, 0, SEEK_END) == 0) size = pf_tell(f);
    if (size < 0 || pf_seek(f, 0, SEEK_SET) != 0) {
        pf_close(f);
        return false;
    }
    std::string bytes(size_t(size), '\0');
    bytes.resize(size ? pf_read(bytes.data(), 1, size_t(size), f) : 0);
    pf_close(f);

    if (TZxmlContainer::IsContainer(bytes.data(), bytes.size())) {
        std::string text;
        if (!TZxmlContainer::Inflate(bytes.data(), bytes.size(), text)) {
            WriteDbg("String table '%s' is a compressed container that does not inflate", file.c_str());
            return false;
        }
        MergeText(text);
    } else {
        MergeText(bytes);
    }
    return true;
}

void TStringTable::MergeText(const std::string& bytes) {
    ++mRevision;
    // The text ends at its first zero byte, as a C string would.
    std::string_view text(bytes.data(), bytes.size());
    text = text.substr(0, text.find('\0'));
    constexpr std::string_view kRow = "<Row", kData = "<Data";
    size_t row = text.find(kRow);
    while (row != std::string_view::npos) {
        const size_t next = text.find(kRow, row + kRow.size());
        const size_t limit = next == std::string_view::npos ? text.size() : next;
        const size_t keyCell = text.find(kData, row);
        if (keyCell != std::string_view::npos && keyCell < limit) {
            const size_t textCell = text.find(kData, keyCell + kData.size());
            str value;
            if (textCell != std::string_view::npos && textCell < limit) value = unescape(cellValue(text, textCell));
            mTable[unescape(cellValue(text, keyCell))] = std::move(value);
        }
        row = next;
    }
}

namespace {

// The text an escape's token stands for; false when the escape fails.
bool escapeValue(const std::map<str, str>& table, const str& token, unsigned count, const str* args, str& out) {
    out.clear();
    if (token.empty()) {
        out = "%";
        return true;
    }
    bool numeric = true;
    for (char c : token) numeric = numeric && isDigit(c);
    if (!numeric) {
        auto it = table.find(token);
        if (it == table.end()) return false;
        out = it->second;
        return true;
    }
    // Saturates above any argument count, however many digits follow.
    uint64_t n = 0;
    for (char c : token) n = std::min<uint64_t>(n * 10 + uint64_t(c - '0'), uint64_t(1) << 32);
    if (n < 1 || n > count || !args) return false;
    const str& arg = args[n - 1];
    if (arg.empty() || arg[0] != '%') {
        out = arg;
        return true;
    }
    if (arg == "%%") {
        out = "%";
        return true;
    }
    if (arg.size() == 2 || arg.back() != '%') return false;
    // "%key%" names a key; a lone "%" names the empty key.
    const str name = arg.size() == 1 ? str() : arg.substr(1, arg.size() - 2);
    auto it = table.find(name);
    if (it == table.end()) return false;
    out = it->second;
    return true;
}

}  // namespace

str TStringTable::GetString(const str& key, unsigned count, const str* args) const {
    auto it = mTable.find(key);
    bool failed = it == mTable.end();
    str result;
    if (!failed) {
        const str& text = it->second;
        str value;
        size_t i = 0;
        while (i < text.size()) {
            if (text[i] != '%') {
                result += text[i++];
                continue;
            }
            const size_t close = text.find('%', i + 1);
            if (close == str::npos) {
                // The token is the rest of the text and decides as any other;
                // the '%' and the rest are then copied once, as they are.
                WriteDbg("Non-matched percent (%%) escape found in string %s, '%s'", key.c_str(), text.c_str());
                if (!escapeValue(mTable, text.substr(i + 1), count, args, value)) failed = true;
                result.append(text, i, str::npos);
                break;
            }
            if (escapeValue(mTable, text.substr(i + 1, close - i - 1), count, args, value))
                result += value;
            else
                failed = true;
            i = close + 1;
        }
    }
    if (failed) {
        if (!mQuiet) WriteDbg(" ##### : Missing string for label '%s'", key.c_str());
        return kMissing;
    }
    if (stringTestMode()) {
        for (char& c : result)
            if (c != ' ') c = 'x';
    }
    return result;
}

str TStringTable::GetString(const str& key, const str& a1, const str& a2, const str& a3, const str& a4,
                            const str& a5) const {
    const str args[5] = {a1, a2, a3, a4, a5};
    return GetString(key, 5, args);
}
