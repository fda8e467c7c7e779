// Which advertising back-end the game runs with.
#pragma once

namespace Kernel::Advertising {

enum class AdBackend {
    Instant, // the debug back-end: every video is there and watched at once
    House,   // the game's own on-screen ads
    None,    // nothing is ever available
};

} // namespace Kernel::Advertising
