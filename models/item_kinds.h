// The small enumerations an item carries; each is stored as its number.
#pragma once

namespace Models {

enum class ItemType { Skin = 0, Rope = 1 };

enum class ItemRarity { Common = 0, Uncommon = 1, Rare = 2, Epic = 3, Legendary = 4, Relic = 5 };

enum class Currency {
    Soft = 0,     // coins
    Rewarded = 1, // paid by watching a rewarded video
};

} // namespace Models
