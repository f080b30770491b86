/*
 * Describes each filter kind as a constant that pairs a name and shader with the material floats
 * its table values feed, and lists them all in kAll. Each constant is inline, so it is one object
 * with one address across the program, and the pointers in kAll are the same wherever they are
 * read. A new kind needs its constant, an entry in kAll and a higher array count: a count that is
 * too small does not compile, and one that is too large leaves null pointers at the end.
 */
#pragma once

// Every filter kind of the live effect table except the colour tint (CustomCameraFilter_ColorFilter),
// as constants; docs/camera-filters.md shows what each looks like and its defaults.

#include <array>

#include "camera/filters/FilterKind.h"
#include "camera/filters/kernels/ShaderNames.h"

namespace filterkinds {

namespace shaders = camerafilters::shaders;

// The filters' own picture of the blizzard and of the snow that falls from it.
inline constexpr std::string_view kBlizzardPicture = "Drov_Blizzard";

// The initialisers are positional: name, shader, value names, live, usesPicture, defaultPicture.
// Whatever is left out keeps its default, so this kind reads no table values, is not live and
// draws without a picture.
inline constexpr FilterKind kDazzle{"Dazzle", shaders::kDazzle};
// Position in the list decides the slot: value1 feeds _Gradient and value2 feeds _Fade, while the
// names for value3 to value5 stay empty and those values are not read. Reordering the names would
// swap the parameters without any compile error.
inline constexpr FilterKind kFire{"Fire", shaders::kFire, {"_Gradient", "_Fade"}};
inline constexpr FilterKind kThermalVision{"ThermalVision", shaders::kThermalVision};
inline constexpr FilterKind kFilm{"Film", shaders::kFilm};
inline constexpr FilterKind kOldFilm{"OldFilm", shaders::kOldFilm};
inline constexpr FilterKind kOldRollOfFilm{"OldRollOfFilm", shaders::kOldRollOfFilm};
inline constexpr FilterKind kMatrixDistortion{"MatrixDistortion", shaders::kMatrixDistortion};
inline constexpr FilterKind kMatrix{"Matrix", shaders::kMatrix};
// CustomCameraFilter_ColorFilter draws with this same shader but writes its own parameters, so a
// change to the shader affects both filters.
inline constexpr FilterKind kDrunk{"Drunk", shaders::kDrunk};
inline constexpr FilterKind kHipHop{"HipHop", shaders::kHipHop};
// The only live kind: the trailing true makes its four slots be read again every frame, where the
// other kinds take their values at the start.
inline constexpr FilterKind kCaustic{"Caustic", shaders::kCaustic, {"_Size", "_Alpha", "_Distance", "_Speed"}, true};
inline constexpr FilterKind kShockWave{"ShockWave", shaders::kShockWave};
inline constexpr FilterKind kCellShading{"CellShading", shaders::kCellShading};
inline constexpr FilterKind kComics{"Comics", shaders::kComics};
inline constexpr FilterKind kManga{"Manga", shaders::kManga};
inline constexpr FilterKind kMangaFlash{"MangaFlash", shaders::kMangaFlash};
inline constexpr FilterKind kMangaFlashWhite{"MangaFlashWhite", shaders::kMangaFlashWhite};
inline constexpr FilterKind kPaper{"Paper", shaders::kPaper};
inline constexpr FilterKind kToon{"Toon", shaders::kToon};
inline constexpr FilterKind kZebra{"Zebra", shaders::kZebra};
inline constexpr FilterKind kEightBitsGB{"EightBitsGB", shaders::kEightBitsGB};
inline constexpr FilterKind kHexagonBlack{"HexagonBlack", shaders::kHexagonBlack};
inline constexpr FilterKind kFishEye{"FishEye", shaders::kFishEye};
inline constexpr FilterKind kMirror{"Mirror", shaders::kMirror};
inline constexpr FilterKind kSpot{"Spot", shaders::kSpot, {"_Radius"}};
inline constexpr FilterKind kDevilEyes{"DevilEyes", shaders::kDevilEyes};
inline constexpr FilterKind kGoblinEyes{"GoblinEyes", shaders::kGoblinEyes};
inline constexpr FilterKind kGoldenPower{"GoldenPower", shaders::kGoldenPower};
inline constexpr FilterKind kHeroElectric{"HeroElectric", shaders::kHeroElectric};
inline constexpr FilterKind kHeroFire{"HeroFire", shaders::kHeroFire};
inline constexpr FilterKind kDarkEvil{"DarkEvil", shaders::kDarkEvil};
inline constexpr FilterKind kNightVision{"NightVision", shaders::kNightVision};
inline constexpr FilterKind kBinocularsNightVision{"BinocularsNightVision", shaders::kBinocularsNightVision, {"_Noise"}};
inline constexpr FilterKind kNightVisionScan{"NightVisionScan", shaders::kNightVisionScan};
inline constexpr FilterKind kBlur{"Blur", shaders::kBlur, {"_Amount", "_Steps"}};
inline constexpr FilterKind kBlurAround{"BlurAround", shaders::kBlurAround, {"_Size", "_Radius"}};
inline constexpr FilterKind kBlurTotal{"BlurTotal", shaders::kBlurTotal, {"_Size"}};
inline constexpr FilterKind kTimeTunnel{"TimeTunnel", shaders::kTimeTunnel, {"_Size", "_Spacing"}};
inline constexpr FilterKind kDreamInTheLight{"DreamInTheLight", shaders::kDreamInTheLight, {"_Radius", "_Quality"}};
inline constexpr FilterKind kPinLight{"PinLight", shaders::kPinLight};
inline constexpr FilterKind kSplitLight{"SplitLight", shaders::kSplitLight, {"_Image", "_Split", "_Smooth"}};
inline constexpr FilterKind kOldPhoto{"OldPhoto", shaders::kOldPhoto, {"_Strength"}};
inline constexpr FilterKind kGrayscale{"Grayscale", shaders::kGrayscale};
// The order here is brightness, saturation, contrast for value1 to value3, and the table rows have
// to match it.
inline constexpr FilterKind kBlackAndWhite{"BlackAndWhite", shaders::kBlackAndWhite, {"_Brightness", "_Saturation", "_Contrast"}};
// Uses all five slots, so there is no room for another table value without widening FilterKind.
// The false keeps it from being live, and the true after it asks for a picture, which is the
// blizzard one when the row names none.
inline constexpr FilterKind kParticles{"Particles", shaders::kParticles, {"_Near", "_Far", "_Intensity", "_Size", "_Speed"}, false, true, kBlizzardPicture};
// The empty braces only hold the place of the value names so that the flags after them can be
// given; no table value reaches the material.
inline constexpr FilterKind kBlizzard{"Blizzard", shaders::kBlizzard, {}, false, true, kBlizzardPicture};
inline constexpr FilterKind kEarthQuake{"EarthQuake", shaders::kEarthQuake};

// In the effect table's order of first use.
inline constexpr std::array<const FilterKind*, 47> kAll{
    &kDazzle,
    &kFire,
    &kThermalVision,
    &kFilm,
    &kOldFilm,
    &kOldRollOfFilm,
    &kMatrixDistortion,
    &kMatrix,
    &kDrunk,
    &kHipHop,
    &kCaustic,
    &kShockWave,
    &kCellShading,
    &kComics,
    &kManga,
    &kMangaFlash,
    &kMangaFlashWhite,
    &kPaper,
    &kToon,
    &kZebra,
    &kEightBitsGB,
    &kHexagonBlack,
    &kFishEye,
    &kMirror,
    &kSpot,
    &kDevilEyes,
    &kGoblinEyes,
    &kGoldenPower,
    &kHeroElectric,
    &kHeroFire,
    &kDarkEvil,
    &kNightVision,
    &kBinocularsNightVision,
    &kNightVisionScan,
    &kBlur,
    &kBlurAround,
    &kBlurTotal,
    &kTimeTunnel,
    &kDreamInTheLight,
    &kPinLight,
    &kSplitLight,
    &kOldPhoto,
    &kGrayscale,
    &kBlackAndWhite,
    &kParticles,
    &kBlizzard,
    &kEarthQuake,
};

}  // namespace filterkinds
