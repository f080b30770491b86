#pragma once

class EffectTable;

// The rows of the live effects, by position. The camera rig's table holds them all; the older
// effect switcher's set leaves out four (the thermal vision, the old roll of film, the distorted
// digital rain and the earthquake), holds the tiled screens instead at its index 20, and names five
// of the particle rows in its own way.
enum class EffectRowSet { Live, Older };

// Appends the rows of the set, in order, after whatever the table holds.
void AddEffectRows(EffectTable& table, EffectRowSet set);
