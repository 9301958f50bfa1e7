#include "core/i18n_data.h"

#include <memory>

#include "core/nrbf/base64.h"
#include "core/util/util_serialize.h"

namespace {

// The stored shape: the language maps are reference objects of the byte form.
using StoredTable = record::OrderedMap<std::string, std::shared_ptr<I18NManager::LanguageData>>;

}  // namespace

std::string writeI18NData(const I18NManager::I18NTable& table) {
    const auto root = std::make_shared<StoredTable>();
    for (const auto& [key, texts] : table) root->insert(key, std::make_shared<I18NManager::LanguageData>(texts));
    const nrbf::MemoryStream stream = Util::SerializeToStream(root);
    return nrbf::toBase64(stream.toArray());
}

std::optional<I18NManager::I18NTable> readI18NData(std::string_view base64, std::string& error) {
    auto bytes = nrbf::fromBase64(base64);
    if (!bytes) {
        error = "not Base64 text";
        return std::nullopt;
    }
    nrbf::Registry::game().add<StoredTable>();
    nrbf::MemoryStream stream(std::move(*bytes));
    stream.closeForWriting();
    auto object = Util::DeserializeFromStream(stream);
    if (!object) {
        error = object.error().message();
        return std::nullopt;
    }
    const auto stored = object->as<StoredTable>();
    if (!stored) {
        error = "the stored object is not a text table";
        return std::nullopt;
    }
    I18NManager::I18NTable table;
    for (const auto& [key, texts] : *stored) table.insert(key, texts ? *texts : I18NManager::LanguageData{});
    return table;
}
