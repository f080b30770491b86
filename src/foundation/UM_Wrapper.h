#pragma once

// The ad facade the screens call when they open and close and when they ask for an interstitial.
// Lumora shows no advertisements: every operation does nothing and nothing is ever ready.
class UM_Wrapper {
public:
    UM_Wrapper() = delete;

    static void iShowBanner(float delay = 0.0f);
    static void iHideBanner();
    static bool IsReady_Interstitial() { return false; }
    static void iLoadInterstitialAd();
    static void iShowInterstitialAd();
};
