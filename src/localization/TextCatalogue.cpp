/*
 * Turns the embedded language files into one table per language. BuildCatalogue goes through the
 * fixed language list, matches files by code and has the JSON parser call TableReader, which
 * stores the strings as they are read. An absent file leaves its table empty; a malformed one is
 * logged and leaves the entries read before the error.
 */
#include "localization/TextCatalogue.h"

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace localization {

namespace {

using Language = Localizator::Language;

struct LanguageFile {
    Language language;
    std::string_view code;
};

// The order in which the tables are filled.
constexpr std::array<LanguageFile, kLanguageCount> kFillOrder{{
    {Language::RUS, "rus"},
    {Language::ENG, "eng"},
    {Language::ESP, "esp"},
    {Language::PORT, "port"},
    {Language::CZE, "cze"},
    {Language::GER, "ger"},
    {Language::FRA, "fra"},
    {Language::TUR, "tur"},
    {Language::ITA, "ita"},
    {Language::FA, "fa"},
    {Language::ID, "id"},
    {Language::PL, "pl"},
    {Language::EL, "el"},
    {Language::RO, "ro"},
}};

// Reads the top-level object of a language file straight into its table, without building a
// document first: the texts are moved from the parser into the table.
class TableReader {
public:
    using json = nlohmann::json;
    explicit TableReader(TextTable& table) : table_(table) {}

    bool null() { return Skip(); }
    bool boolean(bool) { return Skip(); }
    bool number_integer(json::number_integer_t) { return Skip(); }
    bool number_unsigned(json::number_unsigned_t) { return Skip(); }
    bool number_float(json::number_float_t, const json::string_t&) { return Skip(); }
    bool binary(json::binary_t&) { return Skip(); }
    bool string(json::string_t& value) {
        // Only depth 1 counts: {"a":"x","b":{"c":"y"},"d":["z"]} stores just a. For a duplicate
        // key try_emplace keeps the first text.
        if (depth_ == 1) table_.try_emplace(std::move(key_), std::move(value));
        return true;
    }
    bool start_object(std::size_t) {
        ++depth_;
        return true;
    }
    bool end_object() {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) {
        // Arrays count as depth too, or their strings would be stored under the key before them.
        ++depth_;
        return true;
    }
    bool end_array() {
        --depth_;
        return true;
    }
    bool key(json::string_t& k) {
        if (depth_ == 1) key_ = std::move(k);
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) {
        // The message is copied for BuildCatalogue to log; returning false makes sax_parse fail.
        error_ = e.what();
        return false;
    }

    const std::string& Error() const { return error_; }

private:
    // True tells the parser to go on, so a value that is not a string is passed over without
    // ending the file.
    static bool Skip() { return true; }

    TextTable& table_;
    std::string key_;
    int depth_ = 0;
    std::string error_;
};

}  // namespace

std::string_view FileCodeOf(Language language) {
    for (const auto& f : kFillOrder)
        if (f.language == language) return f.code;
    // A value outside the enumeration gives an empty code.
    return {};
}

Catalogue BuildCatalogue(const std::vector<content::EmbeddedFile>& files) {
    Catalogue catalogue;
    for (const auto& lf : kFillOrder) {
        // The slot comes from the enumeration and not from the position in the list: ID is filled
        // before PL but lands in slot 11, PL in slot 10.
        TextTable& table = catalogue.tables[static_cast<std::size_t>(lf.language)];
        for (const auto& file : files) {
            if (file.name != lf.code) continue;
            // About one entry per 50 bytes of content; reserving avoids rehashing while filling.
            table.reserve(file.bytes.size() / 50 + 16);
            TableReader reader(table);
            if (!nlohmann::json::sax_parse(file.bytes.begin(), file.bytes.end(), &reader))
                platform::LogError("Text catalogue: " + std::string(lf.code) + ".json: " + reader.Error());
            // Only the first file with a matching name is read.
            break;
        }
    }
    return catalogue;
}

}  // namespace localization
