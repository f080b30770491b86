/*
 * Fills an effect table with a fixed sequence of filter rows. A call here only queues a closure in
 * the table; the filter component is fetched or added when its position is applied. The order of
 * the calls gives the positions, while the ID is a separate number handed to the filter and the
 * name display, so inserting or moving a row shifts the positions after it but no ID. The live
 * flag selects rows and names, which makes the same effect sit at different positions in the two
 * sets.
 */
#include "camera/EffectRows.h"

#include "camera/EffectTable.h"
// Before the filter headers, which use the material only by name.
#include "engine/graphics/Material.h"
#include "camera/filters/CameraFilters.h"
#include "camera/filters/CustomCameraFilter_ColorFilter.h"
#include "camera/legacy/CameraFilter_TechScreens.h"

namespace {

using Slot = EffectTable::FilterSlot;

// Fourth value of a plain tint row. Its twin gets kMix, four times as much, with the same three
// colour values.
constexpr float kTint = 0.15f;
constexpr float kMix = 0.6f;

// A colour tint and its "Mix" twin, which only tints harder.
void AddTintPair(EffectTable& t, int id, const char* name, float red, float green, float blue) {
    // A pair takes two IDs in a row, so callers step by two: Dusk is 1 and Dusk Mix is 2, and the
    // next pair starts at 3. The eight pairs use up 1 to 16.
    t.AddCameraFilterEffect<CustomCameraFilter_ColorFilter>(id, name, red, green, blue, kTint, 0);
    // One operand has to be a std::string, since two character pointers cannot be joined with +.
    t.AddCameraFilterEffect<CustomCameraFilter_ColorFilter>(id + 1, std::string(name) + " Mix", red, green, blue, kMix, 0);
}

}  // namespace

