/*
 * Converts the translation table to and from base64 text, wrapping each key's language map in a
 * shared pointer for storage and unwrapping it on reading.
 */
#include "core/i18n_data.h"

#include <memory>

#include "core/util/util_serialize.h"

namespace {

// The stored shape: the language maps are reference objects of the byte form.
using StoredTable = record::OrderedMap<std::string, std::shared_ptr<I18NManager::LanguageData>>;

}  // namespace

std::string writeI18NData(const I18NManager::I18NTable& table) {
    const auto root = std::make_shared<StoredTable>();
    for (const auto& [key, texts] : table) root->insert(key, std::make_shared<I18NManager::LanguageData>(texts));
    nrbf::Registry::game().add<StoredTable>();
    return Util::SerializeToText(root);
}

std::optional<I18NManager::I18NTable> readI18NData(std::string_view base64, std::string& error) {
    // Registered here as well as in writeI18NData, since a read may come before any write.
    nrbf::Registry::game().add<StoredTable>();
    const auto stored = Util::DeserializeFromText<StoredTable>(base64, "the stored object is not a text table", error);
    if (!stored) return std::nullopt;
    I18NManager::I18NTable table;
    // A key stored with a null map is kept, with an empty LanguageData.
    for (const auto& [key, texts] : *stored) table.insert(key, texts ? *texts : I18NManager::LanguageData{});
    return table;
}
