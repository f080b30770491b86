#include "foundation/UM_Wrapper.h"

// No advertising service is linked; the callers' flows pass over these calls unchanged.
void UM_Wrapper::iShowBanner(float) {}
void UM_Wrapper::iHideBanner() {}
void UM_Wrapper::iLoadInterstitialAd() {}
void UM_Wrapper::iShowInterstitialAd() {}
