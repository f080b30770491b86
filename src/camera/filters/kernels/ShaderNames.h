/*
 * Ties each kernel to a string key: RegisterVisionKernels and RegisterWarpKernels pass these
 * constants to RegisterKernel beside a function and its default parameters. A macro that lives
 * only inside this header gives the filter keys their common prefix, while the chroma key is
 * written out by hand because its name lacks the "Filters/" part. The constants are inline
 * constexpr, so several source files can include them and still share one definition of each.
 */
#pragma once

#include <string_view>

// Names under which the filter kernels are registered as shaders.
namespace camerafilters::shaders {

// Adjacent literals are joined by the compiler, so name has to be a string literal, not a
// variable. The semicolon belongs to the macro, which is why the uses carry none.
#define LUMORA_FILTER_SHADER(id, name) inline constexpr std::string_view id = "Lumora/Filters/" name;
// Gives kDrunk the value "Lumora/Filters/Drunk".
LUMORA_FILTER_SHADER(kDrunk, "Drunk")
LUMORA_FILTER_SHADER(kDazzle, "Dazzle")
LUMORA_FILTER_SHADER(kFire, "Fire")
LUMORA_FILTER_SHADER(kThermalVision, "ThermalVision")
LUMORA_FILTER_SHADER(kFilm, "Film")
LUMORA_FILTER_SHADER(kOldFilm, "OldFilm")
LUMORA_FILTER_SHADER(kOldRollOfFilm, "OldRollOfFilm")
LUMORA_FILTER_SHADER(kMatrixDistortion, "MatrixDistortion")
LUMORA_FILTER_SHADER(kMatrix, "Matrix")
LUMORA_FILTER_SHADER(kHipHop, "HipHop")
LUMORA_FILTER_SHADER(kCaustic, "Caustic")
LUMORA_FILTER_SHADER(kShockWave, "ShockWave")
LUMORA_FILTER_SHADER(kCellShading, "CellShading")
LUMORA_FILTER_SHADER(kComics, "Comics")
LUMORA_FILTER_SHADER(kManga, "Manga")
LUMORA_FILTER_SHADER(kMangaFlash, "MangaFlash")
LUMORA_FILTER_SHADER(kMangaFlashWhite, "MangaFlashWhite")
LUMORA_FILTER_SHADER(kPaper, "Paper")
LUMORA_FILTER_SHADER(kToon, "Toon")
LUMORA_FILTER_SHADER(kZebra, "Zebra")
LUMORA_FILTER_SHADER(kEightBitsGB, "EightBitsGB")
LUMORA_FILTER_SHADER(kHexagonBlack, "HexagonBlack")
LUMORA_FILTER_SHADER(kFishEye, "FishEye")
LUMORA_FILTER_SHADER(kMirror, "Mirror")
LUMORA_FILTER_SHADER(kSpot, "Spot")
LUMORA_FILTER_SHADER(kDevilEyes, "DevilEyes")
LUMORA_FILTER_SHADER(kGoblinEyes, "GoblinEyes")
LUMORA_FILTER_SHADER(kGoldenPower, "GoldenPower")
LUMORA_FILTER_SHADER(kHeroElectric, "HeroElectric")
LUMORA_FILTER_SHADER(kHeroFire, "HeroFire")
LUMORA_FILTER_SHADER(kDarkEvil, "DarkEvil")
LUMORA_FILTER_SHADER(kNightVision, "NightVision")
LUMORA_FILTER_SHADER(kBinocularsNightVision, "BinocularsNightVision")
LUMORA_FILTER_SHADER(kNightVisionScan, "NightVisionScan")
LUMORA_FILTER_SHADER(kBlur, "Blur")
LUMORA_FILTER_SHADER(kBlurAround, "BlurAround")
LUMORA_FILTER_SHADER(kBlurTotal, "BlurTotal")
LUMORA_FILTER_SHADER(kTimeTunnel, "TimeTunnel")
LUMORA_FILTER_SHADER(kDreamInTheLight, "DreamInTheLight")
LUMORA_FILTER_SHADER(kPinLight, "PinLight")
LUMORA_FILTER_SHADER(kSplitLight, "SplitLight")
LUMORA_FILTER_SHADER(kOldPhoto, "OldPhoto")
LUMORA_FILTER_SHADER(kGrayscale, "Grayscale")
LUMORA_FILTER_SHADER(kBlackAndWhite, "BlackAndWhite")
LUMORA_FILTER_SHADER(kParticles, "Particles")
LUMORA_FILTER_SHADER(kBlizzard, "Blizzard")
LUMORA_FILTER_SHADER(kEarthQuake, "EarthQuake")
#undef LUMORA_FILTER_SHADER

// The keying kernel behind the "Materials/ChromaKey" material.
inline constexpr std::string_view kChromaKey = "Lumora/ChromaKey";

}  // namespace camerafilters::shaders
