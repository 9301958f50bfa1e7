#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/record/enum_names.h"
#include "core/record/record.h"
#include "data/data_manager.h"
#include "data/game_resources_manager_types.h"
#include "items/inventory_manager_types.h"
#include "items/shop_manager_types.h"

// The types of ItemManager that records hold (ItemType, WadizProductType, BoxedValue, Boxed, ItemData),
// apart from the manager so that the record headers need not include it; the manager names each one by an
// alias.
struct ItemManagerTypes {
    // Special reward kinds.
    enum class ItemType : std::int32_t {
        None = -1, MyJobCGradeSkinCard, MyJobAGradeSkinCard, InventoryCount, NormalSkinCard, SpecialSkinCard,
        ChangeAccount, FixedCharacterSkin, Medal, Length,
    };

    // The packages for the backers of the crowdfunding campaign.
    enum class WadizProductType : std::int32_t {
        None = -1, Wadiz_StarterPackage, Wadiz_TavuManiaPackage, Wadiz_EquipmentTanTanPackage,
        Wadiz_GodOfLotteryPackage, Wadiz_GreatWeaponPackage, Wadiz_CheatClassPackage, Wadiz_MasteryPackage,
        Wadiz_TavuLegendUserPackage, Wadiz_LegendBlackSmithPackage, Length,
    };

    // An enumeration value held where values of several enumerations may stand (a member of the
    // platform's object type, named so: such a member is described as an object); written as the
    // enumeration's own record with its one member value__.
    struct BoxedValue {
        virtual ~BoxedValue() = default;
        // The enumeration's value, whatever its type.
        virtual std::int32_t rawValue() const { return 0; }

        VELOR_RECORD(BoxedValue, record::kObjectTypeName) {}
    };

    // One boxed value of the enumeration E.
    template <record::NamedEnum E>
    struct Boxed : BoxedValue {
        std::int32_t value = 0;

        Boxed() = default;
        explicit Boxed(E v) : value(static_cast<std::int32_t>(v)) {}

        E get() const { return static_cast<E>(value); }
        std::int32_t rawValue() const override { return value; }

        VELOR_RECORD(Boxed, record::EnumInfo<E>::typeName) {
            velorVisitor.field("value__", &VelorSelf::value, false);
            VELOR_BASE(BoxedValue);
        }
    };

    // The descriptor of one reward: exactly one kind is set, with its amount.
    struct ItemData {
        GameResourcesManagerTypes::GameResourceType gameResourceType = GameResourcesManagerTypes::GameResourceType::None;
        InventoryManagerTypes::InventoryConsumableItemType consumableType = InventoryManagerTypes::InventoryConsumableItemType::None;
        InventoryManagerTypes::InventoryEtcItemType etcType = InventoryManagerTypes::InventoryEtcItemType::None;
        ShopManagerTypes::ShopProductType shopProductType = ShopManagerTypes::ShopProductType::None;
        std::string equipmentData;
        DataManager::RandomData randomData;
        ItemType itemType = ItemType::None;
        std::shared_ptr<BoxedValue> valueData;
        double value = 0.0;
        double realValue = 0.0;

        ItemData() = default;
        ItemData(GameResourcesManagerTypes::GameResourceType type, double amount) : gameResourceType(type), realValue(amount) {}
        ItemData(InventoryManagerTypes::InventoryConsumableItemType type, double amount) : consumableType(type), realValue(amount) {}
        ItemData(InventoryManagerTypes::InventoryEtcItemType type, double amount) : etcType(type), realValue(amount) {}
        explicit ItemData(std::string equipment) : equipmentData(std::move(equipment)), realValue(1.0) {}
        ItemData(ItemType type, double amount) : itemType(type), realValue(amount) {}
        explicit ItemData(ShopManagerTypes::ShopProductType type) : shopProductType(type) {}
        template <record::NamedEnum E>
        ItemData(ItemType type, E boxedValue, double amount)
            : itemType(type), valueData(std::make_shared<Boxed<E>>(boxedValue)), realValue(amount) {}

        // The amount.
        double itemValue() const { return realValue; }
        void setItemValue(double amount) { realValue = amount; }

        // The boxed value as E, or nothing when there is none or it is of another enumeration.
        template <record::NamedEnum E>
        std::optional<E> valueAs() const {
            if (const auto* boxed = dynamic_cast<const Boxed<E>*>(valueData.get())) return boxed->get();
            return std::nullopt;
        }

        VELOR_RECORD(ItemData, "ItemManager+ItemData") {
            VELOR_FIELD(gameResourceType);
            VELOR_FIELD(consumableType);
            VELOR_FIELD(etcType);
            VELOR_FIELD(shopProductType);
            VELOR_FIELD(equipmentData);
            VELOR_FIELD(randomData);
            VELOR_FIELD(itemType);
            VELOR_FIELD(valueData);
            VELOR_FIELD(value);
            VELOR_FIELD(realValue);
        }
    };
};

VELOR_ENUM(ItemManagerTypes::ItemType, "ItemManager+ItemType",
           None, MyJobCGradeSkinCard, MyJobAGradeSkinCard, InventoryCount, NormalSkinCard, SpecialSkinCard,
           ChangeAccount, FixedCharacterSkin, Medal, Length);

VELOR_ENUM(ItemManagerTypes::WadizProductType, "ItemManager+WadizProductType",
           None, Wadiz_StarterPackage, Wadiz_TavuManiaPackage, Wadiz_EquipmentTanTanPackage,
           Wadiz_GodOfLotteryPackage, Wadiz_GreatWeaponPackage, Wadiz_CheatClassPackage, Wadiz_MasteryPackage,
           Wadiz_TavuLegendUserPackage, Wadiz_LegendBlackSmithPackage, Length);