void AddEffectRows(EffectTable& t, EffectRowSet set) {
    // The flag is read in several places below; a row that exists in one set only moves the later
    // rows of that set against the other.
    const bool live = set == EffectRowSet::Live;
    AddTintPair(t, 1, "Dusk", 0.08f, -0.01f, -0.243f);
    AddTintPair(t, 3, "Pink Lady", 0.15f, 0.049f, 0.06f);
    AddTintPair(t, 5, "Sweet", 0.2f, 0.15f, 0.22f);
    AddTintPair(t, 7, "Elegant", 0.15f, 0.15f, 0.15f);
    AddTintPair(t, 9, "Movie", -0.15f, -0.15f, -0.15f);
    AddTintPair(t, 11, "Cool", -0.06f, 0, 0.06f);
    AddTintPair(t, 13, "Enthusiasm", 0.22f, 0.05f, 0);
    AddTintPair(t, 15, "Grape", 0, -0.1f, 0.1f);
    // The zeros are real values, not "unset": applying a plain row assigns all five and overwrites
    // what the filter held. ID 34 standing before 17 shows that IDs follow no order here.
    t.AddCameraFilterEffect<CameraFilter_Dazzle>(34, "Dazzle", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Fire>(17, "Fire", 0, 1, 0, 0, 0);
    // From here on the live set is one position ahead: counting these rows from 0, Film is 19
    // there and 18 in the older set.
    if (live) t.AddCameraFilterEffect<CameraFilter_ThermalVision>(73, "Oculus Therma Vision", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Film>(29, "Film", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_OldFilm>(49, "Old Film", 0, 0, 0, 0, 0);
    // Two rows against one, so the lead grows to two: Digital Matrix is row 23 in the live set and
    // 21 in the older one. Both branches use ID 39 for different filters, so that ID identifies an
    // effect only together with the set.
    if (live) {
        t.AddCameraFilterEffect<CameraFilter_OldRollOfFilm>(74, "Old Roll of Film", 0, 0, 0, 0, 0);
        t.AddCameraFilterEffect<CameraFilter_MatrixDistortion>(39, "Digital Matrix Distortion", 0, 0, 0, 0, 0);
    } else {
        // A slot reads name, value, default, minimum, maximum: Tiles starts at 8 within 4 to 256.
        // Unlike in a plain row, the slots without a name leave the filter's own values in place.
        t.AddCameraFilterEffectFull<CameraFilter_TechScreens>(
            39, "Tech Screens", {Slot{"Tiles", 8, 8, 4, 256}, Slot{"Speed", 0.5f, 0.5f, 0, 5}, Slot{}, Slot{}, Slot{}});
    }
    t.AddCameraFilterEffect<CameraFilter_Matrix>(41, "Digital Matrix", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Drunk>(42, "Drunk", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_HipHop>(43, "Hip-hop", 0, 0, 0, 0, 0);
    // Named slots also enable the parameter and give it a range, which plain rows do not do. The
    // fifth slot is left alone.
    t.AddCameraFilterEffectFull<CameraFilter_Caustic>(
        45, "Swimming Pool",
        {Slot{"Size", 1, 1, 0, 4}, Slot{"Alpha", 0.5f, 0.5f, 0, 2}, Slot{"Distance", 10, 10, 0, 32},
         Slot{"Speed", 0.45f, 0.45f, -2, 2}, Slot{}});
    // Same filter class and same ID as the row above; the two differ in Distance (0.7 instead of
    // 10) and in Speed, which sits at the top of its range. Tell them apart by position or name,
    // because ID 45 fits both.
    t.AddCameraFilterEffectFull<CameraFilter_Caustic>(
        45, "Energy Shockwave",
        {Slot{"Size", 1, 1, 0, 4}, Slot{"Alpha", 0.5f, 0.5f, 0, 2}, Slot{"Distance", 0.7f, 0.7f, 0, 32},
         Slot{"Speed", 2, 2, -2, 2}, Slot{}});
    t.AddCameraFilterEffect<CameraFilter_ShockWave>(40, "Distortion ShockWave", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_CellShading>(19, "Drawing Cell Shading", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Comics>(20, "Drawing Comics", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Manga>(21, "Drawing Manga", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_MangaFlash>(22, "Drawing Manga Flash", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_MangaFlashWhite>(23, "Drawing Manga FlashWhite", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Paper>(24, "Drawing Paper", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Toon>(25, "Drawing Toon", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Zebra>(44, "Style", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_EightBitsGB>(30, "8-Bits GB", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_HexagonBlack>(31, "Hexagon Black", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_FishEye>(18, "Fish Eye", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Mirror>(32, "Mirror", 0, 0, 0, 0, 0);
    // The five numbers land in value1 to value5 in this order, and their meaning belongs to the
    // filter class; 0.4 here is value1.
    t.AddCameraFilterEffect<CameraFilter_Spot>(33, "Spot", 0.4f, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_DevilEyes>(27, "Devil Eyes Vision", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_GoblinEyes>(28, "Goblin Eyes Vision", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_GoldenPower>(26, "Golden Power", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_HeroElectric>(35, "Hero Electric", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_HeroFire>(36, "Hero Fire", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_DarkEvil>(37, "Dark Evil", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_NightVision>(38, "Night Vision", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_BinocularsNightVision>(47, "Binoculars Night Vision", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_NightVisionScan>(48, "Night Vision Scan", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Blur>(58, "Blur", 2, 2, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_BlurAround>(59, "Blur Around", 10, 0.25f, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_BlurTotal>(60, "Blur Total", 10, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_TimeTunnel>(61, "Time Tunnel", 3, 2, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_DreamInTheLight>(62, "Dream In The Light", 1, 0.2f, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_PinLight>(65, "Pin Light", 0.7f, 1, 1.5f, 0.45f, 0);
    // Top and bottom share one class and are told apart by their values: the first is 0 or 1, the
    // second 1.3 or 0.75, and the third stays 1.5.
    t.AddCameraFilterEffect<CameraFilter_SplitLight>(66, "Top Light", 0, 1.3f, 1.5f, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_SplitLight>(67, "Bottom Light", 1, 0.75f, 1.5f, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_OldPhoto>(63, "Old Photo", 1, 0, 0, 0, 0);
    // The trailing blank is the name's own.
    t.AddCameraFilterEffect<CameraFilter_Grayscale>(64, "Grayscale ", 1, 1, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_BlackAndWhite>(68, "Black & White", 2, 0, 1.23f, 0, 0);
    // Built once as a std::string, the type the rows take; both rows that use it store their own
    // copy.
    const std::string blizzard(filterkinds::kBlizzardPicture);
    // The last argument names the picture and is written to the filter only when it is not empty,
    // so rows that omit it leave the filter's own name in place.
    t.AddCameraFilterEffect<CameraFilter_Particles>(50, "Snow", 0.7f, 1, 1, 1, 0.2f, blizzard);
    // Has a filter class of its own and passes no picture, unlike its time-stop counterpart below,
    // which is a particle row with the blizzard picture.
    t.AddCameraFilterEffect<CameraFilter_Blizzard>(51, "Blizzard", 0.7f, 1, 1.5f, 0.45f, 0);
    // The name depends on the set but the ID does not, so code that works by ID finds this row in
    // both, while a comparison by name has to know the set.
    t.AddCameraFilterEffect<CameraFilter_Particles>(52, live ? "Blizzard - Time Stop" : "Blizzard - Time Stops",
                                                    0.7f, 1, 1.5f, 0.4f, 0, blizzard);
    // The Romantic Snowy rows come in pairs with the same picture and the same first four values;
    // the moving one has 0.03 as its fifth value and the time-stop one has 0.
    t.AddCameraFilterEffect<CameraFilter_Particles>(69, "Romantic Snowy A", 0.7f, 1, 2, 0.4f, 0.03f, "Drov_SnowDrop01");
    t.AddCameraFilterEffect<CameraFilter_Particles>(
        70, live ? "Romantic Snowy A - Time Stop" : "Romantic Snowy - Time Stops A", 0.7f, 1, 2, 0.4f, 0, "Drov_SnowDrop01");
    t.AddCameraFilterEffect<CameraFilter_Particles>(71, "Romantic Snowy B", 0.7f, 1, 2, 0.4f, 0.03f, "Drov_SnowDrop02");
    t.AddCameraFilterEffect<CameraFilter_Particles>(
        72, live ? "Romantic Snowy B - Time Stop" : "Romantic Snowy - Time Stops B", 0.7f, 1, 2, 0.4f, 0, "Drov_SnowDrop02");
    t.AddCameraFilterEffect<CameraFilter_Particles>(53, live ? "Romantic Snowy C" : "Romantic Snowy", 0.7f, 1, 2, 0.4f,
                                                    0.03f, "Drov_SnowDrop03");
    t.AddCameraFilterEffect<CameraFilter_Particles>(
        54, live ? "Romantic Snowy C - Time Stop" : "Romantic Snowy - Time Stops", 0.7f, 1, 2, 0.4f, 0, "Drov_SnowDrop03");
    // The last row that only one set holds. After it the live set leads by three: Starry A is row
    // 72 there and 69 in the older set, and the totals are 75 and 72.
    if (live) t.AddCameraFilterEffect<CameraFilter_EarthQuake>(76, "Earth Quake", 0, 0, 0, 0, 0);
    t.AddCameraFilterEffect<CameraFilter_Particles>(55, "Starry A", 0.7f, 1, 2, 0.4f, 0, "Drov_Star01");
    t.AddCameraFilterEffect<CameraFilter_Particles>(56, "Starry B", 0.7f, 1, 2, 0.4f, 0, "Drov_Star02");
    t.AddCameraFilterEffect<CameraFilter_Particles>(57, "Our Love", 0.7f, 1, 1.5f, 0.45f, 0, "Drov_Heart01");
}
