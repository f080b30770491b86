#pragma once

// The component type of each filter kind, for the effect table's AddComponent and GetComponent.

#include "camera/filters/FilterKinds.h"
#include "camera/filters/ShaderCameraFilter.h"

using CameraFilter_Dazzle = KindFilter<filterkinds::kDazzle>;
using CameraFilter_Fire = KindFilter<filterkinds::kFire>;
using CameraFilter_ThermalVision = KindFilter<filterkinds::kThermalVision>;
using CameraFilter_Film = KindFilter<filterkinds::kFilm>;
using CameraFilter_OldFilm = KindFilter<filterkinds::kOldFilm>;
using CameraFilter_OldRollOfFilm = KindFilter<filterkinds::kOldRollOfFilm>;
using CameraFilter_MatrixDistortion = KindFilter<filterkinds::kMatrixDistortion>;
using CameraFilter_Matrix = KindFilter<filterkinds::kMatrix>;
using CameraFilter_Drunk = KindFilter<filterkinds::kDrunk>;
using CameraFilter_HipHop = KindFilter<filterkinds::kHipHop>;
using CameraFilter_Caustic = KindFilter<filterkinds::kCaustic>;
using CameraFilter_ShockWave = KindFilter<filterkinds::kShockWave>;
using CameraFilter_CellShading = KindFilter<filterkinds::kCellShading>;
using CameraFilter_Comics = KindFilter<filterkinds::kComics>;
using CameraFilter_Manga = KindFilter<filterkinds::kManga>;
using CameraFilter_MangaFlash = KindFilter<filterkinds::kMangaFlash>;
using CameraFilter_MangaFlashWhite = KindFilter<filterkinds::kMangaFlashWhite>;
using CameraFilter_Paper = KindFilter<filterkinds::kPaper>;
using CameraFilter_Toon = KindFilter<filterkinds::kToon>;
using CameraFilter_Zebra = KindFilter<filterkinds::kZebra>;
using CameraFilter_EightBitsGB = KindFilter<filterkinds::kEightBitsGB>;
using CameraFilter_HexagonBlack = KindFilter<filterkinds::kHexagonBlack>;
using CameraFilter_FishEye = KindFilter<filterkinds::kFishEye>;
using CameraFilter_Mirror = KindFilter<filterkinds::kMirror>;
using CameraFilter_Spot = KindFilter<filterkinds::kSpot>;
using CameraFilter_DevilEyes = KindFilter<filterkinds::kDevilEyes>;
using CameraFilter_GoblinEyes = KindFilter<filterkinds::kGoblinEyes>;
using CameraFilter_GoldenPower = KindFilter<filterkinds::kGoldenPower>;
using CameraFilter_HeroElectric = KindFilter<filterkinds::kHeroElectric>;
using CameraFilter_HeroFire = KindFilter<filterkinds::kHeroFire>;
using CameraFilter_DarkEvil = KindFilter<filterkinds::kDarkEvil>;
using CameraFilter_NightVision = KindFilter<filterkinds::kNightVision>;
using CameraFilter_BinocularsNightVision = KindFilter<filterkinds::kBinocularsNightVision>;
using CameraFilter_NightVisionScan = KindFilter<filterkinds::kNightVisionScan>;
using CameraFilter_Blur = KindFilter<filterkinds::kBlur>;
using CameraFilter_BlurAround = KindFilter<filterkinds::kBlurAround>;
using CameraFilter_BlurTotal = KindFilter<filterkinds::kBlurTotal>;
using CameraFilter_TimeTunnel = KindFilter<filterkinds::kTimeTunnel>;
using CameraFilter_DreamInTheLight = KindFilter<filterkinds::kDreamInTheLight>;
using CameraFilter_PinLight = KindFilter<filterkinds::kPinLight>;
using CameraFilter_SplitLight = KindFilter<filterkinds::kSplitLight>;
using CameraFilter_OldPhoto = KindFilter<filterkinds::kOldPhoto>;
using CameraFilter_Grayscale = KindFilter<filterkinds::kGrayscale>;
using CameraFilter_BlackAndWhite = KindFilter<filterkinds::kBlackAndWhite>;
using CameraFilter_Particles = KindFilter<filterkinds::kParticles>;
using CameraFilter_Blizzard = KindFilter<filterkinds::kBlizzard>;
using CameraFilter_EarthQuake = KindFilter<filterkinds::kEarthQuake>;
