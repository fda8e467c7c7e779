// The house ads' canvas: a rewarded-video card and an interstitial card over everything, and the
// rewarded card's confirmation before an early close.
#pragma once

namespace Kernel::Advertising {
class HouseAdProvider;
}

namespace Content {

// Builds the canvas in the current scene; the provider on it is the on-screen advertising back-end.
Kernel::Advertising::HouseAdProvider* BuildHouseAds();

} // namespace Content
