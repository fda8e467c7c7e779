/*
 * Resets an item's player state without touching its catalogue data, so a default item becomes
 * owned again, and lists what is saved.
 */
#include "models/item_model.h"

namespace Models {

void ItemModel::Reset() {
    UnlockProgress = 0;
    UnlockSuggested = false;
    ViewSelected = false;
    IsPurchased = IsDefault;
}

std::vector<Kernel::SavedMember> ItemModel::SavedMembers() {
    return {{"IsPurchased", &IsPurchased},
            {"UnlockProgress", &UnlockProgress, 0, kFullProgress},
            {"UnlockSuggested", &UnlockSuggested}};
}

} // namespace Models
